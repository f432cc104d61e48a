// Every line of every screen fits the 1280 x 720 screen with the generated
// content's fonts: each visible text (sprite-font glyphs and text fields)
// lies inside its camera's view once the screen has settled, at every
// selection. Menu lines scroll off the top and bottom by design, so only
// their sides are held to the view; everything else is held on all four
// sides. And no line is drawn over another or under an editor's panel: the
// ink of each text field's lines and the glyphs of each sprite-font line
// are held apart from every other line in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../DrawnInkSupport.h"
#include "AlphaCharacter.h"
#include "Alphabet.h"
#include "AttachedText.h"
#include "CreditsState.h"
#include "FlashingState.h"
#include "FreeplayState.h"
#include "GameplayChangersSubstate.h"
#include "MainMenuState.h"
#include "MusicBeatState.h"
#include "OptionsTestSupport.h"
#include "PauseSubState.h"
#include "PlayState.h"
#include "StateLookup.h"
#include "TitleState.h"
#include "editors/MasterEditorMenu.h"
#include "editors/MenuCharacterEditorState.h"
#include "editors/WeekEditorState.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxRect.h"
#include "engine/text/FlxText.h"
#include "options/GameplaySettingsSubState.h"
#include "options/GraphicsSettingsSubState.h"
#include "options/NoteOffsetState.h"
#include "options/NotesSubState.h"
#include "options/VisualsUISubState.h"
#include "platform/display/BitmapData.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/FlxUITabMenu.h"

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

// A drawn line of text (or an editor's panel) on the screen.
struct Ink {
  std::string what;
  const FlxBasic* owner;  // the text the line belongs to (or the panel)
  const FlxBasic* panel;  // the panel the text is drawn in, if any
  double left, top, right, bottom;
  int32_t order = 0;      // place in the drawing order
  bool menuLine = false;  // a row of a scrolling list (or a text riding on one)
  bool mark = false;      // one character, such as a selector's ">" beside its item
};

// A picture drawn under or over the lines: a bar or box a text may stand on.
struct Backdrop {
  double left, top, right, bottom;
  int32_t order;
};

bool holds(const Backdrop& bar, const Ink& text) {
  constexpr double kSlack = 2;
  return bar.left <= text.left + kSlack && bar.top <= text.top + kSlack && bar.right >= text.right - kSlack &&
         bar.bottom >= text.bottom - kSlack;
}

// Two lines collide where their ink overlaps (a pixel of antialiasing may
// touch), or where two words stand side by side less than a space apart
// and read as one ("BckSpcEscape").
bool cross(const Ink& a, const Ink& b) {
  constexpr double kTouch = 1, kSpace = 20;
  const double apart = a.mark || b.mark ? -kTouch : kSpace;
  return std::min(a.right, b.right) - std::max(a.left, b.left) > -apart &&
         std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTouch;
}

std::ostream& operator<<(std::ostream& out, const Ink& i) {
  return out << i.what << " at " << i.left << ".." << i.right << " x " << i.top << ".." << i.bottom;
}

