#pragma once
// Rotates and scales one selected sprite. Activation takes the first
// visible selected object on screen as the target (a non-sprite found first
// leaves none); the target gets a magenta outline with four markers: the
// top-left one turns it, the others scale it in x, in x and y, and in y,
// one unit of scale per RESIZE_STEP pointer pixels. A tooltip shows the
// values while an action runs. A state switch drops the target.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/interaction/tools/Tool.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Graphics.h"

namespace flixel::system::debug::interaction::tools {

class Transform : public Tool {
  RT_DECLARE_CLASS(Transform, Tool)
 public:
  static constexpr double OUTLINE_PADDING = 5.0;
  static constexpr double MARKER_SIZE = 3.0;
  static constexpr double MARKER_INTERACTION_DISTANCE = 5.0;
  static constexpr double RESIZE_STEP = 10.0;
  static constexpr const char* CURSOR_ROTATE = "transformRotate";
  static constexpr const char* CURSOR_SCALE_X = "transformScaleX";
  static constexpr const char* CURSOR_SCALE_Y = "transformScaleY";
  static constexpr const char* CURSOR_SCALE_XY = "transformScaleXY";
  static constexpr int32_t MARKER_ROTATE = 0;
  static constexpr int32_t MARKER_SCALE_X = 1;
  static constexpr int32_t MARKER_SCALE_XY = 2;
  static constexpr int32_t MARKER_SCALE_Y = 3;

  Transform();

  platform::rt::Ref<Tool> init(platform::rt::Ref<Interaction> brain) override;
  void activate() override;
  void deactivate() override;
  void update() override;
  void draw() override;
  void destroy() override;

  void updateTargetArea();
  void updateMarkersPosition();
  void updateMarkersRotation(double width, double height);
  void handleInteractionsWithMarkersUI();
  void startAction(int32_t marker);
  void stopAction();
  void updateAction();
  void updateRotateAction();
  void updateScaleAction();
  void updateScaleActionDirection();
  void drawTargetAreaOutline(platform::display::Graphics* gfx);
  void drawMarkers(platform::display::Graphics* gfx);
  void showTooltip(const std::string& message);
  static std::string getCursorNameByMarker(int32_t marker);
  static std::string formatFloat(double value);
  void onPreStateSwitch();

  platform::rt::Ref<flixel::math::FlxPoint> _actionTargetStartScale;
  double _actionTargetStartAngle = 0;
  platform::rt::Ref<flixel::math::FlxPoint> _actionStartPoint;
  bool _actionHappening = false;
  int32_t _actionMarker = 0;
  platform::rt::Ref<flixel::math::FlxPoint> _actionScaleDirection;
  platform::rt::Ref<flixel::system::debug::TooltipOverlay> _tooltip;
  std::vector<platform::rt::Ref<flixel::math::FlxPoint>> _markers;
  platform::rt::Ref<flixel::FlxSprite> _target;
  platform::rt::Ref<flixel::math::FlxRect> _targetArea;
  platform::rt::Ref<flixel::math::FlxPoint> _mouseCursor;

 private:
  // The pointer's angle around the target, in world space.
  double pointerAngle() const;
  // The target's own angle when the action began.
  double _actionTargetAngle = 0;
  bool _listeningToStateSwitch = false;
};

}  // namespace flixel::system::debug::interaction::tools
