// Names scripts reach objects by: tags before fields in dotted paths, the
// base object (the game-over overlay while the player is dead), group
// members and arrays, class statics, the drawing order, and writes that
// keep every field's kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "GameOverSubstate.h"
#include "LuaTestSupport.h"
#include "ModchartSprite.h"
#include "ModchartText.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/Numbers.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Every row is one expression in a function of one script.
constexpr const char* kProbe = R"lua(
  function onCreate() luaDebugMode = true end
  function eval(code) return assert(loadstring("return " .. code))() end
  function try(code)
    local ok, e = pcall(assert(loadstring(code)))
    return ok and "ok" or ("error: " .. tostring(e))
  end
)lua";

// Runs each expression through one probe script against a live play state, then compares the
// script's view with the C++ objects.
class GroovakLuaObjectsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    // Two notes at 1500 ms, the first held for 400 ms. They come up early enough for the note
    // removal test, and only the first has a hold tail.
    startPlay(luatest::chart("scripted", "[1500, 0, 400], [1500, 1, 0]"));
    probe = script("t/probe.lua", kProbe);
  }
  Value eval(const std::string& code) { return probe->call("eval", args({Value(code)})); }
  // Runs statements under pcall and returns "ok" or a text that starts with "error: ", so a
  // refused write can be checked without ending the test. Only run-time errors are caught this
  // way: the code is compiled before pcall is entered.
  std::string attempt(const std::string& code) { return probe->call("try", args({Value(code)})).asString(); }
  // Registers the sprite under its tag but does not add it to the state's members, so it can be
  // reached by name without being in the drawing order.
  Ref<ModchartSprite> tagSprite(const std::string& tag, double x) {
    auto sprite = make<ModchartSprite>(x, 0);
    play->modchartSprites->set(tag, Value(sprite));
    return sprite;
  }

  // Compares addresses, and gives -1 for an object that is not a member, the same answer
  // getObjectOrder gives.
  template <class T>
  static int32_t indexIn(const PlayState& state, const Ref<T>& object) {
    for (size_t i = 0; i < state.members.size(); ++i)
      if (state.members[i].get() == object.get()) return static_cast<int32_t>(i);
    return -1;
  }

  Ref<GroovakLua> probe;
};

}  // namespace

TEST_F(GroovakLuaObjectsTest, PathsStartAtATagOrTheBaseObject) {
  auto lamp = tagSprite("mySprite", 5);
  lamp->set_alpha(0.25);
  // Deliberately the name of a field of the play state, to show that the tag wins while it exists.
  tagSprite("dad", 123);
  auto text = make<ModchartText>(0, 0, "hi");
  play->modchartTexts->set("caption", Value(text));
  play->boyfriend->set_x(321.5);
  play->health = 1.5;
  struct Row {
    const char* code;
    Value expected;
  };
  // A tag alone reads nil, as both 'mySprite' and the tagged 'dad' show; a field has to follow it.
  // An empty piece, as in 'boyfriend..x', and a bracketed index also read nil and raise no error.
  const std::vector<Row> rows = {
      {"getProperty('boyfriend.x')", Value(321.5)},
      {"getProperty('health')", Value(1.5)},
      {"getProperty('mySprite.alpha')", Value(0.25)},
      {"getProperty('mySprite')", Value()},
      {"getProperty('dad.x')", Value(123.0)},
      {"getProperty('dad') == nil", Value(true)},
      {"getProperty('caption.text')", Value("hi")},
      {"getProperty('boyfriend..x')", Value()},
      {"getProperty('boyfriend.scale.x')", Value(1)},
      {"getProperty('a[2]')", Value()},
      {"getProperty('strumLineNotes.length')", Value(8)},
  };
  for (const Row& row : rows) {
    Value got = eval(row.code);
    EXPECT_TRUE(got == row.expected) << row.code << " gave " << got.toString();
  }
  EXPECT_EQ(attempt("setProperty('boyfriend.x', 40)"), "ok");
  EXPECT_EQ(play->boyfriend->x, 40);
  // The object exists but the field does not, so the write is an error. The next two rows are
  // quiet: an unknown first name and an unknown class field are both ignored.
  EXPECT_NE(attempt("setProperty('boyfriend.someName', 1)").find("error: "), std::string::npos);
  EXPECT_EQ(attempt("setProperty('someName.x', 1)"), "ok");
  EXPECT_EQ(attempt("setPropertyFromClass('ClientPrefs', 'noSuchField', 1)"), "ok");
  EXPECT_EQ(attempt("setProperty('mySprite.alpha', 0.5)"), "ok");
  EXPECT_EQ(lamp->get_alpha(), 0.5);
  // The opponent's tint as scripts write colours.
  EXPECT_EQ(attempt("setProperty('dad.color', 0xFFD8A0)"), "ok");
  // The write before this went to the tagged sprite. With the tag gone, the same path text reaches
  // the opponent itself.
  play->modchartSprites->remove("dad");
  EXPECT_EQ(attempt("setProperty('dad.color', 0xFFD8A0)"), "ok");
  // Only the low 24 bits are compared, which leaves out whatever stands above the colour.
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(play->dad->get_color())) & 0xFFFFFFu, 0xFFD8A0u);
  // Every call must leave the Lua stack as it found it, or leftovers would pile up over a song.
  // The -1 marks a closed state and fails the check as well.
  EXPECT_EQ(probe->get_lua() ? lua_gettop(probe->get_lua()) : -1, 0);
}

