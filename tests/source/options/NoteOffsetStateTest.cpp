// The delay and combo calibration on the stepped clock, with the offset
// song mixed on the loopback device (882 samples a 20 ms step, so the
// music's time is the rendered sample count): the combo mode's keys, Shift
// steps and mouse drags, the delay mode's presses, holds and bounds, both
// resets, the modes' titles and cursor, the first "Beat Hit!" jump against
// the music's time with and without a delay, and Back to the options screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "../ScreenTestGame.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "CustomFadeTransition.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "options/NoteOffsetState.h"
#include "options/OptionsState.h"
#include "platform/app/Lib.h"
#include "platform/app/WindowEvent.h"
#include "platform/media/AudioTestSupport.h"
#include "platform/media/SoundMixer.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using options::NoteOffsetState;
using platform::rt::make;
using platform::rt::Ref;

namespace note_offset_state_test {

// At 44100 samples a second a 20 ms step is 44100 * 20 / 1000. Multiplying first keeps the integer
// division exact.
constexpr int32_t kSamplesPerStep = testing_media::kRate * testing_input::InputTestGame::kStepMs / 1000;  // 882
// Beat 2 at 128 bpm: the first beat reaction that jumps.
constexpr double kFirstJumpMs = 2 * 60000.0 / 128;

// Sound and game time move together in step(), and the other helpers go through it, so the music's
// position and the clock cannot drift apart. Timing checks may therefore compare against exact
// steps.
class NoteOffsetStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time source captures this fixture, so TearDown must put the old one back before the
    // fixture is destroyed.
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now; });
    Paths::currentModDirectory = "";
    PlayerSettings::reset();
    PlayerSettings::init();
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
  }
  void TearDown() override {
    PlayerSettings::reset();
    platform::app::Lib::setTimeSource(oldTimer);
  }
  // One engine step: the mixer's refill, 20 ms of sound, then the update.
  void step() {
    // The order counts: the refill comes before the render so there is sound to take, and the
    // update comes last so it sees the music and the clock at the step's end.
    platform::media::SoundMixer::poll();
    sound.render(kSamplesPerStep);
    game.now += testing_input::InputTestGame::kStepMs;
    game.game->step();
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) step();
  }
  void key(bool down, int32_t code) {
    // A letter key also needs its character, counted from A: D is three further on and gives 'd'.
    // Other keys send 0.
    game.key(down, code, code >= FlxKey::A && code <= FlxKey::Z ? code - FlxKey::A + 'a' : 0);
  }
  // Down and up fall in separate steps, so an update sees the key just pressed and a later one
  // sees it released. A press thus stays shorter than a hold, which would move the delay further
  // than 1 ms.
  void press(int32_t code) {
    key(true, code);
    step();
    key(false, code);
    step();
  }
  void mouse(platform::app::WindowEventType type, double x, double y) {
    game.window(type, x, y);
    step();
  }
  Ref<NoteOffsetState> open() {
    // Without the old screen's fade-out a single step completes the switch. The cast gives null if
    // another screen is showing.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(make<NoteOffsetState>());
    step();
    return FlxG::get_state().cast<NoteOffsetState>();
  }
  static std::string line(NoteOffsetState& s, size_t i) { return s.dumbTexts->members[i]->get_text(); }
  // The digit each sample number shows.
  static std::vector<int32_t> digits(NoteOffsetState& s) {
    // A digit is told by its graphic, which relies on Paths::image returning the same object for
    // the same name. A number showing none of the ten images adds nothing, so the caller's check
    // for three digits notices it.
    std::vector<int32_t> shown;
    for (const auto& number : s.comboNums->group->members)
      for (int32_t d = 0; d <= 9; ++d)
        if (number->get_graphic().get() == Paths::image("num" + std::to_string(d)).get()) shown.push_back(d);
    return shown;
  }

  // The members are built in this order and destroyed in reverse, so the game starts with content,
  // settings and sound in place and is gone before they are.
  gametest::ContentFolder content;
  gametest::SettingsSlots slots;
  testing_media::Loopback sound;
  screentest::ScreenTestGame game;
  gametest::TraceCapture traces;
  platform::app::Lib::TimeSource oldTimer;
};

