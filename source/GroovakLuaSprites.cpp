// The script-made sprite functions of GroovakLua: sprites kept by tag,
// their images, atlases and animations, sizes, cameras and blend modes,
// their place behind the characters, and the deprecated sprite aliases.
#include <algorithm>
#include <array>
#include <fstream>

#include "ClientPrefs.h"
#include "GameOverSubstate.h"
#include "GroovakLua.h"
#include "ModchartSprite.h"
#include "ModchartText.h"
#include "Paths.h"
#include "PlayState.h"
#include "animateatlas/AtlasFrameMaker.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/FlxAssets.h"
#include "platform/assets/ContentPath.h"
#include "platform/display/BitmapData.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Reflection.h"

using platform::lua::LuaParameterConversion;
using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace lua_sprites {

// Wraps a C++ lambda as a Callable whose script arguments go through LuaParameterConversion. The
// lambda's parameter list is thus the signature a script sees: changing a type there changes what
// scripts may pass, and a std::optional parameter leaves the choice of default to the lambda's
// body.
template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

// Gives the key a sprite is stored under: "my.sprite" becomes "mysprite". makeSprite applies it,
// while the lookups below search for the tag exactly as given.
std::string withoutDots(std::string tag) {
  tag.erase(std::remove(tag.begin(), tag.end(), '.'), tag.end());
  return tag;
}

// The side of a script-made graphic: at least 1, at most what a texture holds.
int32_t clampedSide(GroovakLua& script, int32_t side, const char* what) {
  // The fallback also covers a limit of zero or less. std::clamp needs its lower bound to be no
  // greater than its upper one, so most must be at least 1 before the call.
  int32_t most = flixel::system::FlxAssets::maxTextureSize();
  if (most <= 0) most = 16384;
  // With a limit of 16384, a side of 0 becomes 1 and a side of 20000 becomes 16384; both are
  // traced. A side already in range passes through silently.
  const int32_t clamped = std::clamp(side, 1, most);
  if (clamped != side)
    script.luaTrace(std::string("makeGraphic: ") + what + " " + std::to_string(side) + " is out of range, " +
                    std::to_string(clamped) + " is used");
  return clamped;
}

// Gives a null Value both when there is no PlayState and when the tag is unknown, so callers need
// a single test after casting it with as<T>().
Value taggedSprite(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return Value();
  const Value* found = play->modchartSprites->find(tag);
  return found ? *found : Value();
}

Value taggedText(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return Value();
  const Value* found = play->modchartTexts->find(tag);
  return found ? *found : Value();
}

// Resolves the name as a path that starts at the object GroovakLua::getInstance() returns. This is
// how functions that take an object name reach the game's own fields as well as tagged sprites.
Value baseField(const std::string& name) { return Reflection::getPath(GroovakLua::getInstance(), name); }

// Tag, then field, of the kind T.
template <class T>
Ref<T> spriteOrField(const std::string& obj, bool withTexts = false) {
  // The order decides who wins when names clash: a tagged sprite hides a tagged text, and both
  // hide a field. An entry that does not cast to T does not end the search; the next place is
  // tried. Tagged texts are considered only when the caller asks for them.
  if (auto sprite = taggedSprite(obj).as<T>()) return sprite;
  if (withTexts)
    if (auto text = taggedText(obj).as<T>()) return text;
  return baseField(obj).as<T>();
}

// Unlike spriteOrField, this never falls back to a field, so a script can add, remove or reach
// through the deprecated aliases only what is stored in modchartSprites.
Ref<ModchartSprite> tagOnly(const std::string& tag) { return taggedSprite(tag).as<ModchartSprite>(); }

// Shared by the plain and the animated maker. The sprite is stored under its tag but belongs to no
// group yet, so it is not drawn until addSprite puts it in one.
void makeSprite(GroovakLua& script, const std::string& tag, double x, double y,
                const std::optional<std::string>& image, const std::optional<std::string>& spriteType, bool animated) {
  auto play = PlayState::get_instance();
  if (!play) return;
  // The tag is checked as the script wrote it, before the dots go. Everything after this uses the
  // stripped key, for the reset as well as for the new entry, so both concern the same slot.
  GroovakLua::checkTag(tag);
  const std::string key = withoutDots(tag);
  GroovakLua::resetSpriteTag(key);
  // The share is taken before the sprite exists and is then moved into it, which ties that part of
  // the script's budget to the sprite rather than to this call.
  auto share = ScriptBudget::take(script.get_account(), ScriptBudget::Sprites, 1);
  // An absent, empty or rejected image name does not stop the call: the sprite is still made and
  // stored, only without a picture, and can be given one later through makeGraphic.
  const bool withImage = image && !image->empty() && script.checkContentName(*image);
  // Must come before any of the loads below, since the point is to know the size of the image
  // before its pixels are decoded.
  if (withImage) script.checkImagePixels(*image);
  auto sprite = platform::rt::make<ModchartSprite>(x, y);
  sprite->budgetShare = std::move(share);
  if (withImage) {
    if (!animated) {
      sprite->loadGraphic(Paths::image(*image));
    } else {
      // The atlas kind is compared in lower case, so "Packer" and "packer" are the same. No kind,
      // or one not listed here, means a Sparrow atlas.
      std::string kind = spriteType ? *spriteType : std::string("sparrow");
      // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
      // values, which a plain char can hold for bytes above 127.
      std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
      if (kind == "pac" || kind == "packer" || kind == "packeratlas")
        sprite->set_frames(Paths::getPackerAtlas(*image));
      else if (kind == "tex" || kind == "texture" || kind == "textureatlas")
        sprite->set_frames(animateatlas::AtlasFrameMaker::construct(*image));
      else
        sprite->set_frames(Paths::getSparrowAtlas(*image));
    }
  }
  // Only after loading does the sprite have the graphic that is to be counted, so this cannot move
  // up to the check.
  if (withImage) script.countGraphic(sprite->graphic.get());
  sprite->set_antialiasing(ClientPrefs::globalAntialiasing);
  // Stored only once loading and counting are done, so an exception on the way leaves no
  // half-built sprite under the key.
  play->modchartSprites->set(key, Value(sprite));
  sprite->set_active(true);
}

// Keeps a fixed order: clamp the sides, check the pixel count against the script's account, create
// the graphic, then count it. Checking after makeGraphic would come too late, as the pixels would
// already be allocated. A null sprite is ignored without a trace.
void makeGraphicOn(GroovakLua& script, const Ref<flixel::FlxSprite>& sprite, int32_t width, int32_t height,
                   const std::optional<std::string>& color) {
  if (!sprite) return;
  const int32_t w = clampedSide(script, width, "width"), h = clampedSide(script, height, "height");
  // The product is computed in 64 bits because the texture limit is not fixed here: two sides of
  // 65536 give 4294967296, which no 32-bit integer can hold.
  ScriptBudget::checkPixels(*script.get_account(), int64_t{w} * h, sprite->graphic.get());
  sprite->makeGraphic(w, h, flixel::util::FlxColor(GroovakLua::colorFromText(color)));
  script.countGraphic(sprite->graphic.get());
}

// Starts an animation only if the sprite has no current one. The first animation added therefore
// begins at once, and adding more does not interrupt it.
void playFirst(flixel::FlxSprite& sprite, const std::string& name) {
  if (!sprite.animation->get_curAnim()) sprite.animation->play(name, true);
}

void addByPrefixOn(const Ref<flixel::FlxSprite>& sprite, const std::string& name, const std::string& prefix,
                   int32_t framerate, bool loop) {
  if (!sprite) return;
  sprite->animation->addByPrefix(name, prefix, framerate, loop);
  playFirst(*sprite, name);
}

// Turns a text such as "3,5,7" into frame numbers and adds them as an animation that does not
// loop, unlike addByPrefixOn, where the caller chooses.
void addByIndicesOn(const Ref<flixel::FlxSprite>& sprite, const std::string& name, const std::string& prefix,
                    const std::string& indices, int32_t framerate) {
  std::vector<int32_t> frames;
  size_t from = indices.find_first_not_of(" \t\n\v\f\r");
  size_t to = indices.find_last_not_of(" \t\n\v\f\r");
  const std::string list = from == std::string::npos ? std::string() : indices.substr(from, to - from + 1);
  // For "3,5" the first pass finds the comma at 1, takes "3" and sets start to 2; the second finds
  // no comma, takes "5" and stops. An empty list still passes once, and a trailing comma yields
  // one last empty piece.
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // A piece that gives no number becomes frame 0 instead of being dropped, so the other frames
    // keep their positions. For the last piece comma is npos, and the huge length is cut by substr
    // to the end of the text.
    frames.push_back(GroovakLua::parseIntPiece(std::string_view(list).substr(start, comma - start)).value_or(0));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!sprite) return;
  sprite->animation->addByIndices(name, prefix, frames, "", framerate, false);
  playFirst(*sprite, name);
}

