// The debugger's kit: icon bitmaps, the system button, the window base with
// its visibility record, the text-field helper and the tooltips, driven by
// synthetic display-list events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/debug/DebuggerIconArt.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/debug/GraphicCloseButton.h"
#include "engine/debug/GraphicLog.h"
#include "engine/debug/GraphicStats.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/Window.h"
#include "engine/debug/interaction/tools/GraphicCursorCross.h"
#include "engine/input/InputTestGame.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/FlxSave.h"
#include "platform/app/MouseEvent.h"
#include "platform/app/Stage.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/UnlistedFields.h"

namespace {

namespace fs = std::filesystem;
using flixel::system::debug::DebuggerUtil;
using flixel::system::debug::Tooltip;
using flixel::system::debug::TooltipOverlay;
using flixel::system::debug::Window;
using flixel::system::ui::FlxSystemButton;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Ref;
using platform::rt::Value;

// Dispatches straight to the target, so no stage, pointer position or hit test is involved. The
// listeners have run by the time it returns, which lets callers check the result on the next line.
void send(platform::display::EventDispatcher& target, const char* type, double x = 0, double y = 0) {
  target.dispatchEvent(make<platform::app::MouseEvent>(type, true, false, x, y));
}

// ---- icons ------------------------------------------------------------------

struct IconCase {
  // The full dotted name serves twice: it finds the class, and resourceOf derives the name of its
  // picture from it.
  const char* className;
  int32_t width, height;
};

// Sizes are those of the pictures themselves. Most are 11 x 11, but some differ, so a new row
// needs its own measured size.
const IconCase kIcons[] = {
    {"flixel.system.debug.GraphicArrowLeft", 11, 11},
    {"flixel.system.debug.GraphicArrowRight", 11, 11},
    {"flixel.system.debug.GraphicBitmapLog", 11, 11},
    {"flixel.system.debug.GraphicCloseButton", 8, 8},
    {"flixel.system.debug.GraphicConsole", 11, 11},
    {"flixel.system.debug.GraphicInteractive", 11, 11},
    {"flixel.system.debug.GraphicLog", 11, 11},
    {"flixel.system.debug.GraphicStats", 11, 11},
    {"flixel.system.debug.GraphicWatch", 11, 11},
    {"flixel.system.debug._FlxDebugger.GraphicDrawDebug", 11, 11},
    {"flixel.system.debug._FlxDebugger.GraphicFlixel", 12, 12},
    {"flixel.system.debug._Window.GraphicWindowHandle", 10, 10},
    {"flixel.system.debug.stats._Stats.GraphicMaximizeButton", 10, 10},
    {"flixel.system.debug.stats._Stats.GraphicMinimizeButton", 10, 10},
    {"flixel.system.debug.interaction.tools.GraphicCursorCross", 11, 11},
    {"flixel.system.debug.interaction.tools._Eraser.GraphicEraserTool", 11, 11},
    {"flixel.system.debug.interaction.tools._Mover.GraphicMoverTool", 11, 11},
    {"flixel.system.debug.interaction.tools._Transform.GraphicTransformTool", 11, 11},
    {"flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorDefault", 11, 11},
    {"flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorRotate", 10, 10},
    {"flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleX", 10, 10},
    {"flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleY", 10, 10},
    {"flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleXY", 10, 10},
};

// Turns each dot into an underscore and keeps underscores that are already there. A package part
// that starts with one therefore gives two in a row: "debug._Window.GraphicWindowHandle" ends up
// as "debug__Window_GraphicWindowHandle".
std::string resourceOf(const std::string& className) {
  std::string name = "__ASSET__:bitmap_" + className;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

TEST(DebuggerIcons, EveryIconHasItsSizeByNameAndItsResource) {
  // Guards the table itself: a row dropped by mistake would otherwise just test less. Change this
  // number together with the table.
  EXPECT_EQ(std::size(kIcons), 23u);
  for (const IconCase& icon : kIcons) {
    SCOPED_TRACE(icon.className);
    const platform::rt::ClassInfo* cls = Reflection::resolveClass(icon.className);
    // A fatal check leaves the whole test, not just this row, so rows after a missing class are
    // not looked at.
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(Reflection::getStatic(*cls, "resourceName").asString(), resourceOf(icon.className));
    // The resource name has to be the one static that the class lists; adding another listed
    // static to an icon fails here.
    EXPECT_EQ(cls->staticNames(), std::vector<std::string>{"resourceName"});
    // The resource itself decodes at the table's size (a missing one would
    // only show as a silent 0 x 0 icon).
    auto decoded = platform::assets::EmbeddedResources::getBitmapData(resourceOf(icon.className));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->get_width(), icon.width);
    EXPECT_EQ(decoded->get_height(), icon.height);
    const Value zeros[] = {Value(0), Value(0)};
    // Each icon is built twice, once with a width and height of 0 and once with no arguments. Both
    // must give the picture's size and a transparent bitmap.
    for (std::span<const Value> args : {std::span<const Value>(zeros), std::span<const Value>()}) {
      auto made = cls->create(args).cast<BitmapData>();
      ASSERT_TRUE(made);
      EXPECT_EQ(made->get_width(), icon.width);
      EXPECT_EQ(made->get_height(), icon.height);
      EXPECT_TRUE(made->get_transparent());
      // Asks for a subclass instead of the same class, so an icon may be built as a type derived
      // from the one that was looked up.
      EXPECT_TRUE(made->get_class().isSubclassOf(*cls));
      EXPECT_TRUE(made->get_class().isSubclassOf(BitmapData::static_class()));
    }
  }
}

TEST(DebuggerIcons, SizeComesFromThePictureAndTheCrossIsShared) {
  // The requested 100 x 100 is ignored; the picture decides the size.
  EXPECT_EQ(make<flixel::system::debug::GraphicCloseButton>(100, 100)->get_width(), 8);
  EXPECT_EQ(make<flixel::system::debug::GraphicCloseButton>(100, 100)->get_height(), 8);
  auto cross = make<flixel::system::debug::interaction::tools::GraphicCursorCross>(0, 0);
  // The third argument turns transparency off and leaves the size alone.
  auto opaque = make<flixel::system::debug::interaction::tools::GraphicCursorCross>(0, 0, false);
  EXPECT_FALSE(opaque->get_transparent());
  EXPECT_EQ(opaque->get_width(), 11);
  auto def = Reflection::createInstance(
                 "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorDefault")
                 .cast<BitmapData>();
  // Two different classes must show the same picture. Comparing the encoded bytes covers every
  // pixel without a loop over both bitmaps.
  EXPECT_EQ(cross->encodePng(), def->encodePng());
  // One-pixel lines through the centre, full width and height.
  EXPECT_EQ(cross->getPixel32(5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(cross->getPixel32(0, 5), 0xFFFFFFFFu);
  // The top byte of a pixel is its alpha, so the corner away from both lines must be fully
  // transparent whatever its colour bits are.
  EXPECT_EQ(cross->getPixel32(0, 0) >> 24, 0u);
}

TEST(DebuggerIcons, ResourceNameIsReadAtEachConstruction) {
  using flixel::system::debug::GraphicLog;
  using flixel::system::debug::GraphicStats;
  // Kept because the name is a static shared by the whole test program; later tests that build
  // this icon depend on its being put back.
  const std::string original = GraphicLog::resourceName;
  auto before = make<GraphicLog>(0, 0);
  // Points the log icon at the stats picture. An icon made afterwards shows the new picture, while
  // the one made before keeps the old one, so the name is read while constructing and not cached.
  Reflection::setStatic(GraphicLog::static_class(), "resourceName", Value(GraphicStats::resourceName));
  auto after = make<GraphicLog>(0, 0);
  EXPECT_EQ(after->encodePng(), make<GraphicStats>(0, 0)->encodePng());
  EXPECT_NE(before->encodePng(), after->encodePng());
  Reflection::setStatic(GraphicLog::static_class(), "resourceName", Value("no such resource"));
  auto missing = make<GraphicLog>(0, 0);
  // An unknown resource gives an empty bitmap of 0 x 0 and no exception, so a wrong name is easy
  // to miss at run time.
  EXPECT_EQ(missing->get_width(), 0);
  EXPECT_EQ(missing->get_height(), 0);
  // The checks before this line are non-fatal, so a failed one still reaches the restore. Keep it
  // that way when adding checks above.
  GraphicLog::resourceName = original;
  EXPECT_EQ(make<GraphicLog>(0, 0)->get_width(), 11);
}

// ---- system button ------------------------------------------------------------

TEST(FlxSystemButton, AlphaAndClickTable) {
  // One event and the state expected right after it. Steps build on each other within a case, so
  // their order matters.
  struct Step {
    const char* event;  // a mouse event type, or "toggle", "disable", "enable"
    double alpha;
    bool toggled;
    // A running total since the button was made, not the calls of this step alone.
    int calls;
  };
  struct Case {
    const char* name;
    bool toggleMode;
    bool withHandler;
    std::vector<Step> steps;
  };
  // In toggle mode a toggled button is 0.3 opaque, or 0.5 after the pointer leaves; hovering an
  // untoggled one gives 0.8. A release counts only after a press: in the first case the first
  // "mouseUp" flips toggled and calls the handler, and the second does nothing. In the disabled
  // case the press is remembered, the release while disabled does not use it up, and the release
  // after enabling makes the one call.
  const Case cases[] = {
      {"toggle mode",
       true,
       true,
       {{"toggle", 0.3, true, 0}, {"mouseDown", 0.3, true, 0}, {"mouseUp", 1.0, false, 1}, {"mouseUp", 1.0, false, 1}}},
      {"hover", true, true, {{"mouseOver", 0.8, false, 0}, {"mouseOut", 1.0, false, 0}}},
      {"toggled while hovered", true, true, {{"mouseOver", 0.8, false, 0}, {"toggle", 0.3, true, 0}, {"mouseOut", 0.5, true, 0}}},
      {"plain button keeps alpha",
       false,
       true,
       {{"toggle", 1.0, true, 0}, {"mouseDown", 1.0, true, 0}, {"mouseUp", 1.0, false, 1}}},
      {"disabled press still arms",
       false,
       true,
       {{"disable", 1.0, false, 0},
        {"mouseOver", 1.0, false, 0},
        {"mouseDown", 1.0, false, 0},
        {"mouseUp", 1.0, false, 0},
        {"enable", 1.0, false, 0},
        {"mouseUp", 1.0, true, 1}}},
      {"no handler", false, false, {{"mouseDown", 1.0, false, 0}, {"mouseUp", 1.0, true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    platform::rt::Callable handler;
    // The handler refers to the counter, which is declared before both handler and button and so
    // outlives them.
    if (c.withHandler) handler = platform::rt::Callable::from([&calls] { ++calls; });
    // Each case gets a new button, so no press or hover carries over. Without a handler the
    // callable stays empty, and a click must still flip toggled.
    auto button = make<FlxSystemButton>(make<flixel::system::debug::GraphicCloseButton>(0, 0), handler, c.toggleMode);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.event);
      std::string e = s.event;
      // Written by name so that the setter runs as it does for scripts. This step can only set
      // true; going back to false is left to a click.
      if (e == "toggle") Reflection::setField(*button, "toggled", Value(true));
      else if (e == "disable") button->enabled = false;
      else if (e == "enable") button->enabled = true;
      else send(*button, s.event);
      EXPECT_NEAR(button->get_alpha(), s.alpha, 1e-9);
      EXPECT_EQ(button->toggled, s.toggled);
      EXPECT_EQ(calls, s.calls);
    }
  }
}

TEST(FlxSystemButton, IconFieldsAndDestroy) {
  auto button = make<FlxSystemButton>();
  EXPECT_EQ(button->get_numChildren(), 0);
  button->changeIcon(make<flixel::system::debug::GraphicCloseButton>(0, 0));
  auto first = button->_icon;
  // The second icon must replace the first. Were it merely added, the button would have two
  // children and the first would still be at index 0.
  button->changeIcon(make<flixel::system::debug::GraphicCloseButton>(0, 0));
  EXPECT_EQ(button->get_numChildren(), 1);
  EXPECT_NE(button->getChildAt(0).get(), first.get());
  EXPECT_EQ(button->get_width(), 8);
  auto names = Reflection::fieldNames(*button);
  // A button's own fields come after the inherited ones, so the last five names are compared. A
  // new listed field on the button shifts this window and has to be added to the expected list.
  std::vector<std::string> own(names.end() - 5, names.end());
  EXPECT_EQ(own, (std::vector<std::string>{"enabled", "toggleMode", "toggled", "_icon", "_mouseDown"}));
  button->destroy();
  for (const char* type : {"mouseUp", "mouseDown", "mouseOut", "mouseOver"}) EXPECT_FALSE(button->hasEventListener(type));
  // With its listeners gone the button no longer dims: a hover that gave 0.8 in toggle mode leaves
  // alpha at 1.
  send(*button, "mouseOver");
  EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
}

// ---- windows --------------------------------------------------------------------

// Every window test runs with a save slot of its own under a private folder.
struct WindowTest : ::testing::Test {
  // The order matters. The data folder is redirected before the save is bound, so that the slot is
  // looked up under the private folder and not among the user's own files.
  void SetUp() override {
    // Copied into a string at once, because the pointer from getenv may become invalid when setenv
    // changes the variable below.
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous = old;
    std::string templ = (fs::temp_directory_path() / "dvwindow-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, which is why the path sits in
    // a modifiable string.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = templ;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    savedSave = flixel::FlxG::save;
    savedAmount = Window::windowAmount;
    flixel::FlxG::save = make<flixel::util::FlxSave>();
    ASSERT_TRUE(flixel::FlxG::save->bind("debugger-windows"));
    flixel::FlxG::save->erase();
    // Windows take their number from this counter, so each test starts at 0 and can expect fixed
    // ids.
    Window::windowAmount = 0;
  }
  // Undoes SetUp: the test's slot is emptied and destroyed while it is still the current one, and
  // then the previous save, counter and environment come back.
  void TearDown() override {
    flixel::FlxG::save->erase();
    flixel::FlxG::save->destroy();
    flixel::FlxG::save = savedSave;
    Window::windowAmount = savedAmount;
    if (previous) setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    // With an error code the removal reports trouble without throwing, so a leftover folder cannot
    // break the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Fetched from the save on each call, so a check sees what the windows have stored up to that
  // moment.
  Ref<platform::rt::Array> settings() {
    return flixel::FlxG::save->data->get("windowSettings").asArray();
  }
  std::string root;
  // Empty when the variable was not set at all, which is different from being set to an empty
  // text; TearDown then unsets it.
  std::optional<std::string> previous;
  Ref<flixel::util::FlxSave> savedSave;
  int32_t savedAmount = 0;
};

TEST_F(WindowTest, ResizeAndBoundsTable) {
  // The optional bounds are applied before the resize. The wanted size is checked after the resize
  // and the wanted position after the move that follows.
  struct Case {
    const char* name;
    double width, height;
    std::optional<platform::geom::Rectangle> bounds;
    double x, y;
    int32_t wantWidth, wantHeight;
    double wantX, wantY;
  };
  // Sizes lose their sign and fraction, so -120.7 becomes 120, and values too big for the integer
  // stop at its maximum. In the last row the width 80 is cut to 40, the width of the bounds; x can
  // then be at most 10 + 40 - 40 = 10, and y at most 10 + 100 - 40 = 70.
  const Case cases[] = {
      {"negative and fractional", -120.7, 80, std::nullopt, 0, 0, 120, 80, 0, 0},
      {"zero gives the minimum", 0, 0, std::nullopt, 0, 0, 50, 30, 0, 0},
      {"bounds cap the size", 300, 300, platform::geom::Rectangle(0, 0, 100, 60), 0, 0, 100, 60, 0, 0},
      {"huge sizes saturate", 1e300, 1e300, std::nullopt, 0, 0, 2147483647, 2147483647, 0, 0},
      {"bounds clamp the position", 80, 40, platform::geom::Rectangle(10, 10, 40, 100), 30, 200, 40, 40, 10, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument makes the window closable, so these windows take no number and leave the
    // visibility record alone.
    auto window = make<Window>("w", nullptr, 0, 0, true, nullptr, true);
    if (c.bounds) window->updateBounds(make<platform::geom::Rectangle>(*c.bounds));
    window->resize(c.width, c.height);
    EXPECT_EQ(window->_width, c.wantWidth);
    EXPECT_EQ(window->_height, c.wantHeight);
    window->reposition(c.x, c.y);
    EXPECT_DOUBLE_EQ(window->get_x(), c.wantX);
    EXPECT_DOUBLE_EQ(window->get_y(), c.wantY);
  }
  // Bounds set after sizing, narrower than the window: x ends at
  // right - width, left of the bounds.
  auto wide = make<Window>("n", nullptr, 60, 40, true, nullptr, true);
  wide->updateBounds(make<platform::geom::Rectangle>(100, 0, 30, 200));
  wide->reposition(150, 0);
  // The right edge of the bounds is 100 + 30 = 130, so x is 70 even though the bounds begin at
  // 100: the right edge wins when both cannot be kept.
  EXPECT_DOUBLE_EQ(wide->get_x(), 130 - 60);
}

TEST_F(WindowTest, LayoutOfTheParts) {
  auto unsized = make<Window>("unsized", nullptr, 0, 0, true, nullptr, true);
  // A window made with size 0 has a header 1 wide; the minimum of 50 x 30 comes in when resize is
  // called.
  EXPECT_DOUBLE_EQ(unsized->_header->get_width(), 1);
  auto window = make<Window>("Title", make<flixel::system::debug::GraphicCloseButton>(0, 0), 200, 100, true, nullptr,
                             true);
  EXPECT_DOUBLE_EQ(window->_header->get_width(), 200);
  EXPECT_DOUBLE_EQ(window->_background->get_y(), 15);
  // The header takes the top 15, which leaves 100 - 15 = 85 for the background. The shadow starts
  // at the bottom edge, and the 10 x 10 handle sits in the corner at 200 - 10 and 100 - 10.
  EXPECT_DOUBLE_EQ(window->_background->get_height(), 85);
  EXPECT_DOUBLE_EQ(window->_shadow->get_y(), 100);
  EXPECT_DOUBLE_EQ(window->_handle->get_x(), 190);
  EXPECT_DOUBLE_EQ(window->_handle->get_y(), 90);
  // The 8 wide close button keeps a gap of 3 to the right edge.
  EXPECT_DOUBLE_EQ(window->_closeButton->get_x(), 200 - 8 - 3);
  EXPECT_DOUBLE_EQ(window->_icon->get_x(), 5);
  // The title follows the icon: 5 of margin, the 8 wide icon and a gap of 2. The icon's width is
  // part of the sum, so another icon size moves the title.
  EXPECT_DOUBLE_EQ(window->_title->get_x(), 5 + 8 + 2);
  EXPECT_DOUBLE_EQ(window->_title->get_alpha(), Window::HEADER_ALPHA);
  // A closable window takes no number and writes nothing.
  EXPECT_EQ(Window::windowAmount, 0);
  EXPECT_TRUE(flixel::FlxG::save->data->get("windowSettings").isNull());
}

TEST_F(WindowTest, VisibilityRecord) {
  std::vector<Ref<Window>> windows;
  // Makes windows with ids 0 to 10. The first ten start visible and have an entry each; the
  // eleventh starts hidden and has none, so the record is 10 long.
  for (int i = 0; i < 11; ++i) windows.push_back(make<Window>("w" + std::to_string(i)));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(windows[i]->get_visible()) << i;
  EXPECT_EQ(windows[10]->_id, 10);
  EXPECT_FALSE(windows[10]->get_visible());
  EXPECT_EQ(settings()->get_length(), 10);
  // Showing window 10 is what creates its entry, and the record grows to 11.
  windows[10]->setVisible(true);
  EXPECT_EQ(settings()->get_length(), 11);
  EXPECT_TRUE(settings()->at(10).asBool());
  windows[3]->toggleVisible();
  EXPECT_FALSE(settings()->at(3).asBool());
  // The counter tells how many numbers were handed out; hiding or showing a window does not change
  // it.
  EXPECT_EQ(Window::windowAmount, 11);
  // A toggle button mirrors the hidden state.
  windows[3]->toggleButton = make<FlxSystemButton>(nullptr, nullptr, true);
  // The window was hidden by the toggle above. Its button's toggled flag means hidden, so it must
  // be false once the window is shown again.
  windows[3]->setVisible(true);
  EXPECT_FALSE(windows[3]->toggleButton->toggled);
}

TEST_F(WindowTest, UnboundSaveKeepsTheVisibilityInMemory) {
  // Leaves a save object that is no longer bound to a slot, so the window has to keep its
  // visibility in its own state.
  flixel::FlxG::save->destroy();
  auto window = make<Window>("loose");
  EXPECT_TRUE(window->get_visible());
  window->setVisible(false);
  EXPECT_FALSE(window->get_visible());
  window->putOnTop();  // no parent: nothing happens
  // Goes one step further, with no save object at all; making and showing a window must still
  // work.
  flixel::FlxG::save = nullptr;
  auto another = make<Window>("no slot at all");
  another->setVisible(true);
  EXPECT_TRUE(another->get_visible());
  // TearDown erases and destroys the current save, so a bound one has to be in place again before
  // the test ends.
  flixel::FlxG::save = make<flixel::util::FlxSave>();
  flixel::FlxG::save->bind("debugger-windows");
}

TEST_F(WindowTest, DragResizeAndCloseThroughTheStage) {
  testing_input::InputTestGame game;
  using platform::app::WindowEventType;
  // Windows are put into a sprite of their own and not straight onto the stage, so that hiding
  // this sprite can be tested further down.
  auto parent = make<platform::display::Sprite>();
  game.stage->addChild(parent);
  auto window = make<Window>("drag me", nullptr, 100, 80, true, nullptr, false);
  parent->addChild(window);
  window->reposition(50, 50);
  game.stage->frame();  // "enterFrame" lets the window find its stage
  EXPECT_FALSE(window->hasEventListener("enterFrame"));
  // The window is at (50, 50) and its header is 15 high, so this point lies on the header, 10
  // right of and 5 below the window's corner.
  game.window(WindowEventType::MouseMove, 60, 55);
  EXPECT_TRUE(window->_overHeader);
  game.window(WindowEventType::MouseDown, 60, 55);
  EXPECT_TRUE(window->_dragging);
  game.window(WindowEventType::MouseMove, 100, 55);
  // The grabbed offset is kept: 100 - 10 = 90 for x and 55 - 5 = 50 for y.
  EXPECT_DOUBLE_EQ(window->get_x(), 90);
  EXPECT_DOUBLE_EQ(window->get_y(), 50);
  game.window(WindowEventType::MouseUp, 100, 55);
  EXPECT_FALSE(window->_dragging);

  // The grip: the grabbed point stays under the pointer.
  game.window(WindowEventType::MouseMove, 90 + 97, 50 + 77);
  EXPECT_TRUE(window->_overHandle);
  game.window(WindowEventType::MouseDown, 90 + 97, 50 + 77);
  EXPECT_TRUE(window->_resizing);
  game.window(WindowEventType::MouseMove, 90 + 117, 50 + 87);
  // The pointer went 20 right and 10 down from where it grabbed the handle, so 100 x 80 becomes
  // 120 x 90.
  EXPECT_EQ(window->_width, 120);
  EXPECT_EQ(window->_height, 90);
  game.window(WindowEventType::MouseUp, 0, 0);

  // While the parent is hidden nothing is hovered.
  parent->set_visible(false);
  // The point is still over the header, 10 right of and 5 below the window's corner, so only the
  // hidden parent can explain a false flag.
  game.window(WindowEventType::MouseMove, 100, 55);
  EXPECT_FALSE(window->_overHeader);
  parent->set_visible(true);

  auto closable = make<Window>("close me", nullptr, 100, 50, false, nullptr, true);
  parent->addChild(closable);
  game.stage->frame();
  // Keeps the button in hand, because the window lets go of its own reference when it closes.
  auto button = closable->_closeButton;
  // The button's position is relative to its window, and the parent sits at the origin, so the two
  // add up to stage coordinates. The extra 2 lands inside the 8 x 8 button and off its edge.
  double bx = closable->get_x() + button->get_x() + 2, by = closable->get_y() + button->get_y() + 2;
  game.window(WindowEventType::MouseMove, bx, by);
  game.window(WindowEventType::MouseDown, bx, by);
  game.window(WindowEventType::MouseUp, bx, by);
  // A full click on the button destroys the window: its parts are released and its listeners
  // removed, as with a direct call of destroy.
  EXPECT_FALSE(closable->_header);
  EXPECT_FALSE(closable->_closeButton);
  EXPECT_FALSE(closable->hasEventListener("mouseDown"));

  // This window has been dragged and resized through the stage, so the events below would show a
  // stage listener that destroy left behind.
  window->destroy();
  EXPECT_FALSE(window->hasEventListener("mouseDown"));
  // Events after the destroy reach nothing.
  game.window(WindowEventType::MouseMove, 10, 10);
  game.window(WindowEventType::MouseDown, 10, 10);
  game.window(WindowEventType::MouseUp, 10, 10);
  game.stage->removeChild(parent);
}

// A colour is given as alpha, red, green and blue, but a text field's colour holds no alpha. The
// top byte therefore becomes the alpha of the field itself.
TEST(DebuggerUtil, TextFieldsTakeTheColoursAlphaByte) {
  auto plain = DebuggerUtil::createTextField();
  EXPECT_DOUBLE_EQ(plain->get_x(), 0);
  EXPECT_DOUBLE_EQ(plain->get_alpha(), 1.0);
  EXPECT_FALSE(plain->get_selectable());
  EXPECT_FALSE(plain->get_multiline());
  EXPECT_FALSE(plain->get_wordWrap());
  EXPECT_EQ(plain->get_defaultTextFormat()->size, 12.0);
  EXPECT_EQ(plain->get_textColor(), 0xFFFFFFu & 0xFFFFFF);
  auto red = DebuggerUtil::createTextField(3, 4, 0x80FF0000, 9);
  // The top byte 0x80 is 128, giving an alpha of about 0.5; the remaining 0xFF0000 is the red
  // checked below.
  EXPECT_DOUBLE_EQ(red->get_alpha(), 128.0 / 255.0);
  EXPECT_EQ(red->get_textColor() & 0xFFFFFF, 0xFF0000u);
  EXPECT_DOUBLE_EQ(red->get_y(), 4);
}

// ---- tooltips --------------------------------------------------------------------

struct TooltipTest : ::testing::Test {
  void SetUp() override {
    container = make<platform::display::Sprite>();
    game.stage->addChild(container);
    // Sets the shared container that tooltips are added to, so it has to run before a test calls
    // add.
    Tooltip::init(container);
  }
  // The container and the list of tooltips are static, so both are reset here; otherwise tips of
  // one test would still be found in the next.
  void TearDown() override {
    Tooltip::init(nullptr);
    Tooltip::_tooltips.clear();
    game.stage->removeChild(container);
  }
  testing_input::InputTestGame game;
  Ref<platform::display::Sprite> container;
};

TEST_F(TooltipTest, SizeAndPlacement) {
  auto owner = make<platform::display::Sprite>();
  auto tip = Tooltip::add(owner, "Mover (Shift)");
  EXPECT_EQ(tip->get_parent(), container.get());
  EXPECT_FALSE(tip->get_visible());
  // The text's width is cut to a whole number before the 8 of margin is added, and the height is
  // treated the same way.
  EXPECT_EQ(tip->_width, static_cast<int32_t>(tip->textField->get_textWidth()) + 8);
  EXPECT_EQ(tip->_height, static_cast<int32_t>(tip->textField->get_textHeight()) + 8);
  // Takes the size of the content, not of the whole tip: 100 + 8 = 108, and -30 loses its sign
  // before the margin makes it 38.
  tip->resize(100, -30);
  EXPECT_EQ(tip->_width, 108);
  EXPECT_EQ(tip->_height, 38);

  // A tip goes 10 right of and 10 below the pointer. Here that would start it at x 1285, past the
  // right edge at 1280, so it is pushed left until it ends there, while y is simply 300 + 10.
  send(*owner, "mouseOver", 1275, 300);
  EXPECT_TRUE(tip->get_visible());
  EXPECT_DOUBLE_EQ(tip->get_x() + tip->get_width(), 1280);
  EXPECT_DOUBLE_EQ(tip->get_y(), 310);
  send(*owner, "mouseOver", 20, 20);  // already shown: stays put
  EXPECT_DOUBLE_EQ(tip->get_y(), 310);
  send(*owner, "mouseOut");
  EXPECT_FALSE(tip->get_visible());
  send(*owner, "mouseOver", 20, 20);
  // Hiding the tip lets the next hover place it anew, at 20 + 10 = 30.
  EXPECT_DOUBLE_EQ(tip->get_x(), 30);
}

TEST_F(TooltipTest, RemoveDestroysOnlyTheFirstAndEdgeCases) {
  auto owner = make<platform::display::Sprite>();
  auto first = Tooltip::add(owner, "one");
  auto second = Tooltip::add(owner, "two");
  // A sprite that has no tooltip gives false and leaves the list as it is.
  EXPECT_FALSE(Tooltip::remove(make<platform::display::Sprite>()));
  // Two tips share this owner, and one call takes away the one added first. The second keeps its
  // owner, so clearing an owner completely takes one call per tip.
  EXPECT_TRUE(Tooltip::remove(owner));
  EXPECT_FALSE(first->owner);
  EXPECT_EQ(first->get_numChildren(), 0);
  EXPECT_EQ(second->owner.get(), owner.get());
  EXPECT_TRUE(Tooltip::remove(owner));
  // With both tips removed the owner's hover has to leave them hidden, which would fail if a
  // removed tip still listened.
  send(*owner, "mouseOver", 5, 5);
  EXPECT_FALSE(first->get_visible());
  EXPECT_FALSE(second->get_visible());

  // Without an owner: shown only by its user.
  auto loose = Tooltip::add(nullptr, "values");
  EXPECT_FALSE(loose->get_visible());
  loose->setVisible(true);
  EXPECT_TRUE(loose->get_visible());

  // Before `init`, and without a parent: nothing breaks.
  Tooltip::init(nullptr);
  // With no container set, the tip is made without a parent, and showing it or raising it must
  // cope with that.
  auto early = Tooltip::add(owner, "early");
  EXPECT_EQ(early->get_parent(), nullptr);
  early->setVisible(true);
  early->putOnTop();
  EXPECT_TRUE(early->get_visible());
  // The constants are looked up by name in the overlay's list of statics; other entries and their
  // order do not matter.
  auto statics = TooltipOverlay::static_class().staticNames();
  for (const char* constant : {"BG_COLOR", "TEXT_ALPHA", "MARGIN_X", "MARGIN_Y"})
    EXPECT_NE(std::find(statics.begin(), statics.end(), constant), statics.end()) << constant;
}

}  // namespace