// A path text is resolved once and kept: what it reaches must still follow
// the tags and objects of the moment, and many throwaway paths must not
// crowd out the right answer.
TEST_F(GroovakLuaObjectsTest, KeptPathsFollowWhatTheyReachNow) {
  tagSprite("prop", 7);
  // This first read resolves the path, so the reads below meet a text that has been used before.
  EXPECT_EQ(eval("getProperty('prop.x')"), Value(7.0));
  auto text = make<ModchartText>(9, 0, "shown");
  play->modchartSprites->remove("prop");
  // The tag now leads to a text and not a sprite, so anything remembered about the sprite's class
  // must not be used for it.
  play->modchartTexts->set("prop", Value(text));
  EXPECT_EQ(eval("getProperty('prop.x')"), Value(9.0)) << "another class behind the same tag";
  EXPECT_EQ(attempt("setProperty('prop.x', 11)"), "ok");
  EXPECT_EQ(text->x, 11);
  play->modchartTexts->remove("prop");
  EXPECT_EQ(eval("getProperty('prop.x')"), Value()) << "no tag and no such field";
  // 700 different paths that lead nowhere, after which an ordinary path must still give the
  // current value.
  EXPECT_EQ(attempt("for i = 1, 700 do getProperty('nothing' .. i .. '.x') end"), "ok");
  play->boyfriend->set_x(64);
  EXPECT_EQ(eval("getProperty('boyfriend.x')"), Value(64.0));
}

TEST_F(GroovakLuaObjectsTest, WritesKeepTheFieldsKind) {
  // Kept to show that the refused writes below leave the setting as it was.
  const int32_t framerate = ClientPrefs::framerate;
  struct Row {
    const char* code;
    bool fails;
  };
  // Text does not fit a number field, a number does not fit a boolean or an object, and a table
  // does not fit a number. The other way is open: a number written to a text field becomes text,
  // so ratingName ends as "12".
  for (const Row& row : std::vector<Row>{{"setPropertyFromClass('ClientPrefs', 'framerate', 'x')", true},
                                         {"setPropertyFromClass('ClientPrefs', 'framerate', {1})", true},
                                         {"setPropertyFromClass('ClientPrefs', 'downScroll', 1)", true},
                                         {"setProperty('health', 'lots')", true},
                                         {"setProperty('boyfriend', 3)", true},
                                         {"setProperty('boyfriend.visible', 'yes')", true},
                                         {"setProperty('health', 1.25)", false},
                                         {"setProperty('songScore', 4294967295)", false},
                                         {"setProperty('songMisses', 1e20)", false},
                                         {"setProperty('ratingName', 12)", false}}) {
    std::string result = attempt(row.code);
    // Looks for the prefix at position 0 only, so an "error: " further inside a message does not
    // count.
    EXPECT_EQ(result.rfind("error: ", 0) == 0, row.fails) << row.code << ": " << result;
  }
  EXPECT_EQ(ClientPrefs::framerate, framerate) << "no broken setting to save";
  EXPECT_EQ(play->health, 1.25);
  // 4294967295 still fits in 32 bits without a sign, so its bits are kept and read as -1. 1e20
  // does not fit and stops at the largest value.
  EXPECT_EQ(play->songScore, -1) << "0xFFFFFFFF wraps";
  EXPECT_EQ(play->songMisses, 2147483647) << "beyond 32 bits saturates";
  EXPECT_EQ(play->ratingName, "12");
  // The result codes are read-only: a message, no change.
  gametest::traces().clear();
  EXPECT_EQ(attempt("setPropertyFromClass('GroovakLua', 'Function_Stop', 0)"), "ok");
  // The write reported no error, so reading the value back is what shows that nothing changed.
  EXPECT_EQ(eval("getPropertyFromClass('GroovakLua', 'Function_Stop')"), Value(1));
  EXPECT_EQ(gametest::countTraces("Function_Stop is read-only"), 1);
}