void playOn(const Ref<flixel::FlxSprite>& sprite, const std::string& name, bool forced) {
  if (sprite) sprite->animation->play(name, forced);
}

void scrollOn(const Ref<flixel::FlxObject>& object, double x, double y) {
  if (object) object->scrollFactor->set(x, y);
}

// Replaces the object's whole camera list with the one named camera. The result tells the caller
// whether there was an object, so that each host function can trace its own wording.
bool cameraOn(const Ref<flixel::FlxObject>& object, const std::string& camera) {
  if (!object) return false;
  object->set_cameras(flixel::FlxCameraList::of({GroovakLua::cameraFromString(camera)}));
  return true;
}

// Expects a sprite that is not null; both callers test it first. The hitbox has to be updated
// after the scale, since setting the scale alone leaves the old size in place.
void scaleOn(const Ref<flixel::FlxSprite>& sprite, double x, double y) {
  sprite->scale->set(x, y);
  sprite->updateHitbox();
}

// Searches by identity and gives -1 if the member is not in the group. Callers must turn -1 into a
// real position before inserting.
int32_t indexIn(const flixel::group::FlxGroup& group, const flixel::FlxBasic* member) {
  for (size_t i = 0; i < group.members.size(); ++i)
    if (group.members[i].get() == member) return static_cast<int32_t>(i);
  return -1;
}