class ScreenLayoutTest : public optionstest::OptionsTest {
 protected:
  void TearDown() override {
    PlayState::chartingMode = false;
    FlashingState::leftState = false;
    TitleState::initialized = TitleState::closedState = false;
    optionstest::OptionsTest::TearDown();
  }
  // The lines of text in view, the editors' panels, and the pictures they
  // may stand on, in drawing order.
  struct Layer {
    std::vector<Ink> lines;
    std::vector<Backdrop> backdrops;
    int32_t drawn = 0;
  };
  static Layer inks(FlxBasic& root) {
    Layer layer;
    gather(root, nullptr, layer);
    return layer;
  }
  static void gather(FlxBasic& object, const FlxBasic* panel, Layer& layer) {
    if (!object.get_exists() || !object.get_visible()) return;
    const int32_t order = layer.drawn++;
    const size_t before = layer.lines.size();
    if (auto* text = dynamic_cast<Alphabet*>(&object)) {
      if (text->alpha > 0) glyphsOf(*text, panel, layer.lines);
      auto* rider = dynamic_cast<AttachedText*>(text);
      auto* row = rider ? dynamic_cast<Alphabet*>(rider->sprTracker.get()) : nullptr;
      const bool menuLine = text->isMenuItem || (row && row->isMenuItem);
      for (size_t i = before; i < layer.lines.size(); ++i) {
        layer.lines[i].order = order;
        layer.lines[i].menuLine = menuLine;
        layer.lines[i].mark = text->text.size() == 1;
      }
      return;
    }
    if (auto* field = dynamic_cast<flixel::text::FlxText*>(&object)) {
      if (field->alpha > 0 && !field->get_text().empty()) linesOf(*field, panel, layer.lines);
      for (size_t i = before; i < layer.lines.size(); ++i) layer.lines[i].order = order;
      return;
    }
    if (dynamic_cast<flixel::addons::ui::FlxUIInputText*>(&object)) return;  // a box to type in, not a line
    if (auto* box = dynamic_cast<flixel::addons::ui::FlxUITabMenu*>(&object)) {
      Ink ink = boxOf(*box, "panel", box, nullptr);
      ink.order = order;
      if (seen(ink, *box)) layer.lines.push_back(ink);
      panel = box;
    }
    if (auto* group = flixel::group::FlxTypedGroupBase::resolveGroup(&object)) {
      for (int32_t i = 0; i < group->get_length(); ++i)
        if (FlxBasic* member = group->memberAt(i)) gather(*member, panel, layer);
      return;
    }
    if (auto* sprite = dynamic_cast<flixel::FlxSprite*>(&object); sprite && sprite->alpha >= 0.5) {
      Ink box = boxOf(*sprite, "", sprite, nullptr);
      layer.backdrops.push_back({box.left, box.top, box.right, box.bottom, order});
    }
  }
  static Ink boxOf(flixel::FlxObject& object, const std::string& what, const FlxBasic* owner, const FlxBasic* panel) {
    auto at = object.getScreenPosition(nullptr, cameraOf(object));
    Ink ink{what, owner, panel, at->x, at->y, at->x + object.get_width(), at->y + object.get_height()};
    at->put();
    return ink;
  }
  static bool seen(const Ink& ink, FlxBasic& object) {
    flixel::FlxCamera* camera = cameraOf(object);
    return ink.right > camera->viewOffsetX && ink.left < camera->viewOffsetWidth && ink.bottom > camera->viewOffsetY &&
           ink.top < camera->viewOffsetHeight;
  }
  // A sprite-font line: the box of its glyphs.
  static void glyphsOf(Alphabet& text, const FlxBasic* panel, std::vector<Ink>& found) {
    std::optional<Ink> line;
    for (const auto& member : text.group->members) {
      AlphaCharacter* glyph = member.get();
      if (!glyph || !glyph->get_exists() || !glyph->get_visible() || glyph->alpha <= 0) continue;
      std::optional<Ink> box = inkOf(*glyph, "\"" + text.text + "\"", &text, panel);
      if (!box) continue;  // a space
      if (!line) line = box;
      line->left = std::min(line->left, box->left);
      line->top = std::min(line->top, box->top);
      line->right = std::max(line->right, box->right);
      line->bottom = std::max(line->bottom, box->bottom);
    }
    if (line && seen(*line, text)) found.push_back(*line);
  }
  // The drawn part of a glyph: its frame's opaque pixels, placed as the
  // sprite draws them (scaled about its origin); the whole frame for a
  // turned or flipped one.
  static std::optional<Ink> inkOf(flixel::FlxSprite& glyph, const std::string& what, const FlxBasic* owner,
                                  const FlxBasic* panel) {
    Ink whole = boxOf(glyph, what, owner, panel);
    // Only the part a clip rectangle keeps is drawn.
    platform::rt::Ref<flixel::graphics::frames::FlxFrame> frame = glyph.get_frame();
    if (frame && glyph.get_clipRect()) {
      frame = frame->clipTo(glyph.get_clipRect());
      if (frame->type == flixel::graphics::frames::FlxFrameType::EMPTY) return std::nullopt;
    }
    flixel::graphics::FlxGraphic* parent = frame ? frame->get_parent() : nullptr;
    if (!parent || !parent->bitmap || frame->angle != 0 || frame->flipX || frame->flipY || glyph.flipX || glyph.flipY)
      return whole;
    const platform::display::BitmapData& pixels = *parent->bitmap;
    const auto& r = *frame->frame;
    int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (int32_t y = 0; y < static_cast<int32_t>(r.height); ++y)
      for (int32_t x = 0; x < static_cast<int32_t>(r.width); ++x)
        if ((pixels.getPixel32(static_cast<int32_t>(r.x) + x, static_cast<int32_t>(r.y) + y) >> 24) > 0x20) {
          left = std::min(left, x);
          right = std::max(right, x + 1);
          top = std::min(top, y);
          bottom = std::max(bottom, y + 1);
        }
    if (right < 0) return std::nullopt;
    auto at = glyph.getScreenPosition(nullptr, cameraOf(glyph));
    const double ox = glyph.origin->x, oy = glyph.origin->y;
    auto placeX = [&](double local) {
      return at->x - glyph.offset->x + ox + (frame->offset->x + local - ox) * glyph.scale->x;
    };
    auto placeY = [&](double local) {
      return at->y - glyph.offset->y + oy + (frame->offset->y + local - oy) * glyph.scale->y;
    };
    Ink ink{what, owner, panel, placeX(left), placeY(top), placeX(right), placeY(bottom)};
    at->put();
    return ink;
  }
  // A text field: one box per drawn line, from the ink of its picture (a
  // centred line in a wide field takes only its own width).
  static void linesOf(flixel::text::FlxText& field, const FlxBasic* panel, std::vector<Ink>& found) {
    field.get_width();  // draws the text's picture when it changed
    const auto& graphic = field.get_graphic();
    if (!graphic || !graphic->bitmap) return;
    const platform::display::BitmapData& pixels = *graphic->bitmap;
    const Ink whole = boxOf(field, "text \"" + field.get_text() + "\"", &field, panel);
    const double sx = pixels.get_width() ? (whole.right - whole.left) / pixels.get_width() : 1;
    const double sy = pixels.get_height() ? (whole.bottom - whole.top) / pixels.get_height() : 1;
    int32_t bandTop = -1, left = 0, right = 0;
    auto close = [&](int32_t bottom) {
      Ink line = whole;
      line.left = whole.left + left * sx;
      line.right = whole.left + (right + 1) * sx;
      line.top = whole.top + bandTop * sy;
      line.bottom = whole.top + bottom * sy;
      if (seen(line, field)) found.push_back(line);
      bandTop = -1;
    };
    for (int32_t y = 0; y < pixels.get_height(); ++y) {
      int32_t first = -1, last = -1;
      for (int32_t x = 0; x < pixels.get_width(); ++x)
        if ((pixels.getPixel32(x, y) >> 24) > 0x20) {
          if (first < 0) first = x;
          last = x;
        }
      if (first < 0) {
        if (bandTop >= 0) close(y);
        continue;
      }
      if (bandTop < 0) {
        bandTop = y;
        left = first;
        right = last;
      }
      left = std::min(left, first);
      right = std::max(right, last);
    }
    if (bandTop >= 0) close(pixels.get_height());
  }
  // Lines drawn over one another, or over a panel they are not part of. A
  // list's rows may scroll under a text that stands on a bar or box drawn
  // over them, as they scroll off the screen's edges.
  static std::vector<std::string> collisions(const Layer& layer) {
    const std::vector<Ink>& all = layer.lines;
    auto coveredRow = [&](const Ink& row, const Ink& text) {
      if (!row.menuLine || text.menuLine) return false;
      return std::any_of(layer.backdrops.begin(), layer.backdrops.end(), [&](const Backdrop& bar) {
        return bar.order > row.order && bar.order < text.order && holds(bar, text);
      });
    };
    std::vector<std::string> found;
    for (size_t a = 0; a < all.size(); ++a)
      for (size_t b = a + 1; b < all.size(); ++b) {
        const Ink& one = all[a];
        const Ink& other = all[b];
        if (one.owner == other.owner || !cross(one, other)) continue;
        if (one.owner == other.panel || other.owner == one.panel) continue;  // a text in its own panel
        if (coveredRow(one, other) || coveredRow(other, one)) continue;
        std::ostringstream line;
        line << one << " and " << other;
        found.push_back(line.str());
      }
    return found;
  }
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
      if (field->alpha > 0 && !field->get_text().empty())
        check(*field, "text \"" + field->get_text() + "\"", false, found);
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
  void expectFits(const std::string& screen, double settle = 1.2) {
    game.seconds(settle);
    expectFitsNow(screen);
  }
  // Each overlay is held apart in itself: most cover the screen under them
  // with a backdrop of their own (the tests leave some of those undrawn).
  void expectFitsNow(const std::string& screen) {
    std::vector<Misfit> found = misfits(*FlxG::get_state());
    std::vector<std::string> over = collisions(inks(*FlxG::get_state()));
    for (auto sub = FlxG::get_state()->get_subState(); sub; sub = sub->get_subState()) {
      std::vector<Misfit> more = misfits(*sub);
      found.insert(found.end(), more.begin(), more.end());
      std::vector<std::string> above = collisions(inks(*sub));
      over.insert(over.end(), above.begin(), above.end());
    }
    std::ostringstream list;
    for (const Misfit& m : found) list << "\n  " << m;
    EXPECT_TRUE(found.empty()) << screen << ", out of view:" << list.str();
    std::ostringstream pairs;
    for (const std::string& pair : over) pairs << "\n  " << pair;
    EXPECT_TRUE(over.empty()) << screen << ", over one another:" << pairs.str();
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
    if (auto* keys = dynamic_cast<options::ControlsSubState*>(page.get()))
      rows = static_cast<int32_t>(keys->optionShit.size());  // more than enough: headings are skipped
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

TEST_F(ScreenLayoutTest, TheCreditsAtEveryEntry) {
  auto credits = show(make<CreditsState>());
  int32_t entries = 0;
  for (size_t row = 0; row < credits->creditsStuff.size(); ++row)
    entries += !credits->unselectableCheck(static_cast<int32_t>(row));
  expectFitsAtEverySelection("credits", entries);
}

// The intro of a first visit, beat by beat, with each of its random lines.
TEST_F(ScreenLayoutTest, TheTitlesIntroAtEveryBeatAndWithEveryLine) {
  FlashingState::leftState = true;  // answered
  auto title = show(make<TitleState>());
  game.seconds(1.1);
  ASSERT_TRUE(title->credGroup) << "the intro has begun";
  for (int32_t beat = 1; beat < 16 && !title->skippedIntro; ++beat) {
    for (int guard = 0; guard < 200 && title->sickBeats < beat; ++guard) game.frame();
    expectFitsNow("intro, beat " + std::to_string(title->sickBeats));
  }
  for (const std::vector<std::string>& entry : TitleState::getIntroTextShit()) {
    title->deleteCoolText();
    title->createCoolText({entry.empty() ? std::string() : entry[0]});
    title->addMoreText(entry.size() > 1 ? entry[1] : std::string());
    expectFitsNow("intro line \"" + (entry.empty() ? std::string() : entry[0]) + "\"");
  }
}

TEST_F(ScreenLayoutTest, ThePauseMenuOfAChartBeingEdited) {
  PlayState::chartingMode = true;
  auto screen = show(make<MusicBeatState>());
  auto pause = make<PauseSubState>(0, 0);
  screen->openSubState(pause);
  game.frame();
  expectFitsAtEverySelection("pause menu", static_cast<int32_t>(pause->menuItems.size()));
}

TEST_F(ScreenLayoutTest, TheMenuCharacterEditor) {
  show(make<editors::MenuCharacterEditorState>());
  expectFits("menu character editor");
}

TEST_F(ScreenLayoutTest, TheWeekEditorWithAndWithoutItsTitlePicture) {
  auto editor = show(make<editors::WeekEditorState>());
  expectFits("week editor");
  editor->weekFileInputText->set_text("no-such-week");
  editor->reloadWeekThing();
  ASSERT_TRUE(editor->missingFileText->get_visible());
  expectFits("week editor, title picture missing");
  // Nor over the tracks label, a picture of the word "SONGS".
  std::optional<Ink> tracks;
  auto* members = flixel::group::FlxTypedGroupBase::resolveGroup(editor.get());
  for (int32_t i = 0; members && i < members->get_length(); ++i) {
    auto* sprite = dynamic_cast<flixel::FlxSprite*>(members->memberAt(i));
    if (sprite && sprite->get_graphic() && sprite->get_graphic()->key.find("Menu_Tracks") != std::string::npos)
      tracks = inkOf(*sprite, "the tracks label", sprite, nullptr);
  }
  ASSERT_TRUE(tracks);
  std::vector<Ink> message;
  linesOf(*editor->missingFileText, nullptr, message);
  ASSERT_FALSE(message.empty());
  for (const Ink& line : message) EXPECT_FALSE(cross(line, *tracks)) << line << " and " << *tracks;
}

// The note colours' heading names the three columns of numbers below it:
// each word stands centred over its column, and the whole heading inside
// the band behind the selected lane, at every lane.
TEST_F(ScreenLayoutTest, TheNoteColorsHeadingStandsOverItsColumnsInsideItsBand) {
  auto menu = openOptions();
  auto page = openEntry<options::NotesSubState>(menu, "Note Colors");
  ASSERT_TRUE(page);
  auto centreX = [](const Ink& ink) { return (ink.left + ink.right) / 2; };
  auto inkOfGlyphs = [](Alphabet& text, size_t from, size_t count, const std::string& what) {
    std::optional<Ink> word;
    for (size_t i = from; i < from + count && i < text.lettersArray.size(); ++i) {
      std::optional<Ink> glyph = inkOf(*text.lettersArray[i], "\"" + what + "\"", &text, nullptr);
      if (!glyph) continue;
      if (!word) word = glyph;
      word->left = std::min(word->left, glyph->left);
      word->top = std::min(word->top, glyph->top);
      word->right = std::max(word->right, glyph->right);
      word->bottom = std::max(word->bottom, glyph->bottom);
    }
    return word;
  };
  for (int32_t lane = 0; lane < options::NotesSubState::LANES; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    game.frame();
    Alphabet& heading = *page->hsbText;
    const Ink band = boxOf(*page->blackBG, "band", page->blackBG.get(), nullptr);
    std::istringstream words(heading.text);
    std::string word;
    size_t first = 0;
    for (int32_t column = 0; column < 3 && words >> word; ++column) {
      SCOPED_TRACE(word);
      std::optional<Ink> title = inkOfGlyphs(heading, first, word.size(), word);
      first += word.size();
      Alphabet& number = *page->grpNumbers->members[static_cast<size_t>(lane * 3 + column)];
      std::optional<Ink> numberInk = inkOfGlyphs(number, 0, number.lettersArray.size(), number.text);
      ASSERT_TRUE(title && numberInk);
      EXPECT_NEAR(centreX(*title), centreX(*numberInk), 20) << *title << " over " << *numberInk;
      EXPECT_TRUE(title->left >= band.left && title->right <= band.right && title->top >= band.top &&
                  title->bottom <= band.bottom)
          << *title << " outside " << band;
    }
    press({optionstest::FlxKey::DOWN});
  }
}

namespace {

// The sprite draws all the ink of its frame: no cut, or one that takes
// only clear pixels.
bool whole(flixel::FlxSprite& sprite) {
  if (!sprite.get_clipRect()) return true;
  const auto& frames = sprite.get_frames();
  const int32_t index = sprite.animation ? sprite.animation->get_frameIndex() : 0;
  auto full = frames ? frames->getByIndex(index) : nullptr;
  if (!full) return true;
  const drawnink::Box all = drawnink::drawnInk(sprite, *full, sprite.offset->x, sprite.offset->y);
  const drawnink::Box shown = drawnink::drawnInk(sprite);
  return shown.left == all.left && shown.top == all.top && shown.right == all.right && shown.bottom == all.bottom;
}

}  // namespace

// The option-list pages while their rows glide, frame by frame, down the
// list and back up: no row is drawn over the page's title or under the
// description's box. Once a row has settled, the rows from two above the
// selection to the one below it show whole, check boxes too, so the box
// covers none of them.
TEST_F(ScreenLayoutTest, TheOptionPagesWhileTheirRowsScroll) {
  auto menu = openOptions();
  for (const char* label : {"Gameplay", "Graphics", "Visuals and UI"}) {
    SCOPED_TRACE(label);
    auto page = openEntry<options::BaseOptionsMenu>(menu, label);
    ASSERT_TRUE(page);
    const int32_t rows = static_cast<int32_t>(page->optionsArray.size());
    auto expectWholeRowsNearTheSelection = [&](const std::string& where) {
      for (const Ref<Alphabet>& row : page->grpOptions->members) {
        if (row->targetY < -2 || row->targetY > 1) continue;
        for (const auto& glyph : row->group->members)
          EXPECT_TRUE(whole(*glyph)) << where << ": \"" << row->text << "\" is cut, " << row->targetY
                                     << " from the selection";
      }
      for (const Ref<CheckboxThingie>& box : page->checkboxGroup->members) {
        const double slot = box->ID - page->curSelected;
        if (slot < -2 || slot > 1) continue;
        EXPECT_TRUE(whole(*box)) << where << ": the check box of row " << box->ID << " is cut";
      }
      // And the description's box begins below everything of the next row.
      const int32_t next = page->curSelected + 1;
      if (next >= rows) return;
      drawnink::Box row;
      for (const auto& glyph : page->grpOptions->members[static_cast<size_t>(next)]->group->members)
        row.add(drawnink::drawnInk(*glyph));
      for (const Ref<AttachedText>& value : page->grpTexts->members)
        if (value->ID == next)
          for (const auto& glyph : value->group->members) row.add(drawnink::drawnInk(*glyph));
      for (const Ref<CheckboxThingie>& box : page->checkboxGroup->members)
        if (box->ID == next) row.add(drawnink::drawnInk(*box));
      EXPECT_GE(page->descBox->y, row.bottom) << where << ": the description's box covers the next row";
    };
    expectWholeRowsNearTheSelection("opened");
    for (int32_t key : {optionstest::FlxKey::DOWN, optionstest::FlxKey::UP})
      for (int32_t step = 0; step < rows; ++step) {
        press({key});
        const std::string where = std::string(key == optionstest::FlxKey::DOWN ? "down" : "up") + " to row " +
                                  std::to_string(page->curSelected);
        for (int32_t frame = 0; frame < 12; frame += 3) {
          expectFitsNow(where + ", frame " + std::to_string(frame));
          game.frames(3);
        }
        game.seconds(1);
        expectWholeRowsNearTheSelection(where);
      }
    page->close();
    game.frame();
  }
}

// The delay and combo screen's characters stand below its header bar, also
// at the height of the beat's zoom.
TEST_F(ScreenLayoutTest, TheDelayAndComboCharactersStandBelowTheHeaderBar) {
  auto screen = show(make<options::NoteOffsetState>());
  game.seconds(0.5);
  constexpr double kBarBottom = 40;  // the black strip across the top
  for (double zoom : {1.0, 1.15})
    for (Character* who : {screen->gf.get(), screen->boyfriend.get()}) {
      const drawnink::Box ink = drawnink::onScreen(drawnink::drawnInk(*who), *screen->camGame, who->scrollFactor->x,
                                                   who->scrollFactor->y, zoom);
      ASSERT_FALSE(ink.empty());
      EXPECT_GE(ink.top, kBarBottom) << who->curCharacter << " at zoom " << zoom;
    }
}
