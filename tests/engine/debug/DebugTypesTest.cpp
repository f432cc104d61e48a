// The log style presets, tracker profiles and debugger layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <string>

#include "engine/debug/FlxDebuggerLayout.h"
#include "engine/debug/LogStyle.h"
#include "engine/debug/TrackerProfile.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::system::debug::FlxDebuggerLayout;
using flixel::system::debug::LogStyle;
using flixel::system::debug::TrackerProfile;
using platform::rt::Reflection;
using platform::rt::Value;

// Compares the settings one by one, because the test needs two separate objects to be equal in
// content; comparing their handles would only tell whether they are the same object.
bool sameFields(const LogStyle& a, const LogStyle& b) {
  return a.prefix == b.prefix && a.color == b.color && a.size == b.size && a.bold == b.bold &&
         a.italic == b.italic && a.underlined == b.underlined && a.errorSound == b.errorSound &&
         a.openConsole == b.openConsole && a.callbackFunction == b.callbackFunction;
}

TEST(LogStyle, PresetsExistFromStartUp) {
  struct Case {
    // Bound to the preset's static handle itself, so the null check in the loop looks at the
    // static and not at a copy taken for the table.
    const platform::rt::Ref<LogStyle>& style;
    const char* prefix;
    const char* color;
    // Stands for two settings at once: true expects the console to open and the beep to be set,
    // false expects neither.
    bool alerts;
  };
  const Case cases[] = {{LogStyle::NORMAL, "", "FFFFFF", false},
                        {LogStyle::WARNING, "[WARNING] ", "D9F85C", true},
                        {LogStyle::ERROR, "[ERROR] ", "FF8888", true},
                        {LogStyle::NOTICE, "[NOTICE] ", "5CF878", false},
                        {LogStyle::CONSOLE, "> ", "5A96FA", false}};
  for (const Case& c : cases) {
    // Must be the fatal form, since the following checks dereference the handle.
    ASSERT_TRUE(c.style) << c.prefix;
    EXPECT_EQ(c.style->prefix, c.prefix);
    EXPECT_EQ(c.style->color, c.color);
    EXPECT_EQ(c.style->size, 12);
    EXPECT_FALSE(c.style->bold || c.style->italic || c.style->underlined);
    EXPECT_EQ(c.style->openConsole, c.alerts) << c.prefix;
    EXPECT_EQ(c.style->errorSound, c.alerts ? std::optional<std::string>("flixel/sounds/beep") : std::nullopt);
  }
  // The trailing space is part of the prefix: "[WARNING]" has 9 characters and the space makes 10,
  // as "[ERROR]" has 7 and becomes 8.
  EXPECT_EQ(LogStyle::WARNING->prefix.size(), 10u);
  EXPECT_EQ(LogStyle::ERROR->prefix.size(), 8u);
  // A style made without arguments has the same settings as NORMAL.
  EXPECT_TRUE(sameFields(*platform::rt::make<LogStyle>(), *LogStyle::NORMAL));
}

TEST(LogStyle, ByName) {
  auto cls = Reflection::resolveClass("flixel.system.debug.LogStyle");
  ASSERT_NE(cls, nullptr);
  // Arguments are matched by position: the three nulls stand for prefix, color and size, and true
  // is bold.
  Value args[] = {Value(), Value(), Value(), Value(true)};
  auto made = Reflection::createInstance("flixel.system.debug.LogStyle", args).cast<LogStyle>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->color, "FFFFFF") << "null takes the default";
  EXPECT_TRUE(made->bold);
  Reflection::setField(*made, "callbackFunction", Value(platform::rt::Callable::from([] {})));
  EXPECT_TRUE(Reflection::getField(*made, "callbackFunction").isCallable());
  // Eight listed settings; the callback is reachable but not listed.
  const std::vector<std::string> listed{"prefix", "color", "size", "bold",
                                        "italic", "underlined", "errorSound", "openConsole"};
  // Comparing vectors checks the order of the names as well as their presence.
  EXPECT_EQ(Reflection::fieldNames(*made), listed);
  // Compares addresses: reading the static by name must hand out the shared preset, not a new
  // style with equal settings.
  EXPECT_EQ(Reflection::getStatic(*cls, "WARNING").asObject().get(), LogStyle::WARNING.get());
  // An absent sound is seen by scripts as null, not as an empty string.
  EXPECT_TRUE(Reflection::getField(*LogStyle::NORMAL, "errorSound").isNull());
}

TEST(TrackerProfile, FieldsAndText) {
  // Only the first argument is given, so both lists stay null, and toString writes them as the
  // word null instead of failing on them.
  auto profile = platform::rt::make<TrackerProfile>(Value("flixel.FlxSprite"));
  EXPECT_TRUE(profile->variables.isNull());
  EXPECT_TRUE(profile->extensions.isNull());
  EXPECT_EQ(profile->toString(), "(variables: null | extensions: null)");
  // The second argument is the variables list, so its length of 2 shows that the array passed by
  // name reached the field.
  Value args[] = {Value("flixel.FlxSprite"), Value(platform::rt::Array::of({"x", "y"}))};
  auto byName = Reflection::createInstance("flixel.system.debug.TrackerProfile", args).cast<TrackerProfile>();
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->variables.asArray()->get_length(), 2);
}

TEST(FlxDebuggerLayout, ValuesByName) {
  using Values = flixel::util::FlxEnumValues<FlxDebuggerLayout>;
  // Names are matched with their case: "TOP" gives index 3, while "top" throws instead of falling
  // back to some default.
  EXPECT_EQ(static_cast<int32_t>(Values::createByName("TOP")), 3);
  EXPECT_THROW(Values::createByName("top"), platform::rt::Error);
  // The text form carries the type name in front of the value, unlike the bare name that
  // createByName takes.
  EXPECT_EQ(flixel::system::debug::toString(FlxDebuggerLayout::RIGHT), "FlxDebuggerLayout.RIGHT");
  auto layout = Reflection::resolveEnum("flixel.system.debug.FlxDebuggerLayout");
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->get_statics(), nullptr);
  EXPECT_EQ(Reflection::getStatic(*layout->get_statics(), "BIG").asInt(), 2);
}

}  // namespace