// comboOffset holds the rating's x and y, then the digits' x and y. The arrow keys move the first
// pair and W, A, S and D the second.
TEST_F(NoteOffsetStateTest, ComboKeysMoveByOneOrByTenWithShiftAndTheLinesFollow) {
  auto s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->onComboMenu);
  EXPECT_EQ(line(*s, 0), "Rating Offset:");
  EXPECT_EQ(line(*s, 1), "[0, 0]");
  EXPECT_EQ(line(*s, 2), "Numbers Offset:");
  EXPECT_EQ(line(*s, 3), "[0, 0]");
  const double x0 = s->rating->x, y0 = s->rating->y;
  EXPECT_DOUBLE_EQ(x0, FlxG::width * 0.35 - 40);

  key(true, FlxKey::SHIFT);
  press(FlxKey::RIGHT);
  // Shift is released and a step run before the next key; still held, it would make Up move by ten
  // as well.
  key(false, FlxKey::SHIFT);
  step();
  EXPECT_EQ(line(*s, 1), "[10, 0]");
  EXPECT_DOUBLE_EQ(s->rating->x, x0 + 10);
  press(FlxKey::UP);
  EXPECT_EQ(line(*s, 1), "[10, 1]");
  EXPECT_DOUBLE_EQ(s->rating->y, y0 - 1) << "upwards is positive";

  const double nx = s->comboNums->x, ny = s->comboNums->y;
  struct Move {
    int32_t key;
    const char* text;
  };
  for (const Move& m : {Move{FlxKey::D, "[1, 0]"}, Move{FlxKey::W, "[1, 1]"}, Move{FlxKey::A, "[0, 1]"},
                        Move{FlxKey::S, "[0, 0]"}, Move{FlxKey::S, "[0, -1]"}}) {
    press(m.key);
    EXPECT_EQ(line(*s, 3), m.text) << m.key;
  }
  // D and A cancel out, so x is back where it began. W once and S twice leave the offset at -1,
  // which is one pixel lower on the screen.
  EXPECT_DOUBLE_EQ(s->comboNums->x, nx);
  EXPECT_DOUBLE_EQ(s->comboNums->y, ny + 1);
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{10, 1, 0, -1}));
  EXPECT_EQ(line(*s, 1), "[10, 1]") << "the numbers' keys leave the rating";
}

// holdingObjectType has three answers: empty for no drag, true for the digits and false for the
// rating. The tests ask has_value() first, because false alone does not mean that nothing is held.
TEST_F(NoteOffsetStateTest, DraggingTheDigitsOrTheRatingSetsTheirOffsetsAndAMissDragsNothing) {
  auto s = open();
  using T = platform::app::WindowEventType;
  const double gx = s->comboNums->x + 10, gy = s->comboNums->y + 10;
  // The pointer is moved in a step of its own before the button goes down, so the press already
  // finds it over the digits.
  mouse(T::MouseMove, gx, gy);
  mouse(T::MouseDown, gx, gy);
  ASSERT_TRUE(s->holdingObjectType.has_value());
  EXPECT_TRUE(*s->holdingObjectType) << "the digits";
  // Moving 30 to the right and 20 down stores 30 and -20, since the stored y grows upwards while
  // the screen's y grows downwards.
  mouse(T::MouseMove, gx + 30, gy + 20);
  mouse(T::MouseUp, gx + 30, gy + 20);
  EXPECT_FALSE(s->holdingObjectType.has_value());
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{0, 0, 30, -20}));
  EXPECT_EQ(line(*s, 3), "[30, -20]");

  const double rx = s->rating->x + 5, ry = s->rating->y + 5;
  mouse(T::MouseMove, rx, ry);
  mouse(T::MouseDown, rx, ry);
  ASSERT_TRUE(s->holdingObjectType.has_value());
  EXPECT_FALSE(*s->holdingObjectType) << "the rating";
  mouse(T::MouseMove, rx - 12, ry - 7);
  mouse(T::MouseUp, rx - 12, ry - 7);
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{-12, 7, 30, -20}));

  // This point lies away from both objects, so the press picks up nothing and the move that
  // follows has nothing to drag.
  mouse(T::MouseMove, 5, 700);
  mouse(T::MouseDown, 5, 700);
  EXPECT_FALSE(s->holdingObjectType.has_value());
  mouse(T::MouseMove, 100, 600);
  mouse(T::MouseUp, 100, 600);
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{-12, 7, 30, -20})) << "a miss drags nothing";
}

