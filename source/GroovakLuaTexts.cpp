// The script-made text functions of GroovakLua: texts kept by tag, their
// style, reading them back, and showing or hiding them.
#include <algorithm>

#include "GroovakLua.h"
#include "ModchartText.h"
#include "PlayState.h"
#include "engine/system/FlxAssets.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Convert.h"

using platform::lua::LuaParameterConversion;
using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Value;

namespace lua_texts {

// The arguments a script passes go through LuaParameterConversion first, so the lambdas below can
// take plain C++ types, with std::optional where a script may leave an argument out.
template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

// The fallback keeps the bounds worked out from the side positive when no usable limit is
// reported: 16384 gives a largest text size of at most 4096.
int32_t textureSide() {
  const int32_t most = flixel::system::FlxAssets::maxTextureSize();
  return most > 0 ? most : 16384;
}

// A text's glyphs are drawn into one texture: sizes past a quarter of its
// side or the text's own bound (or below 1) are held there.
int32_t clampedSize(GroovakLua& script, int32_t size) {
  // std::clamp needs an upper bound of at least 1, so the side has to be 4 or more. With a side of
  // 16384 the bound is the smaller of 4096 and MAX_SIZE, and a size of 0 becomes 1.
  const int32_t clamped = std::clamp(size, 1, std::min(textureSide() / 4, flixel::text::FlxText::MAX_SIZE));
  if (clamped != size)
    script.luaTrace("setTextSize: " + std::to_string(size) + " is out of range, " + std::to_string(clamped) +
                    " is used");
  return clamped;
}

// 0 or less keeps its meaning (the text sizes itself).
double clampedWidth(GroovakLua& script, double width) {
  const double most = textureSide();
  // The negated comparison also catches NaN, which compares false with everything; "width > most"
  // would let it through to the text.
  if (!(width <= most)) {
    script.luaTrace("setTextWidth: " + platform::lua::LuaParameterConversion::textOf(Value(width)) +
                    " is out of range, " + std::to_string(static_cast<int32_t>(most)) + " is used");
    return most;
  }
  return width;
}

// Looks only among the texts kept in modchartTexts, so adding and removing go by that map alone.
// Null without a running play state or for an unknown tag, which both callers test for.
Ref<ModchartText> tagged(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return nullptr;
  const Value* found = play->modchartTexts->find(tag);
  return found ? found->as<ModchartText>() : nullptr;
}

// The callable holds the script by reference, as do the other functions here that capture it, so
// the script has to outlive the callable.
Callable makeLuaText(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string text, int32_t width, double x, double y) {
    auto play = PlayState::get_instance();
    if (!play) return;
    GroovakLua::checkTag(tag);
    // The dots go before the reset and the filing, so both work on the same key: "my.text" is kept
    // as "mytext".
    tag.erase(std::remove(tag.begin(), tag.end(), '.'), tag.end());
    GroovakLua::resetTextTag(tag);
    // Both shares are taken before the text is built and then handed over to it, so the script's
    // account is asked first and the shares stay held as long as the text keeps them.
    auto count = ScriptBudget::take(script.get_account(), ScriptBudget::Texts, 1);
    auto characters =
        ScriptBudget::take(script.get_account(), ScriptBudget::TextCharacters, ModchartText::characterCount(text));
    auto made = platform::rt::make<ModchartText>(x, y, text, width);
    made->budgetShare = std::move(count);
    made->characterShare = std::move(characters);
    const auto& picture = made->graphic;
    // The pixel share starts at 0 because the picture's size is known only once the text exists;
    // it then grows to the counted pixels, or stays at 0 when there is no picture.
    made->pictureShare = ScriptBudget::take(script.get_account(), ScriptBudget::Pixels, 0);
    if (picture) made->pictureShare->resize(ModchartText::countedPixels(picture->width, picture->height));
    // Filing the text does not show it: it joins a group only in addLuaText.
    play->modchartTexts->set(tag, Value(made));
  });
}

Callable setTextString(GroovakLua&) {
  return hostFunction([](std::string tag, std::string text) {
    auto found = GroovakLua::getTextObject(tag);
    if (!found) return;
    // A script's own text counts its characters; the game's texts count the
    // bytes a script keeps in them.
    if (dynamic_cast<ModchartText*>(found.get())) found->set_text(text);
    else GroovakLua::writeKept(Value(found), "text", Value(text), [&] { found->set_text(text); });
  });
}

Callable setTextSize(GroovakLua& script) {
  return hostFunction([&script](std::string tag, int32_t size) {
    // The size is held in range only once the text is found, so an unknown tag leaves no trace of
    // a size that was never used.
    if (auto found = GroovakLua::getTextObject(tag)) found->set_size(clampedSize(script, size));
  });
}

Callable setTextWidth(GroovakLua& script) {
  return hostFunction([&script](std::string tag, double width) {
    // A width of 0 or less passes through unchanged, so a script can hand the sizing back to the
    // text.
    if (auto found = GroovakLua::getTextObject(tag)) found->set_fieldWidth(clampedWidth(script, width));
  });
}

Callable setTextBorder(GroovakLua&) {
  return hostFunction([](std::string tag, int32_t size, std::optional<std::string> color) {
    auto found = GroovakLua::getTextObject(tag);
    if (!found) return;
    found->set_borderSize(size);
    // A missing colour is passed on as an empty optional; colorFromText decides what it means.
    found->set_borderColor(flixel::util::FlxColor(GroovakLua::colorFromText(color)));
  });
}

