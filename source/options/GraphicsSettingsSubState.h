#pragma once
// The graphics settings page: low quality, anti-aliasing (with the preview
// character), the frame rate, and the screen resolution and scale mode.
// The last two edit pending copies; Enter on their row applies them. Its
// resolution routine also runs at start-up, from the title screen.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "options/BaseOptionsMenu.h"

namespace options {

class GraphicsSettingsSubState : public BaseOptionsMenu {
  RT_DECLARE_CLASS(GraphicsSettingsSubState, BaseOptionsMenu)
 public:
  static constexpr const char* DEFAULT_RESOLUTION = "1280 x 720";
  static constexpr int32_t MIN_FRAMERATE = 60;
  static constexpr int32_t MAX_FRAMERATE = 240;

  GraphicsSettingsSubState();
  void update(double elapsed) override;

  // Every sprite of the page takes the anti-aliasing setting at once.
  void onChangeAntiAliasing();
  // The engine's update and draw rates follow the frame-rate setting; the
  // update rate goes first when raising, so a step never outlasts a frame.
  void onChangeFramerate();

  // Applies ClientPrefs.screenRes to the window and the cameras' default
  // zoom, then has the running screen re-apply its scale mode.
  static void onChangeRes();
  // The start-up's resolution: onChangeRes, unless the command line sizes
  // the window for this run ("--window-width", "--window-height",
  // "--window-fullscreen"); then that size wins and the saved setting is
  // left as it is.
  static void onStartUpRes();
  static bool commandLineSizesWindow(const std::vector<std::string>& arguments);
  // Width and height of a "W x H" text with positive integers; none for
  // anything else.
  static std::optional<std::pair<int32_t, int32_t>> parseResolution(const std::string& text);
  // The resolution row's choices.
  static const std::vector<std::string>& resolutions();

 private:
  void applyResolution();
  void applyScaleMode();
};

}  // namespace options
