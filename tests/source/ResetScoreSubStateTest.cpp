// The score reset question: its size rule, the fade-in, the choices'
// highlighting and icon face, and what accept and back change in song
// mode and week mode.
#include <gtest/gtest.h>

#include "CoolUtil.h"
#include "Highscore.h"
#include "MenuTestSupport.h"
#include "ResetScoreSubState.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A screen of nothing to open the dialog over.
class HostScreen : public MusicBeatState {};

class ResetScoreSubStateTest : public menutest::MenuTest {
 protected:
  // Runs one frame after the request, so the dialog is in place on the host before a test presses
  // a key.
  Ref<ResetScoreSubState> openOver(Ref<ResetScoreSubState> dialog) {
    host = show(make<HostScreen>());
    host->openSubState(dialog);
    game.frame();
    return dialog;
  }
  Ref<HostScreen> host;
};

}  // namespace

TEST_F(ResetScoreSubStateTest, LinesOver18CharactersAreDrawnAt80Percent) {
  struct Case {
    const char* song;
    double size;
  };
  // " (Normal)?" is 10 characters.
  for (const Case& c : std::vector<Case>{{"Eightchr", 1}, {"Ninechars", 0.8}, {"", 1}}) {
    // Difficulty 1 adds " (Normal)?", so the three names give lines of 18, 19 and 10 characters:
    // 18 still keeps the full size, 19 is the first to shrink, and an empty name is accepted.
    auto dialog = make<ResetScoreSubState>(c.song, 1, "dad");
    EXPECT_EQ(dialog->subjectLine(), std::string(c.song) + " (Normal)?");
    EXPECT_EQ(dialog->alphabetArray[1]->textSize, c.size) << c.song;
    auto plain = make<HealthIcon>(std::string("dad"));
    // The icon shrinks with its line and its width is cut to whole pixels: at 0.8 a plain width of
    // 151 would become 120, not 120.8.
    EXPECT_EQ(dialog->icon->get_width(), std::trunc(plain->get_width() * c.size)) << c.song;
  }
}

TEST_F(ResetScoreSubStateTest, TheBackdropReaches60PercentAt400MsAndTheLinesFadeIn) {
  auto dialog = make<ResetScoreSubState>("Tutorial", 1, "gf");
  // Four updates of 0.1 s make the 400 ms. Reaching 0.6 in that time is 0.15 a step on average, so
  // without a cap the fifth update below would take the backdrop to about 0.75.
  for (int i = 0; i < 4; ++i) dialog->update(0.1);
  EXPECT_NEAR(dialog->bg->alpha, 0.6, 1e-9);
  EXPECT_EQ(dialog->alphabetArray[0]->alpha, 1);
  EXPECT_EQ(dialog->icon->alpha, 1);
  dialog->update(0.1);
  EXPECT_NEAR(dialog->bg->alpha, 0.6, 1e-9) << "and stays there";
  EXPECT_EQ(dialog->yesText->alpha, 0.6) << "the choices do not fade";
}

TEST_F(ResetScoreSubStateTest, NoIsChosenFirstAndLeftOrRightToggle) {
  auto dialog = openOver(make<ResetScoreSubState>("Tutorial", 1, "gf"));
  struct Step {
    int32_t key;
    bool onYes;
  };
  EXPECT_FALSE(dialog->onYes);
  // One dialog lives through the whole loop, so each step starts from the answer the last one
  // left. -1 presses nothing and checks the highlighting on opening; two presses of the same key
  // come back to No, so either key toggles instead of picking a side.
  for (const Step& s : std::vector<Step>{{-1, false}, {FlxKey::LEFT, true}, {FlxKey::LEFT, false},
                                         {FlxKey::RIGHT, true}, {FlxKey::RIGHT, false}}) {
    if (s.key >= 0) press({s.key});
    EXPECT_EQ(dialog->onYes, s.onYes);
    auto& chosen = s.onYes ? dialog->yesText : dialog->noText;
    auto& other = s.onYes ? dialog->noText : dialog->yesText;
    EXPECT_EQ(chosen->scale->x, 1);
    EXPECT_EQ(chosen->alpha, 1) << "1.25 capped";
    EXPECT_EQ(other->scale->x, 0.75);
    EXPECT_EQ(other->alpha, 0.6);
    EXPECT_EQ(dialog->icon->animation->get_curAnim()->get_curFrame(), s.onYes ? 1 : 0);
  }
}

TEST_F(ResetScoreSubStateTest, AcceptAndBackInSongAndWeekMode) {
  WeekData::reloadWeekFiles(true);
  struct Case {
    const char* name;
    // The outer list is pressed in order, the keys of an inner list together.
    std::vector<std::vector<int32_t>> presses;
    bool songReset;
    bool weekReset;
    // -1 means song mode; otherwise it is the index of the week.
    int32_t week;
  };
  for (const Case& c : std::vector<Case>{
           {"no, accept", {{FlxKey::ENTER}}, false, false, -1},
           {"yes, accept", {{FlxKey::LEFT}, {FlxKey::ENTER}}, true, false, -1},
           {"yes, back and accept together", {{FlxKey::LEFT}, {FlxKey::ESCAPE, FlxKey::ENTER}}, false, false, -1},
           {"yes, back", {{FlxKey::LEFT}, {FlxKey::ESCAPE}}, false, false, -1},
           {"week: yes, accept", {{FlxKey::LEFT}, {FlxKey::ENTER}}, false, true, 1},
           {"week: no, accept", {{FlxKey::ENTER}}, false, false, 1}}) {
    // Scores are stored at difficulty 2, the one the dialog is opened with. Every case needs them
    // anew because the loop ends by resetting Highscore.
    Highscore::saveScore("Tutorial", 900, 2, 0.9);
    Highscore::saveWeekScore("week1", 800, 2);
    Highscore::saveScore("Lantern Steps", 700, 2, 0.7);
    auto dialog = openOver(make<ResetScoreSubState>(c.week == -1 ? "Tutorial" : "", 2, "", c.week));
    // Taken before the presses because the check below is on the difference: each case asks for
    // the sound exactly once, also when the reset goes through.
    int cancels = soundRequests("cancelMenu");
    for (auto& keys : c.presses) press(keys);
    EXPECT_FALSE(host->get_subState()) << c.name << ": closed";
    EXPECT_EQ(soundRequests("cancelMenu"), cancels + 1) << c.name;
    EXPECT_EQ(Highscore::getScore("Tutorial", 2), c.songReset ? 0 : 900) << c.name;
    EXPECT_EQ(Highscore::getRating("Tutorial", 2), c.songReset ? 0 : 0.9) << c.name;
    EXPECT_EQ(Highscore::getWeekScore("week1", 2), c.weekReset ? 0 : 800) << c.name;
    EXPECT_EQ(Highscore::getScore("Lantern Steps", 2), 700) << c.name << ": no song score of the week";
    Highscore::reset();
  }
}

TEST_F(ResetScoreSubStateTest, WeekModeNamesTheWeekAndHasNoIcon) {
  // The week list must be loaded first, as the dialog takes the name for index 1 from it.
  WeekData::reloadWeekFiles(true);
  auto dialog = make<ResetScoreSubState>("", 0, "", 1);
  EXPECT_EQ(dialog->subjectLine(), "A Week (Easy)?");
  EXPECT_FALSE(dialog->icon);
  // A week index outside the list names nothing and resets nothing.
  EXPECT_EQ(make<ResetScoreSubState>("", 0, "", 9)->subjectLine(), " (Easy)?");
}
