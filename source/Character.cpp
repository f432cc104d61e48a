/*
 * Builds a singer from its character file, then drives its animations. Construction resolves the
 * name to a file, obtains the frames, applies the file's fields and starts the first dance; frames
 * come before fields because scaling and animations work on them. From then on update() runs the
 * timers and decides when to go back to dancing, dance() chooses a name, and playAnim() starts it
 * and sets the drawing offset stored for it in animOffsets. Since playAnim() clears specialAnim, a
 * caller that wants a special animation must set the flag after the call.
 */
#include "Character.h"

#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "HealthIcon.h"
#include "Paths.h"
#include "animateatlas/AtlasFrameMaker.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

const std::string Character::DEFAULT_CHARACTER = "bf";

namespace {

const char* const MISS_ANIMATIONS[] = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};

std::string defaultFile() { return Paths::getPreloadPath("characters/" + Character::DEFAULT_CHARACTER + ".json"); }

// A content file in the mod folders, the asset folder or the asset service.
bool contentExists(const std::string& file) {
  // An unsafe key counts as missing before any path is made from it.
  if (!Paths::isSafeKey(file)) return false;
  if (Paths::existsOnDisk(Paths::modFolders(file))) return true;
  std::string asset = Paths::getPath(file, "TEXT");
  return Paths::existsOnDisk(asset) || platform::assets::Assets::exists(asset, platform::assets::AssetType::TEXT);
}

// Two entries at least, missing ones 0: song play indexes both.
std::vector<double> pointList(const std::optional<std::vector<double>>& read) {
  std::vector<double> out = read.value_or(std::vector<double>{});
  if (out.size() < 2) out.resize(2, 0.0);
  return out;
}

Ref<CharacterDefinition> readDefinition(const std::string& file) {
  std::optional<std::string> text = Paths::readDisk(file);
  // Nothing in load() catches this, so it reaches whoever makes the character; pictureKeysOf()
  // swallows it instead.
  if (!text) throw platform::rt::Error("Character file \"" + file + "\" cannot be read");
  return CharacterDefinition::parse(*text, file);
}

}  // namespace

Character::Character(double x, double y, const std::optional<std::string>& character, bool player)
    : FlxSprite(x, y), isPlayer(player), _requested(character) {}

void Character::constructed() {
  FlxSprite::constructed();
  animOffsets = Record::newMap();
  // Filled once here because playAnim() writes through the optional without checking that it holds
  // a text.
  _playName.emplace();
  _playName->reserve(32);
  _scratchName.reserve(32);
  curCharacter = _requested.value_or(DEFAULT_CHARACTER);
  antialiasing = ClientPrefs::globalAntialiasing;

  std::string file = characterFile(curCharacter);
  // The flag tells load() that no further fallback exists. It is also true when an unknown name
  // has already resolved to the default file.
  load(file, file == defaultFile());

  // Taken before the player's mirroring below, so it keeps the flip the character file asked for.
  originalFlipX = flipX;
  hasMissAnimations = false;
  // The offsets are searched, not the animations: a miss animation from the file counts only if
  // its entry gave at least two offsets.
  for (const char* miss : MISS_ANIMATIONS) hasMissAnimations = hasMissAnimations || animOffsets->has(miss);
  // Needs the animations loaded and must precede dance(), which picks between the idle and the
  // left and right pair by the flag set here.
  recalculateDanceIdle();
  dance();
  // Only mirrored: "singLEFT" stays "singLEFT" on the player's side.
  if (isPlayer) set_flipX(!flipX);
}

void Character::destroy() {
  colorTween = nullptr;
  animationsArray.clear();
  animationNotes.clear();
  FlxSprite::destroy();
}

std::string Character::characterFile(const std::string& name) {
  // A counter rather than a flag, so scopes can nest: the override ends when the last one is gone.
  if (_builtInDefaultScopes > 0) return defaultFile();
  std::string key = "characters/" + name + ".json";
  if (Paths::isSafeKey(key)) {
    std::string modFile = Paths::modFolders(key);
    if (Paths::existsOnDisk(modFile)) return modFile;
    std::string assetFile = Paths::getPreloadPath(key);
    if (Paths::existsOnDisk(assetFile)) return assetFile;
  }
  return defaultFile();
}

std::string Character::atlasKind(const std::string& image) {
  if (contentExists("images/" + image + "/Animation.json")) return "texture";
  if (contentExists("images/" + image + ".txt")) return "packer";
  return "sparrow";
}

