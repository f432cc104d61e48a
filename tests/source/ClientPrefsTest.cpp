// Settings: defaults, loading with conversion and shape checks, saving the
// listed fields and the bindings, the key tables, and reflection by name.
#include <gtest/gtest.h>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "GameTestSupport.h"
#include "TitleState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using gametest::SettingsSlots;
using gametest::traces;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The cases put values into the settings slots, run ClientPrefs' load or save, and compare its
// static fields, the slots and the captured traces. Those fields, the achievements and the frame
// rates are shared by the whole program, so SetUp and TearDown put them back around every case.
// Loading copies from the slots into the fields and passes on the frame rate and stored key
// bindings; saving goes the other way. The achievements travel in the same slot, but their saving
// depends on whether they have been loaded first.
class ClientPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientPrefs::restoreDefaults();
    Achievements::reset();
    // Remembered so that TearDown can give back the rates that were in force before the case.
    savedUpdate = FlxG::get_updateFramerate();
    savedDraw = FlxG::get_drawFramerate();
    FlxG::set_drawFramerate(60);
    FlxG::set_updateFramerate(60);
  }
  void TearDown() override {
    ClientPrefs::restoreDefaults();
    Achievements::reset();
    FlxG::set_drawFramerate(savedDraw);
    FlxG::set_updateFramerate(savedUpdate);
  }
  static std::vector<int32_t> ints(const Value& v) { return platform::rt::fromValue<std::vector<int32_t>>(v); }

  SettingsSlots slots;
  gametest::TraceCapture capture;
  int32_t savedUpdate = 0, savedDraw = 0;
};

}  // namespace

TEST_F(ClientPrefsTest, FirstRunKeepsTheDefaultsAndTheFirstSaveWritesEveryListedField) {
  // A marker that no default binding list here would produce; it survives only if loading leaves
  // the controls alone.
  TitleState::muteKeys = {99};
  ClientPrefs::loadPrefs();
  EXPECT_EQ(TitleState::muteKeys, std::vector<int32_t>{99}) << "no stored bindings: controls are not reloaded";
  EXPECT_EQ(ClientPrefs::framerate, 60);
  EXPECT_EQ(ClientPrefs::timeBarType, "Time Left");
  EXPECT_EQ(ClientPrefs::screenScaleMode, "Letterbox");
  EXPECT_EQ(ClientPrefs::arrowHSV, (std::vector<std::vector<int32_t>>(4, {0, 0, 0})));
  EXPECT_TRUE(traces().empty());

  ClientPrefs::saveSettings();
  // The slot's keys are compared with the list of saved fields as a whole, so a field that is
  // saved but not listed, or listed but not saved, fails here.
  EXPECT_EQ(SettingsSlots::data()->keys(), ClientPrefs::savedFieldNames());
  EXPECT_EQ(ClientPrefs::savedFieldNames().size(), 30u);
  // The kind is stored along with the value: a whole-number setting must not turn into a real on
  // its way to the slot, nor the other way round.
  EXPECT_TRUE(SettingsSlots::data()->get("framerate").isInt());
  EXPECT_TRUE(SettingsSlots::data()->get("safeFrames").isFloat());
  EXPECT_TRUE(SettingsSlots::data()->get("gameplaySettings").asRecord()->isMap);
  // Key bindings go to a slot of their own, not in among the settings.
  Ref<Record> controls = SettingsSlots::controlsData()->get("customControls").asRecord();
  ASSERT_TRUE(controls);
  EXPECT_EQ(controls->keys(), ClientPrefs::keyBinds->keys());
  // The -1 marks an unbound second key, and it is saved too, so the pair keeps its length.
  EXPECT_EQ(ints(controls->get("reset")), (std::vector<int32_t>{FlxKey::R, -1}));
}