// Puts a tagged sprite into a group once; wasAdded makes further calls do nothing until
// removeSprite clears it. Groups draw their members in order, so the position chosen here decides
// what the sprite covers.
void addSprite(const std::string& tag, bool front) {
  auto play = PlayState::get_instance();
  auto sprite = tagOnly(tag);
  if (!play || !sprite || sprite->wasAdded) return;
  Ref<flixel::group::FlxGroup> list;
  if (front) {
    // In front means at the end of whatever group getInstance() returns. If that is no group, the
    // return leaves wasAdded false, and a later call can try again.
    list = GroovakLua::getInstance().as<flixel::group::FlxGroup>();
    if (!list) return;
    list->add(sprite);
  } else if (play->isDead) {
    auto over = GameOverSubstate::get_instance();
    if (!over) return;
    list = over;
    // On the game over screen the sprite takes the index of boyfriend, which moves up by one and
    // is drawn over it. Without a boyfriend in the list the sprite goes to the end.
    int32_t at = over->boyfriend ? indexIn(*over, over->boyfriend.get()) : -1;
    list->insert(at < 0 ? static_cast<int32_t>(over->members.size()) : at, sprite);
  } else {
    list = play;
    auto at_ = [&](const flixel::FlxBasic* group) { return group ? indexIn(*play, group) : -1; };
    // Inserting at a character group's index places the sprite behind that group. With gfGroup at
    // 5, dadGroup at 6 and boyfriendGroup at 7, the sprite goes in at 5 and all three are drawn
    // over it. If boyfriendGroup sits at 4 instead, 4 is used.
    int32_t at = at_(play->gfGroup.get());
    const int32_t bf = at_(play->boyfriendGroup.get());
    const int32_t dad = at_(play->dadGroup.get());
    if (bf >= 0 && bf < at) at = bf;
    else if (dad >= 0 && dad < at) at = dad;
    play->insert(at < 0 ? static_cast<int32_t>(play->members.size()) : at, sprite);
  }
  // The group is remembered because getInstance() may return another one by the time the sprite is
  // removed.
  sprite->addedTo = list;
  sprite->wasAdded = true;
}

