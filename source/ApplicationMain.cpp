/*
 * Takes the process from its entry point to the event loop and back down again. runProcess does
 * its set-up inside guard, then main and create call launch, which builds the application, its
 * stage and the preloader; the preloader calls start once it is done, and that runs the game's own
 * main. The running application and stage sit in two function-local statics, which launch fills
 * and shutdown empties. Whatever ends the loop, create runs shutdown before the exit code or the
 * exception travels on to guard.
 */
#include "ApplicationMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "GroovakLua.h"
#include "Main.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/system/FlxPreloader.h"
#include "platform/app/FullScreenEvent.h"
#include "platform/app/Lib.h"
#include "platform/app/Preloader.h"
#include "platform/app/UncaughtErrorEvent.h"
#include "platform/app/Window.h"
#include "platform/app/WindowListener.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StaticInit.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

// Being local to the function, the static is built at the first call, so its use does not depend
// on the order in which static objects of different files are initialised.
Ref<platform::app::Application>& application() {
  static Ref<platform::app::Application> app;
  return app;
}

Ref<platform::display::Stage>& stageRef() {
  static Ref<platform::display::Stage> stage;
  return stage;
}

// -1 marks "no frame yet", so a reading of 0 ms still counts as taken.
int32_t& firstFrame() {
  static int32_t ms = -1;
  return ms;
}

// Notes the first frame drawn once the first screen exists. It listens
// after the stage, so the frame it sees has been drawn.
class FirstFrameClock : public platform::app::WindowListener {
 public:
  // Frames drawn while no state exists, such as those under the preloader, are passed over. Once a
  // time is stored, the first test turns later frames away, so the value stays that of the first
  // one.
  void onWindowEvent(const platform::app::WindowEvent& event) override {
    if (event.type != platform::app::WindowEventType::Frame || firstFrame() >= 0) return;
    if (!flixel::FlxG::get_state()) return;
    firstFrame() = platform::app::Lib::realTimer();
    RT_VERBOSE("First frame drawn " + std::to_string(firstFrame()) + " ms after the start");
  }
};

// launch registers this object by address and shutdown removes it by the same address, so it has
// to be a single object that outlives both.
FirstFrameClock& firstFrameClock() {
  static FirstFrameClock clock;
  return clock;
}

// On Linux the /proc link names the real binary even when argv[0] is a bare command or a symlink.
// Failing that, argv[0] is used, then a fixed name. Folders are dropped: "/opt/game/drumvale"
// gives "drumvale".
std::string executableBaseName() {
  const auto& args = platform::app::Application::get_commandLine();
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = args.empty() ? std::filesystem::path("drumvale") : std::filesystem::path(args[0]);
  return self.filename().string();
}

// Content paths are relative to the game folder beside the executable,
// wherever the program was started from.
void enterExecutableFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A relative argv[0] is resolved against the current folder, so this has to happen before the
  // folder changes below. The error_code overloads keep a failure from throwing: it is traced, and
  // the start goes on in the old folder.
  if (ec || self.empty()) self = std::filesystem::absolute(argv0 ? argv0 : "", ec);
  std::filesystem::path folder = self.parent_path();
  if (folder.empty()) return;
  std::filesystem::current_path(folder, ec);
  if (ec) RT_TRACE("Cannot work in the game folder " + folder.string() + ": " + ec.message());
}

}  // namespace

std::function<void()> ApplicationMain::documentMain = [] { Main::main(); };

int ApplicationMain::guard(const std::function<int()>& body) {
  try {
    return body();
  } catch (...) {
    std::string text = platform::app::UncaughtErrorEvent::textOf(std::current_exception());
    RT_TRACE("Error: " + text);
    platform::app::Window::showAlert(text, "Error");
    return -1;
  }
}

int ApplicationMain::runProcess(int argc, char** argv) {
  // The folder change and the static start-up run inside the guard too, so an exception from them
  // also ends in the error box.
  return guard([&] {
    enterExecutableFolder(argc > 0 ? argv[0] : nullptr);
    game_static_init();
    // Song play's script files start as Lua scripts (tests keep their own loaders).
    GroovakLua::installAsLoader();
    // Stored before anything reads it back: the option checks below, then executableBaseName and
    // the window attributes in launch.
    platform::app::Application::setCommandLine(std::vector<std::string>(argv, argv + argc));
    const auto& arguments = platform::app::Application::get_commandLine();
    platform::rt::Verbose::set_on(wantsVerboseTraces(arguments, std::getenv("DRUMVALE_VERBOSE")));
    // Answered before main, so listing the functions opens no window and exits with 0.
    if (std::find(arguments.begin(), arguments.end(), LIST_SCRIPT_FUNCTIONS_OPTION) != arguments.end()) {
      std::fputs(scriptFunctionList().c_str(), stdout);
      return 0;
    }
    return main();
  });
}