TEST_F(ClientPrefsTest, StoredValuesAreConvertedToTheSettingsKinds) {
  auto data = SettingsSlots::data();
  data->set("framerate", Value(59.9));
  data->set("downScroll", Value(true));
  data->set("noteOffset", Value(-12));
  data->set("healthBarAlpha", Value(1));
  data->set("timeBarType", Value(5));
  data->set("screenRes", Value("1280 x 960"));
  data->set("ghostTapping", Value());  // null: absent
  // A stored modifier map is merged, not swapped in: "botplay" is overwritten, the unknown
  // "newmod" is added, and a modifier not named here, such as "scrolltype", keeps its default.
  auto modifiers = Record::newMap();
  modifiers->set("botplay", Value(true));
  modifiers->set("newmod", Value("x"));
  data->set("gameplaySettings", Value(modifiers));
  data->set("imagesPersist", Value(true));
  ClientPrefs::loadPrefs();

  EXPECT_EQ(ClientPrefs::framerate, 59) << "a real truncates";
  // Loading also hands the rate to the engine, in the truncated form, so the setting and both
  // engine rates agree.
  EXPECT_EQ(FlxG::get_updateFramerate(), 59);
  EXPECT_EQ(FlxG::get_drawFramerate(), 59);
  EXPECT_TRUE(ClientPrefs::downScroll);
  EXPECT_EQ(ClientPrefs::noteOffset, -12);
  EXPECT_DOUBLE_EQ(ClientPrefs::healthBarAlpha, 1.0);
  EXPECT_EQ(ClientPrefs::timeBarType, "5") << "a text setting takes the text form";
  EXPECT_TRUE(ClientPrefs::ghostTapping);
  EXPECT_FALSE(ClientPrefs::imagesPersist) << "written, never read back";
  // Computed from the stored text "1280 x 960" each time it is asked for.
  EXPECT_EQ(ClientPrefs::getResolution(), (std::vector<int32_t>{1280, 960}));
  auto settings = ClientPrefs::gameplaySettings;
  EXPECT_EQ(settings->size(), 10);
  EXPECT_TRUE(settings->get("botplay").asBool());
  EXPECT_EQ(settings->get("scrolltype").asString(), "multiplicative");
  EXPECT_EQ(settings->get("newmod").asString(), "x");
  EXPECT_EQ(settings->keys().front(), "scrollspeed") << "defaults keep their order";
}

TEST_F(ClientPrefsTest, FrameRatesApplyInBothOrders) {
  // From 60, the first rate raises both engine rates and the second lowers them. The two are set
  // one after the other, so for a moment they differ, and both must still end at the requested
  // rate.
  for (int32_t rate : {120, 30}) {
    // Back to 60 for each round; otherwise the second would start from 120.
    FlxG::set_drawFramerate(60);
    FlxG::set_updateFramerate(60);
    SettingsSlots::data()->set("framerate", Value(rate));
    ClientPrefs::loadPrefs();
    EXPECT_EQ(FlxG::get_updateFramerate(), rate);
    EXPECT_EQ(FlxG::get_drawFramerate(), rate);
  }
}

