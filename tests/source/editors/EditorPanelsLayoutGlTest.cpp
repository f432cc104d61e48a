// The editors' panels as drawn, in a real window (the character editor's,
// and those of the menu-character, dialogue and portrait editors): no widget or
// caption is drawn over another, nor over its panel's edge. Each member of
// a page is drawn alone to find its ink; drawn with all the others, every
// pixel of that ink must stay as it was (the Y field over the X field's
// "-" button fails this), and lie inside the panel's border; captions on
// one row stand a gap apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EditorWindowTest.h"
#include "Paths.h"
#include "editors/CharacterEditorState.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/DialogueEditorState.h"
#include "editors/MenuCharacterEditorState.h"
#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "platform/ui/kit/FlxUI.h"
#include "platform/ui/kit/FlxUITabMenu.h"

using platform::rt::make;
using platform::rt::Ref;

namespace editor_panels_layout_gl_test {

class EditorPanelsLayoutGlTest : public editortest::EditorWindowTest {
 protected:
  EditorPanelsLayoutGlTest() : EditorWindowTest({"characters"}) {}
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The game's own fonts, as the game registers them at start-up: captions
    // are as wide as a player sees them.
    Paths::registerFontFamilies();
  }

  std::vector<uint32_t> pixels() {
    frames(2);
    auto picture = shot();
    std::vector<uint32_t> out(static_cast<size_t>(1280 * 720));
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) out[static_cast<size_t>(y * 1280 + x)] = picture->getPixel32(x, y);
    return out;
  }
  // What of each member's own ink another member of the page covers or
  // shows through, and what ink lies on or past the panel's edge.
  std::vector<std::string> overlaps(flixel::addons::ui::FlxUI& page, const flixel::FlxObject& panel) {
    auto& members = page.get_members();
    auto showOnly = [&](int only) {
      for (size_t i = 0; i < members.size(); ++i)
        if (members[i]) members[i]->set_visible(only < 0 || static_cast<int>(i) == only);
    };
    showOnly(static_cast<int>(members.size()));  // none
    const auto bare = pixels();
    std::vector<std::vector<uint32_t>> alone;
    for (size_t i = 0; i < members.size(); ++i) {
      showOnly(static_cast<int>(i));
      alone.push_back(pixels());
    }
    showOnly(-1);
    const auto all = pixels();
    std::vector<std::string> found;
    // The panel's inside, clear of its border.
    constexpr int kBorder = 3;
    const int left = static_cast<int>(panel.get_x()) + kBorder, top = static_cast<int>(panel.get_y()) + kBorder;
    const int right = static_cast<int>(panel.get_x() + panel.get_width()) - kBorder;
    const int bottom = static_cast<int>(panel.get_y() + panel.get_height()) - kBorder;
    // Captions side by side read as one unless a gap parts them.
    struct Caption {
      std::string what;
      int left = 1280, top = 720, right = -1, bottom = -1;
    };
    std::vector<Caption> captions;
    for (size_t i = 0; i < members.size(); ++i) {
      int ink = 0, covered = 0, outside = 0;
      Caption caption{describe(*members[i])};
      for (size_t p = 0; p < all.size(); ++p) {
        if (alone[i][p] == bare[p]) continue;
        ++ink;
        caption.left = std::min(caption.left, static_cast<int>(p % 1280));
        caption.right = std::max(caption.right, static_cast<int>(p % 1280));
        caption.top = std::min(caption.top, static_cast<int>(p / 1280));
        caption.bottom = std::max(caption.bottom, static_cast<int>(p / 1280));
        covered += all[p] != alone[i][p];
        const int x = static_cast<int>(p % 1280), y = static_cast<int>(p / 1280);
        outside += x < left || x >= right || y < top || y >= bottom;
      }
      if (covered > 0) found.push_back(describe(*members[i]) + ": " + std::to_string(covered) + " of " +
                                       std::to_string(ink) + " pixels drawn over");
      if (outside > 0) found.push_back(describe(*members[i]) + ": " + std::to_string(outside) + " of " +
                                       std::to_string(ink) + " pixels on or past the panel's edge");
      if (ink > 0 && dynamic_cast<flixel::text::FlxText*>(members[i].get())) captions.push_back(caption);
    }
    constexpr int kGap = 8;
    for (size_t a = 0; a < captions.size(); ++a)
      for (size_t b = a + 1; b < captions.size(); ++b) {
        const Caption &x = captions[a], &y = captions[b];
        const bool sameRow = std::min(x.bottom, y.bottom) >= std::max(x.top, y.top);
        const int gap = std::max(x.left, y.left) - std::min(x.right, y.right);
        if (sameRow && gap < kGap) found.push_back(x.what + " and " + y.what + " read as one caption");
      }
    return found;
  }
  static std::string describe(flixel::FlxBasic& member) {
    std::string name = member.get_class().get_name();
    if (auto* object = dynamic_cast<flixel::FlxObject*>(&member))
      name += " at (" + std::to_string(static_cast<int>(object->get_x())) + ", " +
              std::to_string(static_cast<int>(object->get_y())) + ")";
    return name;
  }
};

}  // namespace editor_panels_layout_gl_test