Callable setTextColor(GroovakLua&) {
  return hostFunction([](std::string tag, std::optional<std::string> color) {
    if (auto found = GroovakLua::getTextObject(tag))
      found->set_color(flixel::util::FlxColor(GroovakLua::colorFromText(color)));
  });
}

Callable setTextFont(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string newFont) {
    auto found = GroovakLua::getTextObject(tag);
    // The name is checked with its "fonts/" folder in front and before a path is made from it; a
    // refused name leaves the present font in place.
    if (!found || !script.checkContentName("fonts/" + newFont)) return;
    found->set_font(ModchartText::fontPath(newFont));
  });
}

Callable setTextItalic(GroovakLua&) {
  return hostFunction([](std::string tag, bool italic) {
    if (auto found = GroovakLua::getTextObject(tag)) found->set_italic(italic);
  });
}

Callable setTextAlignment(GroovakLua&) {
  return hostFunction([](std::string tag, std::optional<std::string> alignment) {
    auto found = GroovakLua::getTextObject(tag);
    if (!found) return;
    // Left is set first and replaced below only by a known name, so "justify" or a blank string
    // ends as left rather than keeping the earlier alignment.
    found->set_alignment(std::string("left"));
    std::string name = alignment ? *alignment : std::string("left");
    const size_t from = name.find_first_not_of(" \t\n\v\f\r");
    const size_t to = name.find_last_not_of(" \t\n\v\f\r");
    // A blank name has no first character to start from, and substr at npos would throw, so it
    // becomes empty. " Center " is cut to "Center" here and lowered to "center" next.
    name = from == std::string::npos ? std::string() : name.substr(from, to - from + 1);
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "center" || name == "right") found->set_alignment(name);
  });
}

Callable getTextString(GroovakLua&) {
  return hostFunction([](std::string tag) -> Value {
    auto found = GroovakLua::getTextObject(tag);
    return found ? Value(found->get_text()) : Value();
  });
}

Callable getTextSize(GroovakLua&) {
  // An unknown tag gives -1, which cannot be mistaken for a size set through setTextSize, where
  // the least is 1.
  return hostFunction([](std::string tag) -> int32_t {
    auto found = GroovakLua::getTextObject(tag);
    return found ? found->get_size() : -1;
  });
}

Callable getTextFont(GroovakLua&) {
  return hostFunction([](std::string tag) -> Value {
    auto found = GroovakLua::getTextObject(tag);
    return found ? Value(found->get_font()) : Value();
  });
}

Callable getTextWidth(GroovakLua&) {
  // An unknown tag gives 0, which is also a width setTextWidth lets through, so 0 alone does not
  // tell a script that the text is missing.
  return hostFunction([](std::string tag) -> double {
    auto found = GroovakLua::getTextObject(tag);
    return found ? found->get_fieldWidth() : 0.0;
  });
}

Callable addLuaText(GroovakLua&) {
  return hostFunction([](std::string tag) {
    auto text = tagged(tag);
    // wasAdded keeps a second call from putting the same text into a group twice.
    if (!text || text->wasAdded) return;
    auto list = GroovakLua::getInstance().as<flixel::group::FlxGroup>();
    if (!list) return;
    list->add(text);
    // The group is remembered weakly for removeLuaText, which has to lock it before use.
    text->addedTo = list;
    text->wasAdded = true;
  });
}

Callable removeLuaText(GroovakLua&) {
  return hostFunction([](std::string tag, std::optional<bool> destroyIt) {
    auto text = tagged(tag);
    if (!text) return;
    // Destroying is the default. With false the text only leaves its group and stays filed under
    // its tag, so addLuaText can show it again.
    const bool destroy = destroyIt.value_or(true);
    if (destroy) text->kill();
    if (text->wasAdded) {
      // The list it joined, whatever the base object is now.
      Ref<flixel::group::FlxGroup> list = text->addedTo.lock();
      // The remembered group may be gone by now; the present base object is then tried instead.
      if (!list) list = GroovakLua::getInstance().as<flixel::group::FlxGroup>();
      if (list) list->remove(text, true);
      text->addedTo = nullptr;
      text->wasAdded = false;
    }
    // The text is destroyed only after it has left its group, and the local reference keeps the
    // object alive while its map entry goes.
    if (destroy) {
      text->destroy();
      if (auto play = PlayState::get_instance()) play->modchartTexts->remove(tag);
    }
  });
}

}  // namespace lua_texts

// Each row ties a number and a script name to a factory that takes a GroovakLua and returns the
// callable, so a new text function needs its own row here.
std::vector<GroovakLua::Registration> GroovakLua::textRegistrations() {
  return {
      {105, "makeLuaText", &lua_texts::makeLuaText},
      {106, "setTextString", &lua_texts::setTextString},
      {107, "setTextSize", &lua_texts::setTextSize},
      {108, "setTextWidth", &lua_texts::setTextWidth},
      {109, "setTextBorder", &lua_texts::setTextBorder},
      {110, "setTextColor", &lua_texts::setTextColor},
      {111, "setTextFont", &lua_texts::setTextFont},
      {112, "setTextItalic", &lua_texts::setTextItalic},
      {113, "setTextAlignment", &lua_texts::setTextAlignment},
      {114, "getTextString", &lua_texts::getTextString},
      {115, "getTextSize", &lua_texts::getTextSize},
      {116, "getTextFont", &lua_texts::getTextFont},
      {117, "getTextWidth", &lua_texts::getTextWidth},
      {118, "addLuaText", &lua_texts::addLuaText},
      {119, "removeLuaText", &lua_texts::removeLuaText},
  };
}
