// The editors' shared helpers: a paste at the field, the typing guard's
// volume keys, the text helpers, and the byte form of the saved documents.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TitleState.h"
#include "editors/EditorText.h"
#include "editors/TypingGuard.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Clipboard.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/KitTestGame.h"

using editors::EditorText;
using flixel::addons::ui::FlxUIInputText;
using platform::rt::make;
using platform::rt::Ref;
using uikit_test::KitTestGame;

// Checks the helpers without opening an editor: input fields stand alone on a small kit game, and
// the text and JSON functions are called directly. The clipboard and the sound front end are
// shared by the whole process, so each test puts in place the state it relies on. For the typing
// guard, what counts is the difference between the sound system's live key lists and the title
// screen's lists, from which they are refilled.
TEST(EditorPaste, ControlVAtTheFieldKeepsEveryTypedLetter) {
  // Two rows end in v or V, the letter of the shortcut itself, to show that a paste does not
  // remove a letter the user typed.
  struct Case {
    const char* typed;
    const char* after;
  } cases[] = {{"x", "xabcdef"}, {"abv", "abvabcdef"}, {"V", "Vabcdef"}};
  for (const auto& c : cases) {
    // A new game for each case keeps focus, caret and text from carrying over.
    KitTestGame kit;
    auto field = make<FlxUIInputText>(10, 10, 200);
    kit.screen->add(field);
    kit.frame();
    kit.click(20, 15);
    ASSERT_TRUE(field->get_hasFocus());
    kit.type(c.typed);
    platform::app::Clipboard::set_text("abc\ndef");
    kit.press('V', true);
    EXPECT_EQ(field->get_text(), c.after) << "the field pastes at its caret, without the line break";
    EditorText::pasteInto(*field);
    const std::string twice = std::string(c.after) + "abcdef";
    EXPECT_EQ(field->get_text(), twice) << "the editors' paste adds at the caret too";
    // The caret ends behind the pasted text: for "x" that is 1 + 6 + 6 = 13.
    EXPECT_EQ(field->get_caretIndex(), static_cast<int32_t>(twice.size()));
  }
  platform::app::Clipboard::set_text("");
  // A missing text counts as empty, and a lone "v" stays as it is when there is nothing to paste.
  EXPECT_EQ(EditorText::ClipboardAdd(std::nullopt), "");
  EXPECT_EQ(EditorText::ClipboardAdd(std::string("v")), "v");
}

TEST(EditorTypingGuard, TurnsVolumeKeysOffWithoutEmptyingTheTitleLists) {
  KitTestGame kit;
  // These are copies, so they would show it if the guard emptied the title's lists themselves.
  const auto mute = TitleState::muteKeys;
  const auto down = TitleState::volumeDownKeys;
  const auto up = TitleState::volumeUpKeys;
  // With an empty list to begin with, the checks for emptiness below would prove nothing.
  ASSERT_FALSE(mute.empty());
  auto field = make<FlxUIInputText>(10, 10, 200);
  auto other = make<FlxUIInputText>(10, 40, 200);
  kit.screen->add(field);
  kit.screen->add(other);
  kit.frame();
  ASSERT_TRUE(flixel::FlxG::sound);
  std::vector<editors::TypingGuard::Field> guarded{field};
  // The guard returns the focused field among those given, or null when none of them has the
  // focus.
  EXPECT_EQ(editors::TypingGuard::update(guarded), nullptr);
  EXPECT_EQ(flixel::FlxG::sound->muteKeys, mute);
  field->set_hasFocus(true);
  EXPECT_EQ(editors::TypingGuard::update(guarded), field.get());
  EXPECT_TRUE(flixel::FlxG::sound->muteKeys.empty());
  EXPECT_TRUE(flixel::FlxG::sound->volumeDownKeys.empty());
  EXPECT_TRUE(flixel::FlxG::sound->volumeUpKeys.empty());
  EXPECT_EQ(TitleState::muteKeys, mute);
  EXPECT_EQ(TitleState::volumeDownKeys, down);
  EXPECT_EQ(TitleState::volumeUpKeys, up);
  // A field the editor does not guard leaves the keys on.
  other->set_hasFocus(true);
  EXPECT_EQ(editors::TypingGuard::update(guarded), nullptr);
  EXPECT_EQ(flixel::FlxG::sound->volumeUpKeys, up);
  EXPECT_EQ(flixel::FlxG::sound->volumeDownKeys, down);
}

TEST(EditorTextHelpers, TrimAndWholeNumberPrefixes) {
  // Vertical tab and form feed are trimmed too, while the blank inside the name stays.
  EXPECT_EQ(EditorText::trimWs("\t\n Week 1 \r\x0b\x0c"), "Week 1");
  EXPECT_EQ(EditorText::trimWs("  "), "");
  // Reading stops at the first character that does not fit. A hex prefix is followed, 0x1F being
  // 16 + 15 = 31, a sign must touch its digits, and numbers too large for 32 bits stop at the
  // nearest limit.
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"5", 5},          {"  12abc", 12},  {"-1", -1},     {"+7", 7},           {"0x1F", 31},
      {"0x", 0},         {"x", std::nullopt}, {"", std::nullopt}, {" - 3", std::nullopt}, {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(EditorText::parseIntPrefix(c.text), c.value) << c.text;
  auto list = platform::rt::Json::parse("[10,0]");
  EXPECT_EQ(EditorText::toDisplayString(list), "[10,0]");
}

TEST(EditorSaveText, TabLayoutByteForByte) {
  // Covers the forms that could drift: an empty list stays on one line, 10.0 is written as 10,
  // escapes are written again, and the keys keep their order.
  auto doc = platform::rt::Json::parse(
      "{\"songs\":[],\"sing_duration\":6.1,\"scale\":10.0,\"position\":[10,0],\"name\":\"a\\n\\\"b\\\"\","
      "\"nested\":{\"k\":true}}");
  EXPECT_EQ(platform::rt::Json::stringify(doc, "\t"),
            "{\n"
            "\t\"songs\": [],\n"
            "\t\"sing_duration\": 6.1,\n"
            "\t\"scale\": 10,\n"
            "\t\"position\": [\n"
            "\t\t10,\n"
            "\t\t0\n"
            "\t],\n"
            "\t\"name\": \"a\\n\\\"b\\\"\",\n"
            "\t\"nested\": {\n"
            "\t\t\"k\": true\n"
            "\t}\n"
            "}");
}