std::vector<std::string> Character::pictureKeysOf(const std::string& name) {
  std::vector<std::string> keys;
  try {
    Ref<CharacterDefinition> definition = readDefinition(characterFile(name));
    std::optional<std::string> image = definition->get_image();
    // A texture-atlas export is left out, but the icon below is still listed.
    if (image && !image->empty() && atlasKind(*image) != "texture") keys.push_back(*image);
    keys.push_back(HealthIcon::iconKey(definition->get_healthicon().value_or("face")));
  } catch (const std::exception&) {
    // Nothing to look ahead at: making the character reports its file.
  }
  return keys;
}

// Two fallbacks differ here. A file that names no image borrows the default character's image and
// keeps its own animations and fields. A file whose frames cannot be had is dropped whole, and the
// default character's file is applied in its place. The second call passes true, so the recursion
// is one level deep at most.
void Character::load(const std::string& file, bool isFallback) {
  Ref<CharacterDefinition> definition = readDefinition(file);
  std::optional<std::string> image = definition->get_image();
  if (!image) {
    RT_TRACE("Character file \"" + file + "\" names no image: the default character's image is used");
    Ref<CharacterDefinition> fallback = isFallback ? definition : readDefinition(defaultFile());
    image = fallback->get_image().value_or("");
  }
  if (!loadFrames(*image, file)) {
    if (!isFallback) {
      // Returns before imageFile and the fields are set from the failed file. curCharacter keeps
      // the name that was asked for.
      RT_TRACE("Character \"" + curCharacter + "\" has no frames: the default character is loaded instead");
      load(defaultFile(), true);
      return;
    }
    // Even the default character has none: its fields over the placeholder.
    set_frames(Paths::get_missingGraphic()->get_imageFrame());
  }
  imageFile = *image;
  applyDefinition(*definition, file);
}

bool Character::loadFrames(const std::string& image, const std::string& file) {
  if (image.empty() || !Paths::isSafeKey(image)) return false;
  std::string kind = atlasKind(image);
  if (kind == "texture") {
    set_frames(animateatlas::AtlasFrameMaker::construct(image));
    // An export can be present and still give no frames, so the result is tested and not just the
    // file's existence.
    if (frames && numFrames > 0) return true;
    RT_TRACE("Character file \"" + file + "\": the texture-atlas export \"images/" + image +
             "\" gives no frames");
    return false;
  }
  // Picture and description are both checked before an atlas is made, so that the trace line can
  // say which of the two is missing.
  if (!Paths::fileExists("images/" + image + ".png", "IMAGE")) {
    RT_TRACE("Character file \"" + file + "\": the image \"images/" + image + ".png\" is missing");
    return false;
  }
  bool packer = kind == "packer";
  if (!contentExists("images/" + image + (packer ? ".txt" : ".xml"))) {
    RT_TRACE("Character file \"" + file + "\": the image \"images/" + image + "\" has no atlas description");
    return false;
  }
  set_frames(packer ? Paths::getPackerAtlas(image) : Paths::getSparrowAtlas(image));
  return frames && numFrames > 0;
}

void Character::applyDefinition(const CharacterDefinition& definition, const std::string&) {
  // A missing scale keeps the size: 0 would be written back by the editor.
  jsonScale = definition.get_scale().value_or(1);
  if (jsonScale != 1) {
    // The scale works on the width the frames gave: 150 wide at a jsonScale of 0.5 asks for 75.
    // The hitbox is then brought into line with the new size.
    setGraphicSize(platform::rt::toInt32(width * jsonScale));
    updateHitbox();
  }
  positionArray = pointList(definition.get_position());
  cameraPosition = pointList(definition.get_camera_position());
  healthIcon = definition.get_healthicon().value_or(healthIcon);
  // A missing duration keeps 4 steps: 0 would dance every frame.
  singDuration = definition.get_sing_duration().value_or(4);
  set_flipX(definition.get_flip_x());
  if (definition.get_no_antialiasing()) {
    antialiasing = false;
    noAntialiasing = true;
  }
  auto colours = definition.get_healthbar_colors();
  // A list with fewer than three entries is ignored and the colour already held stays.
  if (colours && colours->size() >= 3) healthColorArray = *colours;
  // The file can turn smoothing off but cannot turn it on against the player's preference. This
  // line settles the value, whatever was set above.
  antialiasing = !noAntialiasing && ClientPrefs::globalAntialiasing;

  animationsArray = definition.get_animations();
  // Gives a file without animations an idle, so that dance() has a name to look for. No offset is
  // stored for it, which means 0, 0.
  if (animationsArray.empty()) quickAnimAdd("idle", "BF idle dance");
  else addAnimations(animationsArray);
}

