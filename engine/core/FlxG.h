#pragma once
// The global hub: how every engine and game class reaches the running game,
// its size and frame-rate settings, the render method and the services
// behind them (cameras, graphic cache, inputs, sound, plug-ins, signals,
// logging, the global save slot and random generator). Static members only.

#include <cstdint>
#include <string>

#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

// Only declared here, so a file that reaches the hub does not compile every
// service's header: include the header of each service you call.
namespace platform::rt {
class Array;
}
namespace platform::display {
class DisplayObject;
class Stage;
}  // namespace platform::display
namespace flixel {
class FlxBasic;
class FlxCamera;
class FlxSprite;
}  // namespace flixel
namespace flixel::input::gamepad {
class FlxGamepadManager;
}
namespace flixel::input::keyboard {
class FlxKeyboard;
}
namespace flixel::input::mouse {
class FlxMouse;
}
namespace flixel::input::touch {
class FlxTouchManager;
}
namespace flixel::math {
class FlxRandom;
class FlxRect;
}  // namespace flixel::math
namespace flixel::system {
class FlxVersion;
}
namespace flixel::system::frontEnds {
class BitmapFrontEnd;
class BitmapLogFrontEnd;
class CameraFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;
class VCRFrontEnd;
class WatchFrontEnd;
}  // namespace flixel::system::frontEnds
namespace flixel::system::scaleModes {
class BaseScaleMode;
}
namespace flixel::util {
class FlxSave;
}

