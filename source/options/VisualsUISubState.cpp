#include "options/VisualsUISubState.h"

#include "ClientPrefs.h"
#include "Main.h"
#include "platform/display/FPS.h"
#include "platform/runtime/ClassBuilder.h"

using platform::rt::make;
using platform::rt::Value;

namespace options {

VisualsUISubState::VisualsUISubState() {
  title = "Visuals and UI";
  rpcTitle = "Visuals & UI Settings Menu";
  auto check = [this](const char* name, const char* description, const char* variable, bool defaultValue) {
    auto row = make<Option>(name, std::string(description), variable, "bool", Value(defaultValue));
    addOption(row);
    return row;
  };
  check("Note Splashes", "If unchecked, hitting \"Sick!\" notes won't show particles.", "noteSplashes", true);
  check("Hide HUD", "If checked, hides most HUD elements.", "hideHud", false);
  addOption(make<Option>("Time Bar:", std::string("What should the Time Bar display?"), "timeBarType", "string",
                         Value("Time Left"),
                         std::vector<std::string>{"Time Left", "Time Elapsed", "Song Name", "Disabled"}));
  check("Flashing Lights", "Uncheck this if you're sensitive to flashing lights!", "flashing", true);
  check("Camera Zooms", "If unchecked, the camera won't zoom in on a beat hit.", "camZooms", true);
  check("Score Text Zoom on Hit", "If unchecked, disables the Score text zooming\neverytime you hit a note.",
        "scoreZoom", true);
  auto alpha = make<Option>("Health Bar Transparency",
                            std::string("How much transparent should the health bar and icons be."), "healthBarAlpha",
                            "percent", Value(1));
  alpha->scrollSpeed = 1.6;
  alpha->minValue = 0;
  alpha->maxValue = 1;
  alpha->changeValue = 0.1;
  alpha->decimals = 1;
  addOption(alpha);
  auto fps = check("FPS Counter", "If unchecked, hides FPS Counter.", "showFPS", true);
  fps->onChange = platform::rt::Callable::bind(this, &VisualsUISubState::onChangeFPSCounter);
}

void VisualsUISubState::onChangeFPSCounter() {
  if (Main::fpsVar) Main::fpsVar->set_visible(ClientPrefs::showFPS);
}

}  // namespace options

RT_REFLECT(options::VisualsUISubState, "options.VisualsUISubState") {
  c.constructor<>();
  c.method("onChangeFPSCounter", &options::VisualsUISubState::onChangeFPSCounter);
}