TEST_F(GroovakLuaObjectsTest, GroupsArraysAndClasses) {
  // Has to hold before the members are indexed directly below.
  ASSERT_EQ(play->strumLineNotes->members.size(), 8u);
  play->strumLineNotes->members[0]->set_x(77);
  play->strumLineNotes->members[1]->scale->x = 0.75;
  // Chart events are arrays inside the state's own list.
  play->eventNotes = {Value(platform::rt::Array::of({Value(10), Value(11), Value(12)})),
                      Value(platform::rt::Array::of({Value(20), Value(21)}))};
  struct Row {
    const char* code;
    Value expected;
  };
  // An index may be 1 or 1.0, but 1.5 reads nil, as does one past the end. In a list of arrays the
  // last argument is itself an index: element 1 of {10, 11, 12} is 11. Unknown groups and classes
  // read nil too.
  const std::vector<Row> rows = {
      {"getPropertyFromGroup('strumLineNotes', 0, 'x')", Value(77)},
      {"getPropertyFromGroup('strumLineNotes', 99, 'x')", Value()},
      {"getPropertyFromGroup('strumLineNotes', 1, 'scale.x')", Value(0.75)},
      {"getPropertyFromGroup('strumLineNotes', 1, 'scale.x') == getPropertyFromGroup('strumLineNotes', 1.0, 'scale.x')",
       Value(true)},
      {"getPropertyFromGroup('eventNotes', 0, 1)", Value(11)},
      {"getPropertyFromGroup('eventNotes', 1, 1.5)", Value()},
      {"getPropertyFromGroup('eventNotes', 1, 300)", Value()},
      {"getPropertyFromGroup('eventNotes', 5, 0)", Value()},
      {"getPropertyFromGroup('nothingHere', 0, 'x')", Value()},
      {"getPropertyFromClass('ClientPrefs', 'downScroll')", Value(ClientPrefs::downScroll)},
      {"getPropertyFromClass('flixel.FlxG', 'keys.pressed.SPACE')", Value(false)},
      {"getPropertyFromClass('Conductor', 'bpm')", Value(120)},
      {"getPropertyFromClass('PlayState', 'isStoryMode')", Value(false)},
      {"getPropertyFromClass('NoSuchClass', 'x')", Value()},
      {"getPropertyFromClass('flixel.util.FlxAxes', 'X')", Value()},
  };
  for (const Row& row : rows) {
    Value got = eval(row.code);
    EXPECT_TRUE(got == row.expected) << row.code << " gave " << got.toString();
  }
  // The list has two elements, so only the row that asks for number 5 leaves this message. The
  // rows with a bad inner index stay quiet.
  EXPECT_EQ(gametest::countTraces("Object #5 from group: eventNotes doesn't exist!"), 1);
  EXPECT_EQ(attempt("setPropertyFromGroup('strumLineNotes', 1, 'alpha', 0.5)"), "ok");
  EXPECT_EQ(play->strumLineNotes->members[1]->get_alpha(), 0.5);
  EXPECT_EQ(attempt("setPropertyFromGroup('strumLineNotes', 2, 'scale.y', 0.25)"), "ok");
  EXPECT_EQ(play->strumLineNotes->members[2]->scale->y, 0.25);
  EXPECT_EQ(attempt("setPropertyFromGroup('strumLineNotes', 99, 'alpha', 1)"), "ok") << "past the end: nothing";
  EXPECT_EQ(attempt("setPropertyFromGroup('eventNotes', 1, 0, 99)"), "ok");
  // The second array began with 20. Reading it from the C++ side shows that the script did not
  // write to a copy.
  EXPECT_EQ(play->eventNotes[1].asIArray()->read(0), Value(99)) << "the write reaches the state's own list";
  EXPECT_EQ(attempt("setPropertyFromGroup('eventNotes', 9, 0, 1)"), "ok") << "a missing element: silently nothing";
  EXPECT_EQ(attempt("removeFromGroup('nothingHere', 0)"), "ok");
}