// Takes the sprite out of its group and, if asked, destroys it. Without destroy the entry stays
// under its tag with wasAdded cleared, so addSprite can put the same sprite back later.
void removeSprite(const std::string& tag, bool destroy) {
  auto play = PlayState::get_instance();
  auto sprite = tagOnly(tag);
  if (!play || !sprite) return;
  if (destroy) sprite->kill();
  if (sprite->wasAdded) {
    Ref<flixel::group::FlxGroup> list = sprite->addedTo.lock();
    // addedTo does not keep the group alive, so lock() may give null; the current instance is then
    // tried instead.
    if (!list) list = GroovakLua::getInstance().as<flixel::group::FlxGroup>();
    // The second argument asks for the slot itself to be cut out, so no empty place is left among
    // the members.
    if (list) list->remove(sprite, true);
    sprite->addedTo = nullptr;
    sprite->wasAdded = false;
  }
  if (destroy) {
    // Destroyed only after leaving the group, which would otherwise still hold a destroyed member.
    // The local reference keeps the object valid until the function ends, even once the map has
    // dropped its entry.
    sprite->destroy();
    play->modchartSprites->remove(tag);
  }
}

// -- The host functions ----------------------------------------------------------------------------

Callable makeLuaSprite(GroovakLua& script) {
  // This lambda, like the others that capture script, holds it by reference, so the GroovakLua
  // object must outlive the Callable made from it.
  return hostFunction([&script](std::string tag, std::optional<std::string> image, double x, double y) {
    makeSprite(script, tag, x, y, image, std::nullopt, false);
  });
}

Callable makeAnimatedLuaSprite(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::optional<std::string> image, double x, double y,
                                std::optional<std::string> spriteType) {
    makeSprite(script, tag, x, y, image, spriteType, true);
  });
}

Callable makeGraphic(GroovakLua& script) {
  return hostFunction([&script](std::string obj, int32_t width, int32_t height, std::optional<std::string> color) {
    makeGraphicOn(script, spriteOrField<flixel::FlxSprite>(obj), width, height, color);
  });
}

Callable addAnimationByPrefix(GroovakLua&) {
  return hostFunction([](std::string obj, std::string name, std::string prefix, std::optional<int32_t> framerate,
                         std::optional<bool> loop) {
    // Left out by the script, the frame rate is 24 and the animation loops.
    addByPrefixOn(spriteOrField<flixel::FlxSprite>(obj), name, prefix, framerate.value_or(24), loop.value_or(true));
  });
}

Callable addAnimationByIndices(GroovakLua&) {
  return hostFunction([](std::string obj, std::string name, std::string prefix, std::string indices,
                         std::optional<int32_t> framerate) {
    addByIndicesOn(spriteOrField<flixel::FlxSprite>(obj), name, prefix, indices, framerate.value_or(24));
  });
}

Callable objectPlayAnimation(GroovakLua&) {
  return hostFunction([](std::string obj, std::string name, bool forced) {
    playOn(spriteOrField<flixel::FlxSprite>(obj), name, forced);
  });
}

Callable setScrollFactor(GroovakLua&) {
  return hostFunction([](std::string obj, double scrollX, double scrollY) {
    scrollOn(spriteOrField<flixel::FlxObject>(obj), scrollX, scrollY);
  });
}

Callable addLuaSprite(GroovakLua&) {
  return hostFunction([](std::string tag, bool front) { addSprite(tag, front); });
}

Callable setGraphicSize(GroovakLua& script) {
  return hostFunction([&script](std::string obj, int32_t x, int32_t y) {
    auto sprite = spriteOrField<flixel::FlxSprite>(obj);
    // luaTrace returns nothing, so this both reports the unknown object and leaves the lambda.
    // setGraphicSize, scaleObject and updateHitbox all share this wording.
    if (!sprite) return script.luaTrace("Couldnt find object: " + obj);
    sprite->setGraphicSize(x, y);
    sprite->updateHitbox();
  });
}

Callable scaleObject(GroovakLua& script) {
  return hostFunction([&script](std::string obj, double x, double y) {
    auto sprite = spriteOrField<flixel::FlxSprite>(obj);
    if (!sprite) return script.luaTrace("Couldnt find object: " + obj);
    scaleOn(sprite, x, y);
  });
}