void Character::addAnimations(const std::vector<AnimationDefinitionRef>& animations) {
  for (const AnimationDefinitionRef& entry : animations) {
    std::string animName = entry->get_anim();
    std::string prefix = entry->get_name();
    int32_t fps = entry->get_fps();
    bool loop = entry->get_loop();
    std::vector<int32_t> indices = entry->get_indices();
    // With indices, only the listed frames of the prefix are used, in that order; an empty list
    // takes the prefix as a whole.
    if (!indices.empty()) animation->addByIndices(animName, prefix, indices, "", fps, loop);
    else animation->addByPrefix(animName, prefix, fps, loop);
    std::vector<double> offsets = entry->get_offsets();
    // A shorter list stores nothing, and applyOffset() then draws the animation at 0, 0.
    if (offsets.size() >= 2) addOffset(animName, offsets[0], offsets[1]);
  }
}

// The pointer leads into the animation that is current now. Ask again after playAnim() rather than
// keeping it, or it still names the earlier one.
const std::string* Character::currentAnimName() const {
  const auto& anim = animation ? animation->get_curAnim() : nullptr;
  return anim ? &anim->name : nullptr;
}

bool Character::currentAnimFinished() const {
  const auto& anim = animation ? animation->get_curAnim() : nullptr;
  return anim && anim->finished;
}

bool Character::hasAnimation(const std::string& animName) const {
  return animation && animation->getByName(animName) != nullptr;
}

void Character::draw() {
  // The bound is 0.5 / 255, about 0.00196: a character waiting at 0.00001 is skipped, while one at
  // 0.002 is drawn.
  if (alpha < UNSEEN_ALPHA && !shader && !flixel::util::FlxColorTransformUtil::hasRGBAOffsets(colorTransform.get()))
    return;
  FlxSprite::draw();
}

void Character::update(double elapsed) {
  if (!debugMode && currentAnimName()) {
    // While this timer runs, a finished special animation does not go back to the dance by itself.
    // When it runs out, only "cheer", or a "hey" still marked special, is ended; another pose is
    // left to play on.
    if (heyTimer > 0) {
      heyTimer -= elapsed;
      if (heyTimer <= 0) {
        const std::string& name = *currentAnimName();
        if (name == "cheer" || (name == "hey" && specialAnim)) {
          // Cleared first, because dance() returns at once while the flag is set.
          specialAnim = false;
          dance();
        }
        heyTimer = 0;
      }
    } else if (specialAnim && currentAnimFinished()) {
      specialAnim = false;
      dance();
    }

    if (!isPlayer) {
      if (currentAnimName()->starts_with("sing")) holdTimer += elapsed;
      // stepCrochet is in milliseconds and holdTimer in seconds, hence the 0.001. With a
      // stepCrochet of 125 and a singDuration of 4 the limit is 125 * 0.001 * 4 = 0.5 seconds of
      // singing. The timer restarts even if dance() declined because of a special animation.
      if (holdTimer >= Conductor::stepCrochet * 0.001 * singDuration) {
        dance();
        holdTimer = 0;
      }
    }

    if (currentAnimFinished()) {
      // A finished "singLEFT" goes on to "singLEFT-loop" if there is one. Without a follow-up the
      // last pose simply stays.
      _scratchName.assign(*currentAnimName());
      _scratchName.append("-loop");
      if (hasAnimation(_scratchName)) playAnim(_scratchName);
    }
  }
  FlxSprite::update(elapsed);
}

void Character::dance() {
  if (debugMode || specialAnim) return;
  if (danceIdle) {
    // Flipped before the name is chosen, so a character starting with danced false goes to
    // "danceRight" first and "danceLeft" next. No existence check is needed here while danceIdle
    // is up to date, as it is set only when both animations exist.
    danced = !danced;
    _scratchName.assign(danced ? "danceRight" : "danceLeft");
    _scratchName.append(idleSuffix);
    playAnim(_scratchName);
    return;
  }
  _scratchName.assign("idle");
  _scratchName.append(idleSuffix);
  // Checked first because playAnim() would change the offset even for a name that has no
  // animation.
  if (hasAnimation(_scratchName)) playAnim(_scratchName);
}