// The same key resets different settings in the two modes. The combo values are set again after
// the switch, so a reset in delay mode that touched them would show.
TEST_F(NoteOffsetStateTest, ResetClearsOnlyTheCurrentModesValues) {
  ClientPrefs::comboOffset = {4, 5, 6, 7};
  ClientPrefs::noteOffset = 120;
  auto s = open();
  press(FlxKey::R);
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(ClientPrefs::noteOffset, 120);
  press(FlxKey::ENTER);
  ASSERT_FALSE(s->onComboMenu);
  ClientPrefs::comboOffset = {1, 2, 3, 4};
  press(FlxKey::R);
  EXPECT_EQ(ClientPrefs::noteOffset, 0);
  EXPECT_DOUBLE_EQ(s->barPercent, 0);
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{1, 2, 3, 4}));
}

// A list with fewer than four entries reads as zeros past its end. Moving the digits up writes the
// fourth entry, so the list first grows, filled with zeros, to 3, 0, 0, 1.
TEST_F(NoteOffsetStateTest, AShortStoredComboOffsetReadsZerosAndGrowsWhenWritten) {
  ClientPrefs::comboOffset = {3};
  auto s = open();
  EXPECT_EQ(line(*s, 1), "[3, 0]");
  EXPECT_EQ(line(*s, 3), "[0, 0]");
  press(FlxKey::W);
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{3, 0, 0, 1}));
}

TEST_F(NoteOffsetStateTest, EveryVisitDrawsItsOwnThreeDigits) {
  std::vector<std::vector<int32_t>> seen;
  for (int32_t seed : {11, 12, 13}) {
    // Fixed seeds make the drawn digits the same in every run. Two visits may still draw alike by
    // chance, so the test fails only if the three of them match.
    FlxG::random->set_initialSeed(seed);
    auto s = open();
    const auto shown = digits(*s);
    ASSERT_EQ(shown.size(), 3u);
    // The digits stand 43 pixels apart: at 0, 43 and 86 from the group's left edge.
    for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(s->comboNums->group->members[k]->x - s->comboNums->x, 43.0 * k);
    seen.push_back(shown);
  }
  EXPECT_FALSE(seen[0] == seen[1] && seen[1] == seen[2]);
}

// The step is taken first and the result is then held within 0 to 500. A stored 650 goes to 649
// and ends at 500; a stored -30 goes to -29 and ends at 0.
TEST_F(NoteOffsetStateTest, DelayPressesMoveOneMillisecondWithinTheRange) {
  struct Case {
    int32_t stored, key, after;
  };
  for (const Case& c : {Case{0, FlxKey::LEFT, 0}, Case{500, FlxKey::RIGHT, 500}, Case{100, FlxKey::RIGHT, 101},
                        Case{100, FlxKey::LEFT, 99}, Case{650, FlxKey::LEFT, 500}, Case{-30, FlxKey::RIGHT, 0}}) {
    ClientPrefs::noteOffset = c.stored;
    auto s = open();
    press(FlxKey::ENTER);
    ASSERT_FALSE(s->onComboMenu);
    // Before a key is pressed the line shows the stored number as it is, even outside the range;
    // the setting is brought into range by the first press.
    EXPECT_EQ(s->timeTxt->get_text(), "Current offset: " + std::to_string(c.stored) + " ms");
    EXPECT_GE(s->timeBar->get_value(), 0) << "the bar shows a stored value outside clamped";
    EXPECT_LE(s->timeBar->get_value(), 500);
    press(c.key);
    EXPECT_EQ(ClientPrefs::noteOffset, c.after) << c.stored;
    EXPECT_EQ(s->timeTxt->get_text(), "Current offset: " + std::to_string(c.after) + " ms");
  }
}

