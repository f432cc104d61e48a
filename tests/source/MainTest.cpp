// The document object: the game fitted to the stage, the start-up steps in
// order, and the frame-rate counter above the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "ClientPrefs.h"
#include "DocumentClass.h"
#include "GroovakLua.h"
#include "Main.h"
#include "StartupTestSupport.h"
#include "TitleState.h"
#include "options/GraphicsSettingsSubState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/ClassRegistry.h"

using flixel::FlxG;

// The zoom is the smaller of the two ratios between stage and game, and the game then grows along
// the other axis to fill the stage. At 800 x 600 the ratios are 0.625 and 0.833, so the height
// becomes 600 / 0.625 = 960. At 1366 x 768 the height decides, and the width of 1280.625 is
// rounded up to 1281. A side of zero or less gives zoom 1 and the game's own size.
TEST(MainFitTest, TheZoomFitsTheGameInsideTheStage) {
  struct Case {
    int32_t stageWidth, stageHeight;
    double zoom;
    int32_t width, height;
  } cases[] = {
      {1280, 720, 1, 1280, 720},         {1920, 1080, 1.5, 1280, 720}, {1366, 768, 768.0 / 720, 1281, 720},
      {800, 600, 0.625, 1280, 960},      {0, 0, 1, 1280, 720},         {0, 720, 1, 1280, 720},
      {1280, 0, 1, 1280, 720},           {-5, 720, 1, 1280, 720},      {640, 360, 0.5, 1280, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stageWidth) + " x " + std::to_string(c.stageHeight));
    Main::Fit fit = Main::fitToStage(c.stageWidth, c.stageHeight, 1280, 720);
    EXPECT_DOUBLE_EQ(fit.zoom, c.zoom);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
  }
}

// The option has to match exactly, so "--verbose=0" does not count, and it may stand anywhere
// after the program name. The environment value "0" means off, while "1" and "yes" both mean on.
TEST(MainTest, VerboseTracesAreAskedForByOptionOrEnvironment) {
  struct Case {
    std::vector<std::string> arguments;
    const char* environment;
    bool verbose;
  } cases[] = {
      {{"drumvale"}, nullptr, false},
      {{"drumvale", "--verbose"}, nullptr, true},
      {{"drumvale", "--window-width=1600", "--verbose"}, nullptr, true},
      {{"--verbose"}, nullptr, false},  // the program's own name is no option
      {{"drumvale", "--verbose=0"}, nullptr, false},
      {{"drumvale"}, "1", true},
      {{"drumvale"}, "yes", true},
      {{"drumvale"}, "0", false},
      {{"drumvale"}, "", false},
      {{}, nullptr, false},
  };
  for (const Case& c : cases) {
    // A null environment is replaced by a text here, since appending a null pointer to a string is
    // undefined.
    SCOPED_TRACE(testing::PrintToString(c.arguments) + " " + (c.environment ? c.environment : "(unset)"));
    EXPECT_EQ(ApplicationMain::wantsVerboseTraces(c.arguments, c.environment), c.verbose);
  }
}

TEST(MainTest, TheScriptFunctionListNamesEachHostFunctionOnce) {
  const std::string list = ApplicationMain::scriptFunctionList();
  std::vector<std::string> lines;
  // Each line is taken up to its newline, so a last name without one would be left out and the
  // comparison below would fail.
  for (size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(list.substr(start, end - start));
  std::vector<std::string> names;
  // A name registered more than once is kept at its first place, so the list must match the
  // registration order as well as the names.
  for (const auto& registration : GroovakLua::registrations())
    if (std::find(names.begin(), names.end(), registration.name) == names.end()) names.emplace_back(registration.name);
  EXPECT_EQ(lines, names);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "makeLuaSprite"), lines.end());
}