using editor_panels_layout_gl_test::EditorPanelsLayoutGlTest;

TEST_F(EditorPanelsLayoutGlTest, NoWidgetOfThePanelsIsDrawnOverAnother) {
  using editors::CharacterEditorState;
  using editors::DialogueCharacterEditorState;
  using editors::DialogueEditorState;
  using editors::MenuCharacterEditorState;
  using Box = flixel::addons::ui::FlxUITabMenu;
  struct Page {
    Box* box;
    const char* tab;
  };
  const struct Case {
    const char* editor;
    std::function<Ref<flixel::FlxState>()> make;
    std::function<std::vector<Page>(flixel::FlxState&)> pages;
  } cases[] = {
      {"character editor", [] { return Ref<flixel::FlxState>(make<CharacterEditorState>(std::string("bf"), false)); },
       [](flixel::FlxState& s) {
         auto& e = dynamic_cast<CharacterEditorState&>(s);
         return std::vector<Page>{{e.UI_box.get(), "Settings"},
                                  {e.UI_characterbox.get(), "Character"},
                                  {e.UI_characterbox.get(), "Animations"}};
       }},
      {"menu character editor", [] { return Ref<flixel::FlxState>(make<MenuCharacterEditorState>()); },
       [](flixel::FlxState& s) {
         auto& e = dynamic_cast<MenuCharacterEditorState&>(s);
         return std::vector<Page>{{e.UI_typebox.get(), "Character Type"}, {e.UI_mainbox.get(), "Character"}};
       }},
      {"dialogue editor", [] { return Ref<flixel::FlxState>(make<DialogueEditorState>()); },
       [](flixel::FlxState& s) {
         auto& e = dynamic_cast<DialogueEditorState&>(s);
         return std::vector<Page>{{e.UI_box.get(), "Dialogue Line"}};
       }},
      {"dialogue portrait editor", [] { return Ref<flixel::FlxState>(make<DialogueCharacterEditorState>()); },
       [](flixel::FlxState& s) {
         auto& e = dynamic_cast<DialogueCharacterEditorState&>(s);
         return std::vector<Page>{{e.UI_typebox.get(), "Character Type"},
                                  {e.UI_mainbox.get(), "Animations"},
                                  {e.UI_mainbox.get(), "Character"}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    Ref<flixel::FlxState> editor = c.make();
    flixel::FlxG::switchState(editor);
    for (int i = 0; i < 600 && (flixel::FlxG::get_state() != editor || editor->get_subState()); ++i) runFrame();
    const std::vector<Page> pages = c.pages(*editor);
    // The world beneath stands still: only the panels are drawn.
    for (const auto& member : editor->members) {
      const bool panel = std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return member.get() == p.box; });
      if (member && !panel) member->set_visible(false);
    }
    for (const Page& p : pages) {
      SCOPED_TRACE(p.tab);
      p.box->set_selected_tab_id(p.tab);
      auto page = p.box->getPage(p.tab);
      ASSERT_TRUE(page);
      EXPECT_EQ(overlaps(*page, *p.box), std::vector<std::string>{});
    }
  }
}