// A hundred steps of 20 ms make the two seconds. barPercent keeps the fraction while the key is
// held, and the setting is that value rounded to the nearest whole millisecond.
TEST_F(NoteOffsetStateTest, HoldingRightForTwoSecondsFromOneHundredEndsNearTwoFiftyOne) {
  ClientPrefs::noteOffset = 100;
  auto s = open();
  press(FlxKey::ENTER);
  key(true, FlxKey::RIGHT);
  steps(100);
  key(false, FlxKey::RIGHT);
  step();
  EXPECT_NEAR(s->barPercent, 251, 2);
  EXPECT_EQ(s->holdTime, 0);
  EXPECT_EQ(ClientPrefs::noteOffset, static_cast<int32_t>(std::floor(s->barPercent + 0.5)));

  // 10.6 tells the two roundings apart: the nearest is 11, rounding down gives 10. A value such as
  // 10.4 would give 10 both ways and prove nothing.
  s->barPercent = 10.6;
  s->updateNoteDelay();
  EXPECT_EQ(ClientPrefs::noteOffset, 11) << "the setting stores the nearest";
  EXPECT_EQ(s->timeTxt->get_text(), "Current offset: 10 ms") << "the line shows it rounded down";
}

TEST_F(NoteOffsetStateTest, AcceptSwitchesModesTheirObjectsTitlesAndTheCursor) {
  auto s = open();
  // The third pass checks that going back to the combo mode restores what the delay mode hid, and
  // hides the delay objects again.
  for (bool combo : {true, false, true}) {
    EXPECT_EQ(s->onComboMenu, combo);
    EXPECT_EQ(s->changeModeText->get_text(), combo ? "< COMBO OFFSET (PRESS ACCEPT TO SWITCH) >"
                                                   : "< NOTE/BEAT DELAY (PRESS ACCEPT TO SWITCH) >");
    EXPECT_EQ(FlxG::mouse->get_visible(), combo);
    EXPECT_EQ(s->rating->get_visible(), combo);
    EXPECT_EQ(s->comboNums->get_visible(), combo);
    EXPECT_EQ(s->dumbTexts->get_visible(), combo);
    EXPECT_EQ(s->timeBar->get_visible(), !combo);
    EXPECT_EQ(s->timeTxt->get_visible(), !combo);
    EXPECT_EQ(s->beatText->get_visible(), !combo);
    press(FlxKey::ENTER);
  }
}