Callable updateHitbox(GroovakLua& script) {
  return hostFunction([&script](std::string obj) {
    auto sprite = spriteOrField<flixel::FlxSprite>(obj);
    if (!sprite) return script.luaTrace("Couldnt find object: " + obj);
    sprite->updateHitbox();
  });
}

Callable updateHitboxFromGroup(GroovakLua&) {
  return hostFunction([](std::string group, int32_t index) {
    // The group is read as a member of the current instance, not as a path. An unknown or null
    // member ends the call quietly.
    Value holder = Reflection::getMember(GroovakLua::getInstance(), group);
    if (holder.isNull()) return;
    Value member;
    // Flixel groups are indexed through memberAt; anything else, such as an array, goes through
    // reflection.
    if (auto* g = dynamic_cast<flixel::group::FlxTypedGroupBase*>(holder.asObject().get()))
      member = Value(Ref<platform::rt::Object>(g->memberAt(index)));
    else
      member = Reflection::getIndex(holder, index);
    // A member without updateHitbox is a host error, as for any missing method.
    if (member.isObject()) Reflection::callMethod(*member.asObject(), "updateHitbox");
  });
}

Callable removeLuaSprite(GroovakLua&) {
  return hostFunction([](std::string tag, std::optional<bool> destroy) { removeSprite(tag, destroy.value_or(true)); });
}

Callable setObjectCamera(GroovakLua& script) {
  return hostFunction([&script](std::string obj, std::string camera) {
    // The true lets tagged texts be found too, so a text can be moved to another camera just like
    // a sprite. The boolean goes back to the script.
    if (cameraOn(spriteOrField<flixel::FlxObject>(obj, true), camera)) return true;
    script.luaTrace("Object " + obj + " doesn't exist!");
    return false;
  });
}

Callable setBlendMode(GroovakLua& script) {
  return hostFunction([&script](std::string obj, std::string blend) {
    auto sprite = spriteOrField<flixel::FlxSprite>(obj);
    if (!sprite) {
      script.luaTrace("Object " + obj + " doesn't exist!");
      return false;
    }
    sprite->set_blend(GroovakLua::blendModeFromString(blend));
    return true;
  });
}

Callable screenCenter(GroovakLua& script) {
  return hostFunction([&script](std::string obj, std::optional<std::string> pos) {
    auto sprite = spriteOrField<flixel::FlxSprite>(obj, true);
    if (!sprite) return script.luaTrace("Object " + obj + " doesn't exist!");
    // Without an argument both axes are centred. The text is trimmed and lowered, so " X " means x
    // alone, while an empty or unknown text again means both.
    std::string axes = pos ? *pos : std::string("xy");
    size_t from = axes.find_first_not_of(" \t\n\v\f\r");
    size_t to = axes.find_last_not_of(" \t\n\v\f\r");
    axes = from == std::string::npos ? std::string() : axes.substr(from, to - from + 1);
    std::transform(axes.begin(), axes.end(), axes.begin(), [](unsigned char c) { return std::tolower(c); });
    using flixel::util::FlxAxes;
    sprite->screenCenter(axes == "x" ? FlxAxes::X : axes == "y" ? FlxAxes::Y : FlxAxes::XY);
  });
}

// As in Flixel, collide does more than test: it also separates solid objects that overlap, so a
// script's call can move them. An unknown object counts as no collision.
Callable isColliding(GroovakLua&) {
  return hostFunction([](std::string obj1, std::string obj2) {
    auto a = spriteOrField<flixel::FlxBasic>(obj1, true);
    auto b = spriteOrField<flixel::FlxBasic>(obj2, true);
    if (!a || !b) return false;
    return flixel::FlxG::collide(a.get(), b.get());
  });
}

Callable getPixelColor(GroovakLua&) {
  return hostFunction([](std::string obj, int32_t x, int32_t y) -> int32_t {
    auto sprite = spriteOrField<flixel::FlxSprite>(obj, true);
    // Zero stands for an unknown object, one without a graphic and a position outside the bitmap.
    // The bounds are tested against the bitmap itself, so the sprite's place on the screen plays
    // no part.
    if (!sprite || !sprite->graphic) return 0;
    auto pixels = sprite->get_pixels();
    if (!pixels || x < 0 || y < 0 || x >= pixels->get_width() || y >= pixels->get_height()) return 0;
    // A fully transparent pixel keeps no colour.
    const uint32_t argb = pixels->getPixel32(x, y);
    // The colour comes back as a signed number: opaque red, 0xFFFF0000, is -65536. A pixel of
    // 0x00FF0000 has zero alpha and gives 0.
    return (argb >> 24) == 0 ? 0 : static_cast<int32_t>(argb);
  });
}

