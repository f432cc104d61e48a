#pragma once
// The path from the process entry to the first screen: the application's
// metadata and window, the preloader hand-off, the document object (Main)
// and the event loop, whose result becomes the process's exit code. An
// exception that leaves all of it shows the "Error" box and ends the
// process with -1.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class ApplicationMain : public platform::rt::Object {
  RT_DECLARE_CLASS(ApplicationMain, platform::rt::Object)
 public:
  ApplicationMain() = delete;

  static constexpr const char* PACKAGE_NAME = "com.hollowmere.drumvale";
  // Shows the trace lines that only report what went as expected.
  static constexpr const char* VERBOSE_OPTION = "--verbose";
  // Prints the host functions song scripts can call, one a line, and ends.
  static constexpr const char* LIST_SCRIPT_FUNCTIONS_OPTION = "--list-script-functions";
  // That list: each name once, in registration order.
  static std::string scriptFunctionList();

  // The process entry's work: the executable's folder becomes the working
  // folder (content paths are relative to it), the static start-up runs,
  // then main. Returns the exit code; -1 after a fatal error.
  static int runProcess(int argc, char** argv);
  // Runs `body`; an exception leaving it shows a box titled "Error" with
  // its text ("null" when it has none) and gives -1.
  static int guard(const std::function<int()>& body);
  // Verbose traces: "--verbose" among the arguments (after the program's
  // own name), or DRUMVALE_VERBOSE set to anything but "" or "0".
  static bool wantsVerboseTraces(const std::vector<std::string>& arguments, const char* environment);

  // Builds and runs the application; the event loop's exit code.
  static int main();
  // `config` overrides window and context attributes by name (null: none).
  static int create(const platform::rt::Ref<platform::rt::Record>& config);
  // Called when preloading completes: the document's main, then "resize"
  // (and "fullScreen" in full screen) on the stage. An exception goes to
  // the stage's error handling.
  static void start(platform::display::Stage* stage);

  // create without the event loop, for callers that drive frames
  // themselves (tests): null when no window could be opened.
  static platform::rt::Ref<platform::app::Application> launch(const platform::rt::Ref<platform::rt::Record>& config);
  // Ends what launch built: the game, the root display object, the stage.
  static void shutdown();

  // The document object's entry, Main::main unless replaced (tests).
  static std::function<void()> documentMain;
  // The running application's stage; null outside launch..shutdown.
  static const platform::rt::Ref<platform::display::Stage>& get_stage();
  // Milliseconds from the process start to the first drawn frame of the
  // first screen; -1 until then.
  static int32_t get_firstFrameTime();

 private:
  static void fillMeta(platform::app::Application& app);
};