// Beat 2 falls at 2 * 60000 / 128 = 937.5 ms of music, and a delay moves the reaction later by its
// own length, so with 40 the jump is due at 977.5 ms.
TEST_F(NoteOffsetStateTest, TheFirstJumpComesOnTheFirstFrameAtOrAfterItsMusicTimePlusTheDelay) {
  for (int32_t delay : {0, 40, 250}) {
    SCOPED_TRACE(delay);
    ClientPrefs::noteOffset = delay;
    auto s = open();
    auto music = FlxG::sound->music;
    ASSERT_TRUE(music);
    EXPECT_EQ(music->get_sound(), Paths::music("offsetSong"));
    EXPECT_DOUBLE_EQ(Conductor::bpm, 128);
    double before = Conductor::songPosition, at = before;
    // beatTween is null until the first jump and so marks it. The limit of 200 steps is 4 seconds,
    // well past the latest case at 1187.5 ms, so a jump that never comes ends the loop instead of
    // hanging the test.
    for (int i = 0; i < 200 && !s->beatTween; ++i) {
      before = Conductor::songPosition;
      step();
      at = Conductor::songPosition;
    }
    ASSERT_TRUE(s->beatTween) << "jumped";
    EXPECT_EQ(s->lastBeatHit, 2);
    // The positions before and after the last step must lie on either side of the due time, which
    // shows that the jump came neither a frame early nor a frame late.
    EXPECT_LT(before, kFirstJumpMs + delay);
    EXPECT_GE(at, kFirstJumpMs + delay);
    // Placed at 320 and already moved once by its upward speed.
    EXPECT_NEAR(s->beatText->y, 320 - 150 * 0.02, 0.1);
    EXPECT_DOUBLE_EQ(s->camGame->get_zoom(), 1.15);
    const double y = s->beatText->y;
    step();
    EXPECT_LT(s->beatText->alpha, 1) << "fading";
    EXPECT_LT(s->beatText->y, y) << "rising";
  }
}

// Every fourth beat jumps again with the same two tweens started over.
TEST_F(NoteOffsetStateTest, LaterJumpsStartTheKeptTweensAgain) {
  ClientPrefs::noteOffset = 0;
  auto s = open();
  for (int i = 0; i < 200 && !s->beatTween; ++i) step();
  ASSERT_TRUE(s->beatTween);
  // The plain pointers are kept for comparison alone; equal addresses after the second jump show
  // that the same tween objects were started over.
  const auto* beat = s->beatTween.get();
  const auto* zoom = s->zoomTween.get();
  // Beat 6 is due at 6 * 468.75 = 2812.5 ms, about 141 steps from the start, so the limit of 400
  // leaves ample room.
  for (int i = 0; i < 400 && s->lastBeatHit < 6; ++i) step();
  ASSERT_EQ(s->lastBeatHit, 6);
  EXPECT_EQ(s->beatTween.get(), beat);
  EXPECT_EQ(s->zoomTween.get(), zoom);
  // The zoom has been easing down since beat 2, so being exactly 1.15 here means that this beat
  // has just set it again.
  EXPECT_DOUBLE_EQ(s->camGame->get_zoom(), 1.15) << "the second jump";
  step();
  EXPECT_LT(s->camGame->get_zoom(), 1.15) << "easing back again";
  EXPECT_LT(s->beatText->alpha, 1);
}

TEST_F(NoteOffsetStateTest, BackFadesOnTheTopCameraToTheOptionsWithTheMenuMusic) {
  auto s = open();
  press(FlxKey::ENTER);
  // One press in delay mode changes the setting from 0 to 1, which gives the save something to
  // show at the end.
  press(FlxKey::RIGHT);
  press(FlxKey::ESCAPE);
  // With persistentUpdate off, the screen below no longer updates while the fade runs as its
  // substate.
  EXPECT_FALSE(s->persistentUpdate);
  auto fade = s->get_subState().cast<CustomFadeTransition>();
  ASSERT_TRUE(fade) << "the fade-out runs over the screen";
  for (const auto& part : {fade->transBlack, fade->transGradient}) {
    ASSERT_TRUE(part && part->get_cameras());
    ASSERT_EQ(part->get_cameras()->items.size(), 1u);
    EXPECT_EQ(part->get_cameras()->items[0].get(), s->camOther.get()) << "on the top camera";
  }
  EXPECT_FALSE(FlxG::mouse->get_visible());
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->get_sound(), Paths::music("freakyMenu"));
  // Two seconds are enough for the fade to finish and the options screen to take over.
  steps(100);
  ASSERT_TRUE(FlxG::get_state().cast<options::OptionsState>());
  // Reads the save slot and not the static, so the value must really have been written.
  EXPECT_EQ(slots.data()->get("noteOffset").asInt(), 1) << "the options screen saved the settings";
}

}  // namespace note_offset_state_test