// -- Deprecated aliases: tagged sprites only -----------------------------------------------------

void deprecated(GroovakLua& script, const char* name, const char* instead) {
  // Each alias calls this before doing its work, so the notice is sent even when the tag turns out
  // to be unknown.
  script.luaTrace(std::string(name) + " is deprecated! Use " + instead + " instead", false, true);
}

// The aliases run the same helpers as the functions that replace them, but look the target up with
// tagOnly, so a name that is only a field of the game is not found here.
Callable luaSpriteMakeGraphic(GroovakLua& script) {
  return hostFunction([&script](std::string tag, int32_t width, int32_t height, std::optional<std::string> color) {
    deprecated(script, "luaSpriteMakeGraphic", "makeGraphic");
    makeGraphicOn(script, tagOnly(tag), width, height, color);
  });
}

Callable luaSpriteAddAnimationByPrefix(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string name, std::string prefix,
                                std::optional<int32_t> framerate, std::optional<bool> loop) {
    deprecated(script, "luaSpriteAddAnimationByPrefix", "addAnimationByPrefix");
    addByPrefixOn(tagOnly(tag), name, prefix, framerate.value_or(24), loop.value_or(true));
  });
}

Callable luaSpriteAddAnimationByIndices(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string name, std::string prefix, std::string indices,
                                std::optional<int32_t> framerate) {
    deprecated(script, "luaSpriteAddAnimationByIndices", "addAnimationByIndices");
    addByIndicesOn(tagOnly(tag), name, prefix, indices, framerate.value_or(24));
  });
}

Callable luaSpritePlayAnimation(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string name, bool forced) {
    deprecated(script, "luaSpritePlayAnimation", "objectPlayAnimation");
    playOn(tagOnly(tag), name, forced);
  });
}

Callable setLuaSpriteCamera(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string camera) {
    deprecated(script, "setLuaSpriteCamera", "setObjectCamera");
    if (cameraOn(tagOnly(tag), camera)) return true;
    script.luaTrace("Lua sprite with tag: " + tag + " doesn't exist!");
    return false;
  });
}

Callable setLuaSpriteScrollFactor(GroovakLua& script) {
  return hostFunction([&script](std::string tag, double scrollX, double scrollY) {
    deprecated(script, "setLuaSpriteScrollFactor", "setScrollFactor");
    scrollOn(tagOnly(tag), scrollX, scrollY);
  });
}

Callable scaleLuaSprite(GroovakLua& script) {
  return hostFunction([&script](std::string tag, double x, double y) {
    deprecated(script, "scaleLuaSprite", "scaleObject");
    // The test is needed because scaleOn uses the sprite without checking it. In contrast to
    // scaleObject, an unknown tag is not traced.
    if (auto sprite = tagOnly(tag)) scaleOn(sprite, x, y);
  });
}

Callable getPropertyLuaSprite(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string variable) -> Value {
    deprecated(script, "getPropertyLuaSprite", "getProperty");
    auto sprite = tagOnly(tag);
    // An unknown tag gives null without a trace of its own, whereas setPropertyLuaSprite reports
    // it.
    if (!sprite) return Value();
    return GroovakLua::getGroupStuff(Value(sprite), variable);
  });
}

Callable setPropertyLuaSprite(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string variable, Value value) {
    deprecated(script, "setPropertyLuaSprite", "setProperty");
    auto sprite = tagOnly(tag);
    if (!sprite) return script.luaTrace("Lua sprite with tag: " + tag + " doesn't exist!");
    GroovakLua::setGroupStuff(Value(sprite), variable, value);
  });
}

