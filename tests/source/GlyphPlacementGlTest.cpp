// Free play's reset question drawn from the generated content in a hidden
// 1280 x 720 window, for a short song name (full size) and a long one (the
// smaller size): each bracket of "(NORMAL)" covers exactly the box its
// frame's visible pixels give (the box the glyph placement test holds to
// the line), seen as the pixels that change when it is hidden, and that box
// keeps clear of the letters beside it. With DRUMVALE_SCREENSHOTS set to a
// folder, each picture is also saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/core/GameWindow.h"

#include "AlphaCharacter.h"
#include "Alphabet.h"
#include "ClientPrefs.h"
#include "DrawnInkSupport.h"
#include "FreeplayState.h"
#include "GameTestSupport.h"
#include "Paths.h"
#include "ResetScoreSubState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimationController.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

bool overlap(const drawnink::Box& a, const drawnink::Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class GlyphPlacementGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    ClientPrefs::restoreDefaults();
    Paths::currentModDirectory = "";
    gametest::SettingsSlots::bind();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    openWindow();
    startGame(1280, 720, &FreeplayState::static_class(), 60);
    for (int i = 0; i < 5; ++i) frame();
  }
  void TearDown() override {
    FlxG::timeScale = 1;
    closeWindow();
    Paths::currentTrackedAssets.clear();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    ClientPrefs::restoreDefaults();
    gametest::SettingsSlots::forget();
    FlxG::save = make<flixel::util::FlxSave>();
  }
  Ref<platform::display::BitmapData> still() {
    FlxG::timeScale = 0;
    frame();
    auto picture = shot();
    FlxG::timeScale = 1;
    return picture;
  }
  gametest::ContentFolder content;
  gametest::PrivateSaveFolder saves;
};

}  // namespace

TEST_F(GlyphPlacementGlTest, TheResetQuestionsBracketsStandApartFromTheirLetters) {
  for (const char* song : {"Tutorial", "Lantern Steps"}) {
    SCOPED_TRACE(song);
    auto question = make<ResetScoreSubState>(std::string(song), 1, std::string("dad"));
    FlxG::get_state()->openSubState(question);
    for (int i = 0; i < 60; ++i) frame();  // the lines fade in
    auto whole = still();
    if (const char* folder = std::getenv("DRUMVALE_SCREENSHOTS"); folder && *folder) {
      std::filesystem::create_directories(folder);
      whole->savePng(std::string(folder) + "/reset-question-" + std::to_string(question->alphabetArray[1]->textSize) +
                     ".png");
    }
    std::vector<Ref<AlphaCharacter>> glyphs;
    for (auto& m : question->alphabetArray[1]->group->members)
      if (m) glyphs.push_back(m);
    int brackets = 0;
    for (size_t i = 1; i + 1 < glyphs.size(); ++i) {
      const std::string shown = glyphs[i]->animation->get_name().value_or("");
      if (shown != "(" && shown != ")") continue;
      ++brackets;
      SCOPED_TRACE(shown);
      auto box = [&](size_t k) { return drawnink::onScreen(drawnink::drawnInk(*glyphs[k]), *FlxG::camera, 0, 0, 1); };
      drawnink::Box expected = box(i);
      EXPECT_FALSE(overlap(expected, box(i - 1))) << "over the glyph before it";
      EXPECT_FALSE(overlap(expected, box(i + 1))) << "over the glyph after it";
      glyphs[i]->set_visible(false);
      auto without = still();
      glyphs[i]->set_visible(true);
      drawnink::Box seen = drawnink::changed(*whole, *without);
      ASSERT_FALSE(seen.empty());
      EXPECT_NEAR(seen.left, expected.left, 3);
      EXPECT_NEAR(seen.top, expected.top, 3);
      EXPECT_NEAR(seen.right, expected.right, 3);
      EXPECT_NEAR(seen.bottom, expected.bottom, 3);
    }
    EXPECT_EQ(brackets, 2);
    FlxG::get_state()->closeSubState();
    frame();
  }
}