void Character::playAnim(const std::string& animName, bool force, bool reversed, int32_t frame) {
  specialAnim = false;
  // Copied first: the name may be one of this character's own scratch texts.
  _playName->assign(animName);
  animation->play(_playName, force, reversed, frame);
  applyOffset(*_playName);

  // A prefix test, so each character whose name begins with "gf" is included.
  if (!curCharacter.starts_with("gf")) return;
  // The girlfriend's next dance continues to the side she sang towards.
  const std::string& name = *_playName;
  // dance() flips the flag before using it: true after "singLEFT" becomes false, and "danceLeft"
  // follows.
  if (name == "singLEFT") danced = true;
  else if (name == "singRIGHT") danced = false;
  else if (name == "singUP" || name == "singDOWN") danced = !danced;
}

void Character::applyOffset(const std::string& animName) {
  // Scripts can replace the map or its entries, so a null map, a missing entry, a value that is no
  // list and a list that is too short all end in the 0, 0 branch.
  const Value* entry = animOffsets ? animOffsets->find(animName) : nullptr;
  auto pair = entry ? entry->asIArray() : nullptr;
  if (pair && pair->get_length() >= 2) {
    double x = pair->read(0).asFloat(), y = pair->read(1).asFloat();
    // A script may have stored something that is not a number.
    offset->set(std::isnan(x) ? 0 : x, std::isnan(y) ? 0 : y);
  } else {
    offset->set(0, 0);
  }
}

void Character::addOffset(const std::string& animName, double x, double y) {
  // A second call for the same name replaces the earlier pair. The change shows when the animation
  // is next played.
  animOffsets->set(animName, Value(platform::rt::Array::of({Value(x), Value(y)})));
}

void Character::quickAnimAdd(const std::string& animName, const std::string& prefix) {
  animation->addByPrefix(animName, prefix, 24, false);
}

// Call this again after changing idleSuffix or adding dance animations, since dance() relies on
// the stored flag. With the suffix "-alt" both "danceLeft-alt" and "danceRight-alt" must exist,
// otherwise dance() looks for "idle-alt".
void Character::recalculateDanceIdle() {
  danceIdle = hasAnimation("danceLeft" + idleSuffix) && hasAnimation("danceRight" + idleSuffix);
}

// Scripts find members by these texts, so a member renamed in C++ should keep its text here.
RT_REFLECT(Character, "Character") {
  using T = Character;
  c.constructor<double, double, std::optional<std::string>, bool>({0.0, 0.0, Value("bf"), false});
  c.constant("DEFAULT_CHARACTER", Value(Character::DEFAULT_CHARACTER));
  c.field("animOffsets", &T::animOffsets);
  c.field("debugMode", &T::debugMode);
  c.field("isPlayer", &T::isPlayer);
  c.field("curCharacter", &T::curCharacter);
  c.field("colorTween", &T::colorTween);
  c.field("holdTimer", &T::holdTimer);
  c.field("heyTimer", &T::heyTimer);
  c.field("specialAnim", &T::specialAnim);
  c.field("animationNotes", &T::animationNotes);
  c.field("stunned", &T::stunned);
  c.field("singDuration", &T::singDuration);
  c.field("idleSuffix", &T::idleSuffix);
  c.field("danceIdle", &T::danceIdle);
  c.field("healthIcon", &T::healthIcon);
  c.field("animationsArray", &T::animationsArray);
  c.field("positionArray", &T::positionArray);
  c.field("cameraPosition", &T::cameraPosition);
  c.field("hasMissAnimations", &T::hasMissAnimations);
  c.field("imageFile", &T::imageFile);
  c.field("jsonScale", &T::jsonScale);
  c.field("noAntialiasing", &T::noAntialiasing);
  c.field("originalFlipX", &T::originalFlipX);
  c.field("healthColorArray", &T::healthColorArray);
  c.field("danced", &T::danced);
  c.method("update", &T::update);
  c.method("dance", &T::dance);
  c.method("playAnim", &T::playAnim, {false, false, 0});
  c.method("addOffset", &T::addOffset, {0.0, 0.0});
  c.method("quickAnimAdd", &T::quickAnimAdd);
  c.method("recalculateDanceIdle", &T::recalculateDanceIdle);
  c.method("destroy", &T::destroy);
  c.staticMethod("characterFile", &T::characterFile);
  c.staticMethod("atlasKind", &T::atlasKind);
}