bool ApplicationMain::wantsVerboseTraces(const std::vector<std::string>& arguments, const char* environment) {
  // The search skips the program's own name; with an empty list the offset is 0, as begin() + 1
  // would pass the end.
  if (std::find(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(), VERBOSE_OPTION) != arguments.end())
    return true;
  // The comparison is with the exact text, so "0" leaves traces off while "00" and "false" turn
  // them on.
  return environment && *environment && std::string_view(environment) != "0";
}

std::string ApplicationMain::scriptFunctionList() {
  std::vector<std::string> names;
  // A name registered again is dropped and keeps its first place: a, b, a gives "a\nb\n".
  for (const auto& registration : GroovakLua::registrations())
    if (std::find(names.begin(), names.end(), registration.name) == names.end()) names.emplace_back(registration.name);
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

int ApplicationMain::main() { return create(nullptr); }

int ApplicationMain::create(const Ref<platform::rt::Record>& config) {
  Ref<platform::app::Application> app = launch(config);
  // No window means exit code 1, distinct from the -1 that guard gives for an exception.
  if (!app) return 1;
  int code = 0;
  try {
    code = app->exec();
  } catch (...) {
    // Rethrown after the teardown so that guard can still report it.
    shutdown();
    throw;
  }
  shutdown();
  return code;
}

void ApplicationMain::fillMeta(platform::app::Application& app) {
  app.meta["build"] = "38";
  app.meta["company"] = "Hollowmere";
  app.meta["file"] = executableBaseName();
  app.meta["name"] = "Drumvale: Veltrum Engine";
  app.meta["packageName"] = PACKAGE_NAME;
  app.meta["version"] = "0.2.7";
}

Ref<platform::app::Application> ApplicationMain::launch(const Ref<platform::rt::Record>& config) {
  auto app = make<platform::app::Application>();
  fillMeta(*app);
  if (!app->get_window()) {
    platform::app::WindowAttributes& attributes = app->windowAttributes();
    // The config goes in first and the command line second, so an argument wins where both set the
    // same attribute.
    attributes.applyConfig(config);
    attributes.applyArguments(platform::app::Application::get_commandLine());
  }
  Ref<platform::display::Stage> stage;
  try {
    stage = platform::display::Stage::createFor(*app);
  } catch (const platform::rt::Error& e) {
    RT_TRACE(std::string("Cannot open the game window: ") + e.what());
    return nullptr;
  }
  const platform::app::WindowAttributes& attributes = app->get_config().window;
  if (attributes.context.background) stage->set_color(static_cast<uint32_t>(*attributes.context.background));
  if (attributes.frameRate) stage->set_frameRate(*attributes.frameRate);
  // Both are stored before the preloader starts, because the failure path below calls shutdown,
  // which finds them here.
  application() = app;
  stageRef() = stage;
  app->addListener(&firstFrameClock());

  // The engine's preloader shows (transparently) until its first frame and
  // then hands over; only then is the document object created.
  platform::display::Stage* stageForStart = stage.get();
  // The callback holds a plain pointer and so does not keep the stage alive; the reference in
  // stageRef does.
  auto preloader = make<platform::app::Preloader>(make<flixel::system::FlxPreloader>(),
                                                  [stageForStart] { start(stageForStart); });
  try {
    preloader->start(*stage);
  } catch (...) {
    shutdown();
    throw;
  }
  return app;
}

void ApplicationMain::start(platform::display::Stage* stage) {
  try {
    if (documentMain) documentMain();
    if (stage) {
      // Sent after the document's main, so that objects it has just created hear the starting
      // size.
      stage->dispatchEvent(make<platform::display::Event>(platform::display::Event::RESIZE));
      platform::app::Window* window = stage->get_window();
      if (window && window->get_fullscreen())
        stage->dispatchEvent(make<platform::app::FullScreenEvent>(platform::app::FullScreenEvent::FULL_SCREEN, false,
                                                                  false, true, true));
    }
  } catch (...) {
    platform::display::Stage::handleError(std::current_exception());
  }
}

void ApplicationMain::shutdown() {
  // These local references keep both objects alive to the end of the function, after the statics
  // are cleared. The state is destroyed first, while the game, the root and the stage are still in
  // place. The null tests let this run after a launch that stopped halfway.
  Ref<platform::app::Application> app = application();
  Ref<platform::display::Stage> stage = stageRef();
  if (app) app->removeListener(&firstFrameClock());
  if (Ref<flixel::FlxState> state = flixel::FlxG::get_state()) state->destroy();
  if (const Ref<platform::display::Sprite>& root = platform::app::Lib::get_current()) {
    while (root->get_numChildren() > 0) root->removeChildAt(0);
  }
  Main::fpsVar = nullptr;
  flixel::FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  if (stage) stage->detach();
  stageRef() = nullptr;
  application() = nullptr;
}

const Ref<platform::display::Stage>& ApplicationMain::get_stage() { return stageRef(); }
int32_t ApplicationMain::get_firstFrameTime() { return firstFrame(); }

RT_REFLECT(ApplicationMain, "ApplicationMain") {
  c.staticMethod("main", &ApplicationMain::main);
  c.staticMethod("create", &ApplicationMain::create);
  c.staticMethod("start", &ApplicationMain::start);
}