// One side or the full-screen switch is enough to count as a size. Names are compared whole, so
// "--window-widthx=3" does not pass as a width.
TEST(MainTest, OnlyAWindowSizeOnTheCommandLineOverridesTheSavedResolution) {
  struct Case {
    std::vector<std::string> arguments;
    bool sizes;
  } cases[] = {
      {{"drumvale"}, false},
      {{"drumvale", "--window-width=1920"}, true},
      {{"drumvale", "--window-height=1080"}, true},
      {{"drumvale", "--window-fullscreen"}, true},
      {{"drumvale", "--window-title=x", "--window-vsync=false"}, false},
      {{"drumvale", "--window-widthx=3"}, false},
      {{"drumvale", "--verbose"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(options::GraphicsSettingsSubState::commandLineSizesWindow(c.arguments), c.sizes);
  }
}

TEST(MainTest, StartUpBuildsTheGameWithTheTitleFirstAndTheCounterAbove) {
  gametest::StartupStage start(1280, 720);
  Main::main();
  auto main = start.main();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->gameWidth, 1280);
  EXPECT_EQ(main->gameHeight, 720);
  EXPECT_EQ(main->zoom, 1);
  EXPECT_EQ(FlxG::width, 1280);
  EXPECT_EQ(FlxG::height, 720);
  EXPECT_EQ(FlxG::get_updateFramerate(), 60);
  EXPECT_EQ(FlxG::get_drawFramerate(), 60);
  EXPECT_TRUE(FlxG::get_state().cast<TitleState>()) << "the splash screen is skipped";
  EXPECT_TRUE(flixel::graphics::FlxGraphic::defaultPersist);
  EXPECT_GT(ClientPrefs::defaultKeys->size(), 0) << "the default bindings are recorded";
  ASSERT_TRUE(Main::fpsVar);
  EXPECT_EQ(Main::fpsVar->get_x(), 10);
  EXPECT_EQ(Main::fpsVar->get_y(), 3);
  EXPECT_EQ(Main::fpsVar->get_textColor(), 0xFFFFFFu);
  EXPECT_TRUE(Main::fpsVar->get_visible());
  // Children draw in index order, so index 1 lies over index 0. The count is asserted before
  // either child is fetched.
  ASSERT_EQ(main->get_numChildren(), 2);
  EXPECT_EQ(main->getChildAt(0).get(), main->get_game().get());
  EXPECT_EQ(main->getChildAt(1).get(), Main::fpsVar.get()) << "the counter draws above the game";
  EXPECT_EQ(start.stage->get_align(), "tl");
  EXPECT_EQ(start.stage->get_scaleMode(), "noScale");
  // Seventy frames are more than the 60 a second set above, which gives the counter time to write
  // a number after its label.
  for (int i = 0; i < 70; ++i) start.frame();
  EXPECT_EQ(Main::fpsVar->get_text().rfind("FPS: ", 0), 0u);
  EXPECT_NE(Main::fpsVar->get_text(), "FPS: ") << "the counter counts the frames";
}

TEST(MainTest, TheCounterIsHiddenWhenTheSettingsSaySo) {
  gametest::StartupStage start;
  // Saved by an earlier run, in the start-up's own save folder.
  gametest::SettingsSlots::bind();
  // The setting has to travel through the disk: flush writes it, and forget drops the bound save,
  // so start-up must load the value itself instead of finding it in memory.
  gametest::SettingsSlots::data()->set("showFPS", platform::rt::Value(false));
  FlxG::save->flush();
  gametest::SettingsSlots::forget();
  Main::main();
  ASSERT_TRUE(Main::fpsVar) << "the counter exists";
  EXPECT_FALSE(Main::fpsVar->get_visible());
}

TEST(MainTest, AStageWithoutSizeLeavesTheGameItsOwnSize) {
  gametest::StartupStage start(0, 0);
  // The capture starts before main() because the message is traced during start-up.
  gametest::TraceCapture traces;
  Main::main();
  auto main = start.main();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->zoom, 1);
  EXPECT_EQ(FlxG::width, 1280);
  EXPECT_EQ(FlxG::height, 720);
  EXPECT_EQ(gametest::countTraces("The stage is 0 x 0: the game keeps its own size"), 1);
}

TEST(MainTest, TheDocumentClassIsRegisteredAsAMain) {
  const platform::rt::ClassInfo* document = platform::rt::ClassRegistry::find("DocumentClass");
  // The lookup gives null for an unregistered name, so it is asserted before the class is asked
  // about its parent.
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->isSubclassOf(Main::static_class()));
  EXPECT_TRUE(platform::rt::ClassRegistry::find("Main"));
  EXPECT_TRUE(platform::rt::ClassRegistry::find("ApplicationMain"));
}
