// The watch and tracker windows add nothing to a Window: made with the same
// arguments they lay out, number, record their visibility, drag and resize
// exactly as a Window does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/debug/GraphicWatch.h"
#include "engine/debug/Window.h"
#include "engine/debug/watch/Tracker.h"
#include "engine/debug/watch/Watch.h"
#include "engine/input/InputTestGame.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Reflection.h"

namespace {

namespace fs = std::filesystem;
using flixel::system::debug::Window;
using flixel::system::debug::watch::Tracker;
using flixel::system::debug::watch::Watch;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// Checks Watch and Tracker by comparison with a plain Window: a factory builds each class from the
// same Args, shape() turns the result into a list of numbers, and the tests expect equal lists.
// Windows share a static counter that numbers them and a save that records their visibility, so
// freshRun() must reset both before each build that is to be compared. The fixture points the save
// at a temporary folder and puts the globals back afterwards.
struct Args {
  std::string title;
  bool withIcon;
  double width, height;
  bool resizable;
  std::optional<platform::geom::Rectangle> bounds;
  bool closable, alwaysOnTop;
};

using Factory = std::function<Ref<Window>(const Args&)>;

// Hides the class behind one function type, so the tests can loop over window classes with the
// same arguments.
template <class W>
Factory factory() {
  return [](const Args& a) -> Ref<Window> {
    Ref<platform::display::BitmapData> icon;
    if (a.withIcon) icon = make<flixel::system::debug::GraphicWatch>(0, 0);
    Ref<platform::geom::Rectangle> bounds;
    // Each call makes its own Rectangle, so windows built from the same Args do not share one.
    if (a.bounds) bounds = make<platform::geom::Rectangle>(*a.bounds);
    return make<W>(a.title, icon, a.width, a.height, a.resizable, bounds, a.closable, a.alwaysOnTop);
  };
}

// Everything a window shows and keeps, as one comparable list of numbers.
std::vector<double> shape(const Window& w) {
  // A part the window does not have reads as -1, so a missing handle or icon shows up as a
  // difference instead of a null access.
  auto at = [](const auto& part, auto read) { return part ? read(*part) : -1.0; };
  // The tests use the positions in this list: 0 is the width and 2 is x. The handle's two
  // coordinates are packed into one number, so (90, 70) reads as 90070.
  return {static_cast<double>(w._width),
          static_cast<double>(w._height),
          w.get_x(),
          w.get_y(),
          static_cast<double>(w._id),
          w.get_visible() ? 1.0 : 0.0,
          static_cast<double>(w.get_numChildren()),
          at(w._header, [](auto& p) { return p.get_width(); }),
          at(w._background, [](auto& p) { return p.get_height(); }),
          at(w._shadow, [](auto& p) { return p.get_y(); }),
          at(w._handle, [](auto& p) { return p.get_x() * 1000 + p.get_y(); }),
          at(w._icon, [](auto& p) { return p.get_x(); }),
          at(w._closeButton, [](auto& p) { return p.get_x(); }),
          at(w._title, [](auto& p) { return p.get_x(); }),
          w.maxSize ? w.maxSize->x : -1.0};
}

struct WatchTest : ::testing::Test {
  void SetUp() override {
    // Stays empty when the variable was not set, so that TearDown can unset it again instead of
    // leaving an empty value.
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous = old;
    std::string templ = (fs::temp_directory_path() / "dvwatch-XXXXXX").string();
    // mkdtemp() writes the final name over the X's in templ, so the path is copied to root only
    // after the call.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = templ;
    // Set before the save is bound below, so that the save uses the temporary folder and not the
    // user's data.
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    savedSave = flixel::FlxG::save;
    savedAmount = Window::windowAmount;
    flixel::FlxG::save = make<flixel::util::FlxSave>();
    ASSERT_TRUE(flixel::FlxG::save->bind("debugger-watch"));
  }
  void TearDown() override {
    // The test's save is erased and destroyed while FlxG still points to it; only then does the
    // earlier one return.
    flixel::FlxG::save->erase();
    flixel::FlxG::save->destroy();
    flixel::FlxG::save = savedSave;
    Window::windowAmount = savedAmount;
    if (previous)
      setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // The overload with an error code does not throw on file errors, so a failed clean-up cannot
    // break the teardown.
    fs::remove_all(root, ec);
  }
  // A fresh run: an empty save and windows numbered from 0.
  void freshRun() {
    flixel::FlxG::save->erase();
    Window::windowAmount = 0;
  }
  std::string settings() { return flixel::FlxG::save->data->get("windowSettings").toString(); }

