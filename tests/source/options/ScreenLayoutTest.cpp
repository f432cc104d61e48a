// Every line of every menu and settings page fits the 1280 x 720 screen
// with the generated content's fonts: each visible text (sprite-font glyphs
// and text fields) lies inside its camera's view once the screen has
// settled, at every selection. Menu lines scroll off the top and bottom by
// design, so only their sides are held to the view; everything else is
// held on all four sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AlphaCharacter.h"
#include "Alphabet.h"
#include "FlashingState.h"
#include "FreeplayState.h"
#include "GameplayChangersSubstate.h"
#include "MainMenuState.h"
#include "StateLookup.h"
#include "editors/MasterEditorMenu.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/text/FlxText.h"
#include "options/GameplaySettingsSubState.h"
#include "options/GraphicsSettingsSubState.h"
#include "OptionsTestSupport.h"
#include "options/VisualsUISubState.h"

using flixel::FlxBasic;
using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

struct Misfit {
  std::string what;
  double left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const Misfit& m) {
  return out << m.what << " at " << m.left << ".." << m.right << " x " << m.top << ".." << m.bottom;
}

flixel::FlxCamera* cameraOf(FlxBasic& object) {
  auto cameras = object.get_cameras();
  if (cameras && !cameras->empty() && cameras->at(0)) return cameras->at(0).get();
  return FlxG::camera.get();
}

class ScreenLayoutTest : public optionstest::OptionsTest {
 protected:
  // Texts drawn (partly) outside their camera's view.
  static std::vector<Misfit> misfits(FlxBasic& root) {
    std::vector<Misfit> found;
    walk(root, "", false, found);
    return found;
  }
  static void walk(FlxBasic& object, const std::string& line, bool menuLine, std::vector<Misfit>& found) {
    if (!object.get_exists() || !object.get_visible()) return;
    std::string name = line;
    if (auto* text = dynamic_cast<Alphabet*>(&object)) {
      if (text->alpha <= 0) return;
      name = "\"" + text->text + "\"";
      menuLine = text->isMenuItem;
    }
    if (auto* field = dynamic_cast<flixel::text::FlxText*>(&object)) {
      if (field->alpha > 0 && !field->get_text().empty()) check(*field, "text \"" + field->get_text() + "\"", false, found);
      return;
    }
    if (auto* glyph = dynamic_cast<AlphaCharacter*>(&object)) {
      // Sprite-font lines are rows of scrolling lists (an option's value
      // scrolls with its row): rows past the top or bottom are scrolled out
      // of view, so only the sides of a row in view must fit.
      if (glyph->alpha > 0) check(*glyph, name, true, found);
      return;
    }
    if (auto* group = flixel::group::FlxTypedGroupBase::resolveGroup(&object)) {
      for (int32_t i = 0; i < group->get_length(); ++i)
        if (FlxBasic* member = group->memberAt(i)) walk(*member, name, menuLine, found);
    }
  }
  static void check(flixel::FlxObject& object, const std::string& what, bool menuLine, std::vector<Misfit>& found) {
    flixel::FlxCamera* camera = cameraOf(object);
    ASSERT_TRUE(camera);
    auto at = object.getScreenPosition(nullptr, camera);
    Misfit box{what, at->x, at->y, at->x + object.get_width(), at->y + object.get_height()};
    at->put();
    constexpr double kSlack = 1;
    const bool sides = box.left >= camera->viewOffsetX - kSlack && box.right <= camera->viewOffsetWidth + kSlack;
    const bool ends = box.top >= camera->viewOffsetY - kSlack && box.bottom <= camera->viewOffsetHeight + kSlack;
    const bool seen = box.bottom > camera->viewOffsetY && box.top < camera->viewOffsetHeight;
    if (menuLine ? (seen && !sides) : !(sides && ends)) found.push_back(box);
  }
  // The screen and whatever overlays it, after the lines have glided home.
  void expectFits(const std::string& screen) {
    game.seconds(1.2);
    std::vector<Misfit> found = misfits(*FlxG::get_state());
    for (auto sub = FlxG::get_state()->get_subState(); sub; sub = sub->get_subState()) {
      std::vector<Misfit> more = misfits(*sub);
      found.insert(found.end(), more.begin(), more.end());
    }
    std::ostringstream list;
    for (const Misfit& m : found) list << "\n  " << m;
    EXPECT_TRUE(found.empty()) << screen << ":" << list.str();
  }
  // Every selection of a list, moved to with the down key.
  void expectFitsAtEverySelection(const std::string& screen, int32_t rows) {
    for (int32_t row = 0; row < rows; ++row) {
      expectFits(screen + ", row " + std::to_string(row));
      press({optionstest::FlxKey::DOWN});
    }
  }
};

}  // namespace

TEST_F(ScreenLayoutTest, TheMainMenusItemsAndVersionLinesStayApart) {
  auto menu = show(make<MainMenuState>());
  expectFitsAtEverySelection("main menu", static_cast<int32_t>(menu->optionShit.size()));
  // The items are pictures: each whole on screen and above the version lines.
  for (const auto& item : menu->menuItems->members) {
    SCOPED_TRACE(menu->optionShit[static_cast<size_t>(item->ID)]);
    EXPECT_GE(item->y, 0);
    EXPECT_LE(item->y + item->get_height(), menu->versionShit->y) << "clear of the version lines";
  }
}

TEST_F(ScreenLayoutTest, TheOptionsMenuAndEachOfItsPages) {
  auto menu = openOptions();
  expectFitsAtEverySelection("options", static_cast<int32_t>(menu->options.size()));
  for (const char* label : {"Note Colors", "Controls", "Graphics", "Visuals and UI", "Gameplay"}) {
    auto page = openEntry<flixel::FlxSubState>(menu, label);
    ASSERT_TRUE(page) << label;
    int32_t rows = 1;
    if (auto* list = dynamic_cast<options::BaseOptionsMenu*>(page.get()))
      rows = static_cast<int32_t>(list->optionsArray.size());
    expectFitsAtEverySelection(label, rows);
    page->close();
    game.frame();
  }
}

TEST_F(ScreenLayoutTest, FreePlayAndItsGameplayChangers) {
  auto menu = show(make<FreeplayState>());
  expectFitsAtEverySelection("free play", std::max<int32_t>(1, static_cast<int32_t>(menu->songs.size())));
  auto changers = make<GameplayChangersSubstate>();
  menu->openSubState(changers);
  game.frame();
  expectFitsAtEverySelection("gameplay changers", static_cast<int32_t>(changers->optionsArray.size()));
}

TEST_F(ScreenLayoutTest, TheEditorsMenu) {
  auto menu = show(make<editors::MasterEditorMenu>());
  expectFitsAtEverySelection("editors menu", static_cast<int32_t>(menu->options.size()));
}

TEST_F(ScreenLayoutTest, TheFlashingLightsWarningIsCentred) {
  auto warning = show(make<FlashingState>());
  expectFits("flashing-lights warning");
  // Each line is centred in the full-width field, so the longest one is as
  // far from the left edge as from the right.
  ASSERT_TRUE(warning->warnText);
  EXPECT_DOUBLE_EQ(warning->warnText->x, 0);
  EXPECT_DOUBLE_EQ(warning->warnText->get_width(), FlxG::width);
}