namespace flixel {

class FlxGame;
class FlxState;

// How cameras draw: batched textured quads, or copying pixels into bitmaps.
enum class FlxRenderMethod : int32_t { DRAW_TILES = 0, BLITTING = 1 };

class FlxG : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxG, platform::rt::Object)
 public:
  FlxG() = delete;

  // -- Settings and time -------------------------------------------------------
  static platform::rt::Ref<flixel::system::FlxVersion> VERSION;
  static bool autoPause;
  static bool fixedTimestep;
  static double timeScale;
  static double elapsed;
  static double maxElapsed;
  static int32_t worldDivisions;
  static platform::rt::Ref<flixel::math::FlxRect> worldBounds;
  static int32_t width;
  static int32_t height;
  static int32_t initialWidth;
  static int32_t initialHeight;
  static double initialZoom;
  static FlxRenderMethod renderMethod;
  static bool renderBlit;
  static bool renderTile;

  // What the loop can run. Scripts write these by name: a time scale of
  // 1e300 made a step no animation or timer could ever finish, a rate of
  // two billion a frame of millions of steps. Past them a write is brought
  // back within them; the first such write of each after a reset is traced.
  static constexpr double MAX_TIME_SCALE = 100;
  static constexpr int32_t MAX_FRAMERATE = 1000;

  // The game's size as a script may set it (its sides, 1 .. MAX_GAME_SIDE):
  // screens make pictures of it (a fade of twice its height), which the
  // texture bound must still take; a side of two billion ended the game at
  // the next screen.
  static constexpr int32_t MAX_GAME_SIDE = 4096;
  static int32_t get_width() { return width; }
  static int32_t set_width(int32_t value);
  static int32_t get_height() { return height; }
  static int32_t set_height(int32_t value);
  static int32_t get_initialWidth() { return initialWidth; }
  static int32_t set_initialWidth(int32_t value);
  static int32_t get_initialHeight() { return initialHeight; }
  static int32_t set_initialHeight(int32_t value);

  static double get_timeScale() { return timeScale; }
  // Within 0 .. MAX_TIME_SCALE; a value that is not a number changes nothing.
  static double set_timeScale(double value);
  static int32_t get_updateFramerate() { return updateFramerate; }
  // 0 counts as 1 and the size is at most MAX_FRAMERATE (the sign stays).
  static int32_t set_updateFramerate(int32_t framerate);
  static int32_t get_drawFramerate() { return drawFramerate; }
  // The size, 1 .. MAX_FRAMERATE.
  static int32_t set_drawFramerate(int32_t framerate);
  static bool get_fullscreen();
  static bool set_fullscreen(bool value);
  static platform::display::Stage* get_stage();
  static platform::rt::Ref<FlxState> get_state();
  static bool get_onMobile() { return false; }
  static const platform::rt::Ref<flixel::system::scaleModes::BaseScaleMode>& get_scaleMode() { return scaleMode; }
  static platform::rt::Ref<flixel::system::scaleModes::BaseScaleMode> set_scaleMode(
      platform::rt::Ref<flixel::system::scaleModes::BaseScaleMode> value);

  // -- Objects and services ----------------------------------------------------
  static platform::rt::Ref<FlxGame> game;
  static platform::rt::Ref<FlxCamera> camera;
  static platform::rt::Ref<flixel::system::frontEnds::CameraFrontEnd> cameras;
  static platform::rt::Ref<flixel::system::frontEnds::BitmapFrontEnd> bitmap;
  static platform::rt::Ref<flixel::system::frontEnds::InputFrontEnd> inputs;
  static platform::rt::Ref<flixel::system::frontEnds::SignalFrontEnd> signals;
  static platform::rt::Ref<flixel::system::frontEnds::ConsoleFrontEnd> console;
  static platform::rt::Ref<flixel::system::frontEnds::LogFrontEnd> log;
  static platform::rt::Ref<flixel::system::frontEnds::BitmapLogFrontEnd> bitmapLog;
  static platform::rt::Ref<flixel::system::frontEnds::WatchFrontEnd> watch;
  static platform::rt::Ref<flixel::system::frontEnds::DebuggerFrontEnd> debugger;
  static platform::rt::Ref<flixel::util::FlxSave> save;
  static platform::rt::Ref<flixel::math::FlxRandom> random;
  // Swipes of the current step; emptied at the end of every step.
  static platform::rt::Ref<platform::rt::Array> swipes;
  static platform::rt::Ref<flixel::input::keyboard::FlxKeyboard> keys;
  // Write through set_mouse, which keeps the input registry in step.
  static platform::rt::Ref<flixel::input::mouse::FlxMouse> mouse;
  static const platform::rt::Ref<flixel::input::mouse::FlxMouse>& get_mouse() { return mouse; }
  static platform::rt::Ref<flixel::input::mouse::FlxMouse> set_mouse(
      platform::rt::Ref<flixel::input::mouse::FlxMouse> newMouse);
  static platform::rt::Ref<flixel::input::touch::FlxTouchManager> touches;
  static platform::rt::Ref<flixel::input::gamepad::FlxGamepadManager> gamepads;
  static platform::rt::Ref<flixel::system::frontEnds::PluginFrontEnd> plugins;
  static platform::rt::Ref<flixel::system::frontEnds::VCRFrontEnd> vcr;
  static platform::rt::Ref<flixel::system::frontEnds::SoundFrontEnd> sound;

  // -- Operations --------------------------------------------------------------
  // Called once by the game object's constructor.
  static void init(FlxGame* game, int32_t width, int32_t height, double zoom);
  static void initRenderMethod();
  // Fresh service objects (front ends, scale mode, save slot, random
  // source), in the order the rest of the engine relies on.
  static void createServices();
  // Called by the game object's reset.
  static void reset();

  // Requests a switch for the next step when the current state agrees.
  static void switchState(platform::rt::Ref<FlxState> nextState);
  // A fresh instance of the current state's class (which must be creatable by name).
  static void resetState();
  static void resetGame();

  // Whether any pair of A (null: the current state) and B (null or A: A with
  // itself) overlapped and passed `processCallback`.
  static bool overlap(FlxBasic* objectOrGroup1 = nullptr, FlxBasic* objectOrGroup2 = nullptr,
                      platform::rt::Callable notifyCallback = nullptr,
                      platform::rt::Callable processCallback = nullptr);
  // Overlap with separation: overlapping solid objects are pushed apart.
  static bool collide(FlxBasic* objectOrGroup1 = nullptr, FlxBasic* objectOrGroup2 = nullptr,
                      platform::rt::Callable notifyCallback = nullptr);
  // Pixel-exact overlap of two sprites (see FlxCollision::pixelPerfectCheck).
  static bool pixelPerfectOverlap(FlxSprite* sprite1, FlxSprite* sprite2, int32_t alphaTolerance = 255,
                                  FlxCamera* camera = nullptr);

  // Inserts relative to the game's input container, clamped to the child list.
  static platform::rt::Ref<platform::display::DisplayObject> addChildBelowMouse(
      platform::rt::Ref<platform::display::DisplayObject> child, int32_t indexModifier = 0);
  static platform::rt::Ref<platform::display::DisplayObject> removeChild(
      platform::rt::Ref<platform::display::DisplayObject> child);
  // Post-processing is not available here: both do nothing.
  static platform::rt::Ref<platform::rt::Object> addPostProcess(platform::rt::Ref<platform::rt::Object> postProcess) {
    return postProcess;
  }
  static void removePostProcess(platform::rt::Ref<platform::rt::Object>) {}

  // An address without "http://" or "https://" gets "http://" in front.
  static void openURL(std::string url, const std::string& target = "_blank");
  static void resizeGame(int32_t width, int32_t height);
  static void resizeWindow(int32_t width, int32_t height);

 private:
  static int32_t updateFramerate;
  static int32_t drawFramerate;
  static platform::rt::Ref<flixel::system::scaleModes::BaseScaleMode> scaleMode;
};

}  // namespace flixel