TEST_F(GroovakLuaObjectsTest, RemovingNotesFromTheirGroup) {
  // Notes join the group as the song nears them. The bound of 500 frames ends the wait, and the
  // check after it fails if too few have come.
  for (int guard = 0; guard < 500 && play->notes->get_length() < 3; ++guard) game.frame();
  ASSERT_GE(play->notes->get_length(), 3);
  // The first note with a hold tail behind it.
  Ref<Note> head;
  // The kind of note is told by its fields: not a piece of a tail, and with a length above zero.
  // In this chart only the first note fits.
  for (const auto& n : play->notes->members)
    if (n && !n->isSustainNote && n->sustainLength > 0) head = n;
  ASSERT_TRUE(head);
  // The script call takes a position and not an object, so the note is looked up among the members
  // first.
  int32_t index = play->notes->members.size() > 0 ? static_cast<int32_t>(
                      std::find(play->notes->members.begin(), play->notes->members.end(), head) -
                      play->notes->members.begin()) : 0;
  const size_t before = play->notes->members.size();
  EXPECT_EQ(attempt("removeFromGroup('notes', " + std::to_string(index) + ")"), "ok");
  EXPECT_EQ(play->notes->members.size(), before - 1) << "cut out";
  // Without a third argument the note is killed as well as cut out. The reference held here keeps
  // it readable afterwards.
  EXPECT_FALSE(head->get_alive());
  // Taken before the removal, which shifts the later members and puts another note at position 0.
  Ref<Note> kept = play->notes->members[0];
  EXPECT_EQ(attempt("removeFromGroup('notes', 0, true)"), "ok");
  EXPECT_EQ(play->notes->members.size(), before - 2);
  EXPECT_TRUE(kept->get_alive()) << "dontDestroy: only cut out";
  game.seconds(1);  // the hold tail plays on without its head
  // Nothing is left to compare: getting through that second of play is the result.
  SUCCEED();
}

TEST_F(GroovakLuaObjectsTest, TheDrawingOrder) {
  auto made = tagSprite("made", 0);
  auto shown = tagSprite("shown", 0);
  play->add(shown);
  // Set by hand, because the sprite was added here directly and not through a script call.
  shown->wasAdded = true;
  const int32_t shownAt = indexIn(*play, shown);
  // The tag is known but the sprite is not among the members, so the answer is -1. An unknown name
  // also gives -1, but with a message.
  EXPECT_EQ(eval("getObjectOrder('made')"), Value(-1));
  EXPECT_EQ(eval("getObjectOrder('shown')"), Value(shownAt));
  EXPECT_EQ(eval("getObjectOrder('boyfriendGroup')"), Value(indexIn(*play, play->boyfriendGroup)));
  gametest::traces().clear();
  EXPECT_EQ(eval("getObjectOrder('nothing')"), Value(-1));
  EXPECT_EQ(gametest::countTraces("Object nothing doesn't exist!"), 1);
  EXPECT_EQ(attempt("setObjectOrder('shown', 0)"), "ok");
  EXPECT_EQ(play->members[0].get(), shown.get());
  EXPECT_EQ(std::count(play->members.begin(), play->members.end(), shown), 1) << "moved, not copied";
  // This sprite was not a member yet, so ordering it also puts it into the state. Its wasAdded
  // flag stays false, as checked below.
  EXPECT_EQ(attempt("setObjectOrder('made', 1)"), "ok");
  EXPECT_EQ(play->members[1].get(), made.get());
  EXPECT_FALSE(made->wasAdded);
  EXPECT_EQ(attempt("setObjectOrder('nothing', 0)"), "ok");
  // The traces were not cleared in between, so this counts the earlier message and one more.
  EXPECT_EQ(gametest::countTraces("Object nothing doesn't exist!"), 2);
}

TEST_F(GroovakLuaObjectsTest, DuringTheGameOverTheBaseIsTheOverlay) {
  tagSprite("mySprite", 9);
  // The local reference keeps the overlay alive while the static instance points at it.
  auto over = make<GameOverSubstate>(0, 0, 0, 0);
  GameOverSubstate::instance = over.get();
  // This flag decides which object paths start from; setting it back below returns the base to the
  // play state.
  play->isDead = true;
  EXPECT_EQ(GroovakLua::getInstance().asObject().get(), over.get());
  EXPECT_EQ(eval("getProperty('boyfriend.x')"), Value(over->boyfriend->x));
  EXPECT_EQ(eval("getProperty('mySprite.x')"), Value(9)) << "tags stay the play state's";
  play->isDead = false;
  EXPECT_EQ(GroovakLua::getInstance().asObject().get(), play.get());
  // Cleared before the local reference ends, so that the static does not keep pointing at an
  // overlay that is gone.
  GameOverSubstate::instance = static_cast<GameOverSubstate*>(nullptr);
}