  std::string root;
  std::optional<std::string> previous;
  Ref<flixel::util::FlxSave> savedSave;
  int32_t savedAmount = 0;
};

TEST_F(WatchTest, SameArgumentsSameWindow) {
  // Covers no size at all, an icon, a close button, bounds smaller than the requested size, and a
  // negative, fractional width.
  const Args cases[] = {
      {"", false, 0, 0, true, std::nullopt, false, true},
      {"Watch", true, 200, 100, true, std::nullopt, false, true},
      {"closable", false, 120, 60, false, std::nullopt, true, false},
      {"bounded", true, 500, 500, true, platform::geom::Rectangle(10, 20, 300, 200), false, true},
      {"negative", false, -80.5, 45, false, std::nullopt, true, true},
  };
  for (const Args& args : cases) {
    SCOPED_TRACE(args.title);
    freshRun();
    Ref<Window> window = factory<Window>()(args);
    // Moving and hiding the window before comparing brings its limits and its recorded visibility
    // into the result.
    window->reposition(400, 400);
    window->setVisible(false);
    std::vector<double> expected = shape(*window);
    // Taken now because the next freshRun() erases the save.
    std::string expectedSettings = settings();
    int32_t expectedAmount = Window::windowAmount;
    for (const Factory& make : {factory<Watch>(), factory<Tracker>()}) {
      // Without this reset the second window would be numbered 1 instead of 0, and the comparison
      // would fail on the number alone.
      freshRun();
      Ref<Window> other = make(args);
      other->reposition(400, 400);
      other->setVisible(false);
      EXPECT_EQ(shape(*other), expected);
      EXPECT_EQ(settings(), expectedSettings);
      EXPECT_EQ(Window::windowAmount, expectedAmount);
    }
  }
}

TEST_F(WatchTest, NumberingIsShared) {
  freshRun();
  auto w = make<Window>("a");
  auto watch = make<Watch>("b");
  auto tracker = make<Tracker>("c");
  EXPECT_EQ(w->_id, 0);
  EXPECT_EQ(watch->_id, 1);
  EXPECT_EQ(tracker->_id, 2);
  // Hides window number 1, so only the second entry of the saved list turns false.
  watch->toggleVisible();
  EXPECT_EQ(settings(), "[true,false,true,true,true,true,true,true,true,true]");
}

TEST_F(WatchTest, DragAndResizeLikeAWindow) {
  std::vector<std::vector<double>> results;
  for (const Factory& make : {factory<Window>(), factory<Watch>(), factory<Tracker>()}) {
    freshRun();
    // A new game for each class, so no pointer state carries over from the previous round.
    testing_input::InputTestGame game;
    using platform::app::WindowEventType;
    // Written with its full name because the loop variable make hides the function.
    auto parent = platform::rt::make<platform::display::Sprite>();
    game.stage->addChild(parent);
    Ref<Window> window = make({"drag", false, 100, 80, true, std::nullopt, false, true});
    parent->addChild(window);
    window->reposition(50, 50);
    game.stage->frame();
    // The window is at (50, 50), so the press lands 10 across and 5 down, on its header. Moving
    // from 60 to 100 drags it 40 pixels, to x = 90.
    game.window(WindowEventType::MouseMove, 60, 55);
    game.window(WindowEventType::MouseDown, 60, 55);
    game.window(WindowEventType::MouseMove, 100, 55);
    game.window(WindowEventType::MouseUp, 100, 55);
    // The window is now at (90, 50) and 100 by 80 in size, so this point is 3 pixels in from the
    // lower right corner, on the resize handle. Moving it by (20, 10) makes the width 120.
    game.window(WindowEventType::MouseMove, 90 + 97, 50 + 77);
    game.window(WindowEventType::MouseDown, 90 + 97, 50 + 77);
    game.window(WindowEventType::MouseMove, 90 + 117, 50 + 87);
    // The release comes far from the handle and must not change the size that the last move gave.
    game.window(WindowEventType::MouseUp, 0, 0);
    results.push_back(shape(*window));
    window->destroy();
    game.stage->removeChild(parent);
  }
  EXPECT_EQ(results[0][2], 90);   // dragged 40 pixels
  EXPECT_EQ(results[0][0], 120);  // and resized
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
}

TEST_F(WatchTest, CreatedByNameWithEightArguments) {
  freshRun();
  for (const char* name : {"flixel.system.debug.watch.Watch", "flixel.system.debug.watch.Tracker"}) {
    SCOPED_TRACE(name);
    // Same order as in the factory: title, icon, width, height, resizable, bounds, closable,
    // always on top. The empty Values stand for no icon and no bounds.
    std::vector<Value> args{Value("by name"), Value(), Value(150.0), Value(90.0),
                            Value(false),     Value(), Value(true),  Value(false)};
    auto made = platform::rt::Reflection::createInstance(name, args).cast<Window>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->_width, 150);
    EXPECT_EQ(made->_height, 90);
    // Not resizable means no handle, and closable means a close button, which shows that the flags
    // arrived in the right places.
    EXPECT_FALSE(made->_handle);
    EXPECT_TRUE(made->_closeButton);
    EXPECT_EQ(made->_title->get_text(), "by name");
  }
  const auto* tracker = platform::rt::Reflection::resolveClass("flixel.system.debug.watch.Tracker");
  const auto* watch = platform::rt::Reflection::resolveClass("flixel.system.debug.watch.Watch");
  ASSERT_TRUE(tracker && watch);
  // Tracker derives from Watch and reaches Window only through it.
  EXPECT_EQ(tracker->get_parent(), watch);
  EXPECT_EQ(watch->get_parent(), &Window::static_class());
}

}  // namespace