// The size a PNG file declares in its header, or none.
std::optional<int64_t> declaredPixels(const std::string& path) {
  // The 24 bytes cover the 8-byte signature, the length and type of the first chunk, and then the
  // width at 16 and the height at 20. A shorter file gives none, and the image data is never
  // decoded.
  std::ifstream file(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
  auto word = [&](size_t at) {
    // PNG stores numbers with the highest byte first: 00 00 02 80 is 640. Widening each byte
    // before its shift keeps a top byte of 0x80 or more from overflowing a signed int.
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  // The first factor is widened so that the product is 64-bit: 640 by 480 gives 307200.
  return int64_t{word(16)} * word(20);
}

}  // namespace lua_sprites

// Compares the size declared by a mod's PNG with the script's budget while the image is still only
// a file. It returns quietly when it has nothing to compare, and leaves any refusal to
// ScriptBudget::checkPixels.
void GroovakLua::checkImagePixels(const std::string& key) {
  // Loaded already: no new pixels. The game's own assets are not a mod's.
  if (Paths::currentTrackedAssets.count(key)) return;
  const std::string modPath = Paths::modsImages(key);
  if (!Paths::existsOnDisk(modPath)) return;
  // The header is read from the resolved path, and an empty result ends the check before a file is
  // opened.
  const std::string real = platform::assets::ContentPath::resolve(modPath, "");
  if (real.empty()) return;
  if (auto pixels = lua_sprites::declaredPixels(real)) ScriptBudget::checkPixels(*_account, *pixels);
}

// The counterpart to the pixel check: it runs once the graphic exists and records it on this
// script's account.
void GroovakLua::countGraphic(const flixel::graphics::FlxGraphic* graphic) {
  ScriptBudget::countGraphic(*_account, graphic);
}

// Ties each script-side name to the factory that builds its Callable for a given script. The
// numbers are unique within this table and do not overlap those in soundRegistrations, so a new
// entry needs one that neither uses. The deprecated aliases sit together from 120 to 128.
std::vector<GroovakLua::Registration> GroovakLua::spriteRegistrations() {
  return {
      {67, "makeLuaSprite", &lua_sprites::makeLuaSprite},
      {68, "makeAnimatedLuaSprite", &lua_sprites::makeAnimatedLuaSprite},
      {69, "makeGraphic", &lua_sprites::makeGraphic},
      {70, "addAnimationByPrefix", &lua_sprites::addAnimationByPrefix},
      {71, "addAnimationByIndices", &lua_sprites::addAnimationByIndices},
      {72, "objectPlayAnimation", &lua_sprites::objectPlayAnimation},
      {73, "setScrollFactor", &lua_sprites::setScrollFactor},
      {74, "addLuaSprite", &lua_sprites::addLuaSprite},
      {75, "setGraphicSize", &lua_sprites::setGraphicSize},
      {76, "scaleObject", &lua_sprites::scaleObject},
      {77, "updateHitbox", &lua_sprites::updateHitbox},
      {78, "updateHitboxFromGroup", &lua_sprites::updateHitboxFromGroup},
      {79, "removeLuaSprite", &lua_sprites::removeLuaSprite},
      {80, "setObjectCamera", &lua_sprites::setObjectCamera},
      {81, "setBlendMode", &lua_sprites::setBlendMode},
      {82, "screenCenter", &lua_sprites::screenCenter},
      {83, "isColliding", &lua_sprites::isColliding},
      {84, "getPixelColor", &lua_sprites::getPixelColor},
      {120, "luaSpriteMakeGraphic", &lua_sprites::luaSpriteMakeGraphic},
      {121, "luaSpriteAddAnimationByPrefix", &lua_sprites::luaSpriteAddAnimationByPrefix},
      {122, "luaSpriteAddAnimationByIndices", &lua_sprites::luaSpriteAddAnimationByIndices},
      {123, "luaSpritePlayAnimation", &lua_sprites::luaSpritePlayAnimation},
      {124, "setLuaSpriteCamera", &lua_sprites::setLuaSpriteCamera},
      {125, "setLuaSpriteScrollFactor", &lua_sprites::setLuaSpriteScrollFactor},
      {126, "scaleLuaSprite", &lua_sprites::scaleLuaSprite},
      {127, "getPropertyLuaSprite", &lua_sprites::getPropertyLuaSprite},
      {128, "setPropertyLuaSprite", &lua_sprites::setPropertyLuaSprite},
  };
}