// Values song play would divide by or index are checked on the way in.
TEST_F(ClientPrefsTest, UnusableStoredShapesKeepTheSettings) {
  struct Case {
    const char* field;
    Value value;
  };
  auto row = [](std::initializer_list<Value> v) { return Value(Array::of(v)); };
  // The frame rates are out of range, the arrow lists miss a lane or one of a lane's three
  // numbers, and the combo offsets have fewer than four entries or are no list. None of them may
  // replace the default.
  const Case cases[] = {
      {"framerate", Value(0)},
      {"framerate", Value(-30)},
      {"framerate", Value(100000)},
      {"arrowHSV", row({row({1, 2, 3}), row({1, 2, 3}), row({1, 2, 3})})},
      {"arrowHSV", row({row({1, 2, 3}), row({1, 2}), row({1, 2, 3}), row({1, 2, 3})})},
      {"arrowHSV", Value("not a list")},
      {"comboOffset", row({1, 2, 3})},
      {"comboOffset", Value(7)},
  };
  for (const Case& c : cases) {
    ClientPrefs::restoreDefaults();
    traces().clear();
    // Only the field under test is stored, which is what makes the count of exactly one trace
    // below meaningful.
    SettingsSlots::data()->clear();
    SettingsSlots::data()->set(c.field, c.value);
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::framerate, 60) << c.field << " " << c.value.toString();
    EXPECT_EQ(ClientPrefs::arrowHSV.size(), 4u) << c.value.toString();
    for (auto& lane : ClientPrefs::arrowHSV) EXPECT_EQ(lane.size(), 3u);
    EXPECT_EQ(ClientPrefs::comboOffset.size(), 4u) << c.value.toString();
    EXPECT_EQ(traces().size(), 1u) << "each is traced: " << c.value.toString();
  }
  SettingsSlots::data()->clear();
  // Four lanes of three numbers are accepted, and reals are truncated: 9.9 becomes 9.
  SettingsSlots::data()->set("arrowHSV", row({row({1, 2, 3}), row({4, 5, 6}), row({7, 8, 9.9}), row({0, 0, 0})}));
  // Four is the least number of combo offsets, not the exact one: a fifth is kept, not cut off.
  SettingsSlots::data()->set("comboOffset", row({1, 2, 3, 4, 5}));
  ClientPrefs::loadPrefs();
  EXPECT_EQ(ClientPrefs::arrowHSV[2], (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(ClientPrefsTest, ResolutionsAndModifiers) {
  // A part that cannot be read as a number counts as 0, so "800 x" gives 800 by 0. "FULLSCREEN"
  // has a fixed size of its own.
  const std::pair<const char*, std::vector<int32_t>> cases[] = {
      {"1280 x 960", {1280, 960}}, {"FULLSCREEN", {1280, 720}}, {"garbage", {0, 0}},
      {"800 x", {800, 0}},         {"", {0, 0}},
  };
  for (auto& [res, size] : cases) {
    ClientPrefs::screenRes = res;
    EXPECT_EQ(ClientPrefs::getResolution(), size) << res;
  }
  // The modifier exists, so the fallback 2 is ignored, and the result keeps the setting's real
  // kind although the fallback is a whole number.
  EXPECT_TRUE(ClientPrefs::getGameplaySetting("songspeed", Value(2)).isFloat());
  EXPECT_DOUBLE_EQ(ClientPrefs::getGameplaySetting("songspeed", Value(2)).asFloat(), 1.0);
  // For an unknown modifier the fallback comes back as it was passed in.
  EXPECT_EQ(ClientPrefs::getGameplaySetting("missing", Value(2)).asInt(), 2);

  ClientPrefs::screenRes = "1280 x 720";
  ClientPrefs::resizeScreen();
  EXPECT_EQ(ClientPrefs::screenRes, "1280 x 720") << "no stored field: unchanged";
  SettingsSlots::data()->set("screenRes", Value("FULLSCREEN"));
  // The value comes from the stored field, not from the one in memory, which still says "1280 x
  // 720" at this point.
  ClientPrefs::resizeScreen();
  EXPECT_EQ(ClientPrefs::screenRes, "FULLSCREEN");
}

TEST_F(ClientPrefsTest, KeyTablesAndCopies) {
  EXPECT_EQ(ClientPrefs::keyBinds->size(), 17);
  EXPECT_EQ(ClientPrefs::keyBinds->keys().front(), "note_left");
  EXPECT_EQ(ClientPrefs::keysOf("accept"), (std::vector<int32_t>{FlxKey::SPACE, FlxKey::ENTER}));
  EXPECT_EQ(ClientPrefs::defaultKeys->size(), 0) << "empty until loadDefaultKeys";
  ClientPrefs::loadDefaultKeys();
  // Writes into the list itself instead of replacing the entry. If the two tables shared their
  // lists, the default binding would change along with it.
  ClientPrefs::keyBinds->get("note_left").asIArray()->write(0, Value(FlxKey::Q));
  EXPECT_EQ(ints(ClientPrefs::defaultKeys->get("note_left")), (std::vector<int32_t>{FlxKey::A, FlxKey::LEFT}))
      << "an edit in place leaves the copy";

  // Unbound keys, marked -1, are dropped wherever they stand and the rest keep their order, so
  // {65, -1, -1, 66} gives {65, 66}. Two unbound keys give an empty list.
  const std::pair<std::vector<int32_t>, std::vector<int32_t>> copies[] = {
      {{-1, 65}, {65}}, {{-1, -1}, {}}, {{37, 65}, {37, 65}}, {{65, -1, -1, 66}, {65, 66}}};
  for (auto& [in, out] : copies) EXPECT_EQ(ClientPrefs::copyKey(in), out);
}

TEST_F(ClientPrefsTest, StoredBindingsReplaceTheirEntriesAndReloadTheControls) {
  auto stored = Record::newMap();
  stored->set("volume_mute", Value(Array::of({Value(FlxKey::M), Value(-1)})));
  // Key codes are truncated like other whole numbers, so 2.7 is read as 2.
  stored->set("note_left", Value(Array::of({Value(FlxKey::J), Value(2.7)})));
  stored->set("accept", Value("broken"));
  SettingsSlots::controlsData()->set("customControls", Value(stored));
  ClientPrefs::loadPrefs();
  EXPECT_EQ(ClientPrefs::keysOf("note_left"), (std::vector<int32_t>{FlxKey::J, 2}));
  EXPECT_EQ(ClientPrefs::keysOf("accept"), (std::vector<int32_t>{FlxKey::SPACE, FlxKey::ENTER}))
      << "an entry that is no list keeps its keys";
  EXPECT_EQ(ClientPrefs::keysOf("note_down"), (std::vector<int32_t>{FlxKey::S, FlxKey::DOWN}));
  // The stored pair was M and -1; the unbound key is gone from the title screen's list, which
  // shows that the reload copies the keys instead of passing on the raw pair.
  EXPECT_EQ(TitleState::muteKeys, std::vector<int32_t>{FlxKey::M});
  // No volume-up keys were stored, so these come from the bindings already in memory.
  EXPECT_EQ(TitleState::volumeUpKeys, (std::vector<int32_t>{FlxKey::NUMPADPLUS, FlxKey::PLUS}));
}

// The flashing-lights warning saves before the menus read the achievements.
TEST_F(ClientPrefsTest, SavingBeforeTheAchievementsAreReadKeepsTheStoredOnes) {
  auto unlocked = Record::newMap();
  unlocked->set("friday_night_play", Value(true));
  SettingsSlots::data()->set("achievementsMap", Value(unlocked));
  SettingsSlots::data()->set("henchmenDeath", Value(7));
  // Unlocked in memory while the stored map has not been read yet. The save must join the two
  // maps, or one of the unlocks would be lost.
  Achievements::achievementsMap->set("new_one", Value(true));
  ClientPrefs::saveSettings();
  Ref<Record> saved = SettingsSlots::data()->get("achievementsMap").asRecord();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->get("friday_night_play").asBool());
  EXPECT_TRUE(saved->get("new_one").asBool());
  // The counter in memory is still 0 and must not overwrite the stored 7.
  EXPECT_EQ(SettingsSlots::data()->get("henchmenDeath").asInt(), 7);

  Achievements::reset();
  // From here on the achievements count as read, which changes what the next save does with an
  // empty map.
  Achievements::loadAchievements();
  EXPECT_TRUE(Achievements::achievementsMap->get("friday_night_play").asBool());
  EXPECT_EQ(Achievements::henchmenDeath, 7);
  Achievements::achievementsMap = Record::newMap();
  Achievements::henchmenDeath = 0;
  // The same call as before, but after loading: the empty map and the 0 now replace what was
  // stored, so progress can be cleared on purpose.
  ClientPrefs::saveSettings();
  EXPECT_EQ(SettingsSlots::data()->get("achievementsMap").asRecord()->size(), 0) << "once read, memory is the truth";
  EXPECT_EQ(SettingsSlots::data()->get("henchmenDeath").asInt(), 0);
}

TEST_F(ClientPrefsTest, AchievementsLoadTheirThreeFields) {
  auto unlocked = Record::newMap();
  unlocked->set("a", Value(true));
  unlocked->set("b", Value(false));
  SettingsSlots::data()->set("achievementsMap", Value(unlocked));
  // Names in this list count as unlocked whatever the map says: "b" is false there and ends up
  // true, and "c" is added although the map lacks it.
  SettingsSlots::data()->set("achievementsUnlocked", Value(Array::of({Value("b"), Value("c"), Value(3)})));
  SettingsSlots::data()->set("henchmenDeath", Value(4));
  // Already above 0, so the stored 4 is not taken.
  Achievements::henchmenDeath = 2;
  Achievements::loadAchievements();
  EXPECT_TRUE(Achievements::achievementsMap->get("a").asBool());
  EXPECT_TRUE(Achievements::achievementsMap->get("b").asBool());
  EXPECT_TRUE(Achievements::achievementsMap->get("c").asBool());
  EXPECT_EQ(Achievements::henchmenDeath, 2) << "the counter is read only while it is 0";
  EXPECT_TRUE(Achievements::get_loaded());
}

TEST_F(ClientPrefsTest, SettingsAreReachableByName) {
  const platform::rt::ClassInfo* info = platform::rt::ClassRegistry::find("ClientPrefs");
  ASSERT_TRUE(info);
  using platform::rt::Reflection;
  // Writes to the static field itself, so C++ code sees the change at once.
  Reflection::setStaticPath(*info, "downScroll", Value(true));
  EXPECT_TRUE(ClientPrefs::downScroll);
  Reflection::setStaticPath(*info, "framerate", Value(144));
  EXPECT_EQ(ClientPrefs::framerate, 144);
  Value combo = Reflection::getStaticPath(*info, "comboOffset");
  ASSERT_TRUE(combo.asIArray());
  // Writing into the list that was read changes the setting directly; nothing has to be assigned
  // back.
  combo.asIArray()->write(2, Value(9));
  EXPECT_EQ(ClientPrefs::comboOffset[2], 9) << "the list reads by name as a live list";
  // The map behaves the same way: the entry set here is what getGameplaySetting finds afterwards.
  Reflection::getStaticPath(*info, "gameplaySettings").asRecord()->set("botplay", Value(true));
  EXPECT_TRUE(ClientPrefs::getGameplaySetting("botplay", Value(false)).asBool());
  Value arrow = Reflection::getStaticPath(*info, "arrowHSV");
  ASSERT_TRUE(arrow.asIArray());
  EXPECT_EQ(arrow.asIArray()->get_length(), 4);
  for (const char* name : {"loadPrefs", "resizeScreen", "saveSettings", "reloadControls", "getGameplaySetting"})
    EXPECT_TRUE(Reflection::getStaticPath(*info, name).isCallable()) << name;
  // Runs the real method through its name. The slot holds no frame rate, so the 144 set above
  // stays instead of going back to a default.
  Reflection::getStaticPath(*info, "loadPrefs").asCallable()();
  EXPECT_EQ(ClientPrefs::framerate, 144) << "an empty slot changes nothing";
}
