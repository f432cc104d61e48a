/*
 * Lets the user turn and scale one selected sprite by dragging four markers around it. activate()
 * picks the target; each update() then places the pointer, the target's area and the markers in
 * screen space, lets a press on a marker start an action, and applies the running action until the
 * pointer is released. The values recorded by startAction() are the base for the whole drag: each
 * step recomputes angle or scale from them instead of adding to the last result. World positions
 * come from the sprite and the window's pointer, and scrollX() and scrollY() convert between the
 * two spaces.
 */
#include "engine/debug/interaction/tools/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/GraphicTransformCursorDefault.h"
#include "engine/debug/interaction/tools/GraphicTransformCursorRotate.h"
#include "engine/debug/interaction/tools/GraphicTransformCursorScaleX.h"
#include "engine/debug/interaction/tools/GraphicTransformCursorScaleXY.h"
#include "engine/debug/interaction/tools/GraphicTransformCursorScaleY.h"
#include "engine/debug/interaction/tools/GraphicTransformTool.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::debug::interaction::tools {

using flixel::math::FlxPoint;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

constexpr double kPi = 3.141592653589793;

// With no camera the scroll counts as 0, so world and screen coordinates coincide.
double scrollX() { return flixel::FlxG::camera ? flixel::FlxG::camera->scroll->x : 0; }
double scrollY() { return flixel::FlxG::camera ? flixel::FlxG::camera->scroll->y : 0; }

// Measures the direction from the sprite's origin to a world point, in degrees from -180 to 180.
// As y grows downwards, a point straight to the right gives 0 and one straight below gives 90.
double degreesFrom(const flixel::FlxSprite& sprite, double x, double y) {
  double dx = x - (sprite.x + sprite.origin->x), dy = y - (sprite.y + sprite.origin->y);
  return std::atan2(dy, dx) * 180 / kPi;
}

}  // namespace

Transform::Transform()
    : _actionTargetStartScale(make<FlxPoint>(0, 0)),
      _actionStartPoint(make<FlxPoint>(0, 0)),
      _actionScaleDirection(make<FlxPoint>(0, 0)),
      _targetArea(make<flixel::math::FlxRect>(0, 0, 0, 0)),
      _mouseCursor(make<FlxPoint>(0, 0)) {}

Ref<Tool> Transform::init(Ref<Interaction> brain) {
  Tool::init(brain);
  // Set ahead of setButton() and setCursor(), which take the tooltip text and the cursor's key
  // from it.
  _name = "Transform";
  setButton(&_Transform::GraphicTransformTool::static_class());
  setCursor(make<_Transform::GraphicTransformCursorDefault>(0, 0));
  if (brain) {
    // The keys used here are the strings getCursorNameByMarker() returns, so a hovered marker
    // finds its cursor by name.
    brain->registerCustomCursor(CURSOR_ROTATE, make<_Transform::GraphicTransformCursorRotate>(0, 0));
    brain->registerCustomCursor(CURSOR_SCALE_X, make<_Transform::GraphicTransformCursorScaleX>(0, 0));
    brain->registerCustomCursor(CURSOR_SCALE_Y, make<_Transform::GraphicTransformCursorScaleY>(0, 0));
    brain->registerCustomCursor(CURSOR_SCALE_XY, make<_Transform::GraphicTransformCursorScaleXY>(0, 0));
  }
  // Made without a target object: showTooltip() positions it by hand beside the sprite, and it
  // stays hidden until an action runs.
  _tooltip = Tooltip::add(nullptr, "");
  _tooltip->textField->set_wordWrap(false);
  // One point for each MARKER_ constant, which serve as indices into this list. The points are
  // moved in place afterwards.
  for (int i = 0; i < 4; ++i) _markers.push_back(make<FlxPoint>(0, 0));
  _actionHappening = false;
  _tooltip->setVisible(false);
  // The flag keeps a second init() from adding the listener twice, and tells destroy() whether
  // there is one to remove.
  if (flixel::FlxG::signals && !_listeningToStateSwitch) {
    flixel::FlxG::signals->preStateSwitch.add(Callable::bind(this, &Transform::onPreStateSwitch));
    _listeningToStateSwitch = true;
  }
  return Ref<Tool>(this);
}

// Sprites of the old state are about to go, so the reference to one of them is let go before the
// switch.
void Transform::onPreStateSwitch() { _target = nullptr; }

void Transform::destroy() {
  // The state-switch listener goes with the tool.
  if (_listeningToStateSwitch && flixel::FlxG::signals)
    flixel::FlxG::signals->preStateSwitch.remove(Callable::bind(this, &Transform::onPreStateSwitch));
  _listeningToStateSwitch = false;
  _target = nullptr;
  if (_tooltip) {
    auto& all = Tooltip::_tooltips;
    // This tooltip belongs to no button, so the removal in Tool::destroy() would not find it; it
    // is taken out of the shared list directly.
    all.erase(std::remove(all.begin(), all.end(), _tooltip), all.end());
    if (auto* parent = _tooltip->get_parent()) parent->removeChild(_tooltip);
    _tooltip->destroy();
    _tooltip = nullptr;
  }
  // Called last, as the base part removes the button and its own tooltips.
  Tool::destroy();
}

void Transform::activate() {
  // Cleared first, so activating with nothing selected leaves no target from an earlier use.
  _target = nullptr;
  Interaction* window = brain();
  if (!window || !window->selectedItems || window->selectedItems->get_length() == 0) return;
  for (const auto& member : window->selectedItems->members) {
    if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
    // The first member that passes the test ends the search even if the cast gives null. With a
    // visible plain object ahead of a sprite, the tool has no target.
    _target = member.cast<flixel::FlxSprite>();
    break;
  }
  // This tool draws its own outline, so the window's selection drawing is turned off until
  // deactivate() turns it on again.
  window->shouldDrawItemsSelection = false;
}

void Transform::deactivate() {
  if (Interaction* window = brain()) window->shouldDrawItemsSelection = true;
}

void Transform::update() {
  Interaction* window = brain();
  if (!window || !isActive() || !_target) return;
  // Kept in screen space like the markers, so the distances between them can be compared directly.
  _mouseCursor->set(window->flixelPointer->x - scrollX(), window->flixelPointer->y - scrollY());
  updateTargetArea();
  updateMarkersPosition();
  // Runs after the markers have been placed, because it tests the pointer against them. A press
  // found here starts an action that already takes its first step below.
  handleInteractionsWithMarkersUI();
  if (_actionHappening) {
    updateAction();
    // Checked after updateAction(), so the pointer's position at the release still counts.
    if (window->pointerJustReleased) stopAction();
  }
}

void Transform::updateTargetArea() {
  if (!_target) {
    _targetArea->set(0, 0, 0, 0);
    return;
  }
  _targetArea->set(_target->x - scrollX(), _target->y - scrollY(), _target->get_width(), _target->get_height());
}

// Puts the markers on the corners of the padded area, clockwise from the top left. An area at
// (100, 50) of 32 by 16 gives a box from (95, 45) of 42 by 26, hence corners (95, 45), (137, 45),
// (137, 71) and (95, 71).
void Transform::updateMarkersPosition() {
  double x0 = _targetArea->x - OUTLINE_PADDING, y0 = _targetArea->y - OUTLINE_PADDING;
  double w = _targetArea->width + OUTLINE_PADDING * 2, h = _targetArea->height + OUTLINE_PADDING * 2;
  _markers[MARKER_ROTATE]->set(x0, y0);
  _markers[MARKER_SCALE_X]->set(x0 + w, y0);
  _markers[MARKER_SCALE_XY]->set(x0 + w, y0 + h);
  _markers[MARKER_SCALE_Y]->set(x0, y0 + h);
  // The corners above are those of an unturned box; a sprite with an angle needs them turned along
  // with it.
  if (_target && _target->angle != 0) updateMarkersRotation(w, h);
}

void Transform::updateMarkersRotation(double width, double height) {
  // The centre is worked out before the loop, since the loop moves marker 0, from which it is
  // derived.
  double cx = _markers[0]->x + width * 0.5, cy = _markers[0]->y + height * 0.5;
  double r = _target->angle * kPi / 180;
  double s = flixel::math::FlxMath::fastSin(r), c = flixel::math::FlxMath::fastCos(r);
  for (auto& marker : _markers) {
    double dx = marker->x - cx, dy = marker->y - cy;
    // Standard rotation about the centre. At 90 degrees a corner offset of (-21, -13) becomes (13,
    // -21): the top-left corner goes to the top right, clockwise on screen.
    marker->set(dx * c - dy * s + cx, dx * s + dy * c + cy);
  }
}

void Transform::handleInteractionsWithMarkersUI() {
  Interaction* window = brain();
  // While a drag runs the cursor and marker stay as they were, even if the pointer leaves the
  // marker or crosses another.
  if (!window || _actionHappening) return;
  std::string cursorName;
  for (int32_t i = 0; i < static_cast<int32_t>(_markers.size()); ++i) {
    double dx = _markers[i]->x - _mouseCursor->x, dy = _markers[i]->y - _mouseCursor->y;
    // The limit itself still counts as a hit: a pointer 3 across and 4 down from a marker is
    // exactly 5 away.
    if (std::sqrt(dx * dx + dy * dy) > MARKER_INTERACTION_DISTANCE) continue;
    cursorName = getCursorNameByMarker(i);
    if (window->pointerJustPressed) {
      startAction(i);
      // A press takes the first marker in reach; without a press the loop goes on, and the last
      // marker in reach names the cursor.
      break;
    }
  }
  if (cursorName.empty()) useDefaultCursor();
  else setCursorInUse(cursorName);
}

// Records the state the drag is measured from. Ignored while another action runs, so the base
// values cannot change in mid-drag.
void Transform::startAction(int32_t marker) {
  Interaction* window = brain();
  if (_actionHappening || !window || !_target) return;
  _actionMarker = marker;
  _actionHappening = true;
  // In screen space, to match _mouseCursor, which the scale action subtracts it from.
  _actionStartPoint->set(window->flixelPointer->x - scrollX(), window->flixelPointer->y - scrollY());
  // Measured in world space: the rotate marker moved back by the scroll.
  _actionTargetStartAngle =
      degreesFrom(*_target, _markers[MARKER_ROTATE]->x + scrollX(), _markers[MARKER_ROTATE]->y + scrollY());
  _actionTargetAngle = _target->angle;
  _actionTargetStartScale->set(_target->scale->x, _target->scale->y);
}

void Transform::stopAction() {
  _actionHappening = false;
  // No marker has this index, and updateAction() returns on negative values.
  _actionMarker = -1;
  if (_tooltip) _tooltip->setVisible(false);
}

void Transform::updateAction() {
  if (_actionMarker < 0) return;
  if (_actionMarker == MARKER_ROTATE) updateRotateAction();
  else updateScaleAction();
}

double Transform::pointerAngle() const {
  Interaction* window = brain();
  // The pointer is used in world space as it stands, without taking off the scroll, because the
  // sprite's position is in world space too.
  return window ? degreesFrom(*_target, window->flixelPointer->x, window->flixelPointer->y) : 0;
}

void Transform::updateRotateAction() {
  if (!_target) return;
  // The pointer's turn since the press is added to the angle the target had
  // then, so an already turned sprite does not snap.
  double angle = _actionTargetAngle + (pointerAngle() - _actionTargetStartAngle);
  // With a sprite at 10 degrees, the marker at -135 on the press and the pointer now at -90, the
  // new angle is 10 + 45 = 55.
  _target->set_angle(angle);
  showTooltip("deg: " + formatFloat(angle) + "\nrad: " + formatFloat(angle * kPi / 180));
}

void Transform::updateScaleActionDirection() {
  // No movement counts as positive; the distance is then 0, so the sign has no effect on the
  // scale.
  _actionScaleDirection->x = _mouseCursor->x - _actionStartPoint->x >= 0 ? 1 : -1;
  _actionScaleDirection->y = _mouseCursor->y - _actionStartPoint->y >= 0 ? 1 : -1;
}

// Adds the signed pointer distance, divided by RESIZE_STEP, to the scale at the press. From a
// scale of 1, 25 pixels to the right give 3.5 and 25 to the left give -1.5, so a drag can pass
// through zero and mirror the sprite. The corner marker changes both axes, each by its own
// distance.
void Transform::updateScaleAction() {
  if (!_target) return;
  updateScaleActionDirection();
  if (_actionMarker == MARKER_SCALE_X || _actionMarker == MARKER_SCALE_XY)
    _target->scale->set_x(std::fabs(_mouseCursor->x - _actionStartPoint->x) * _actionScaleDirection->x / RESIZE_STEP +
                          _actionTargetStartScale->x);
  if (_actionMarker == MARKER_SCALE_XY || _actionMarker == MARKER_SCALE_Y)
    _target->scale->set_y(std::fabs(_mouseCursor->y - _actionStartPoint->y) * _actionScaleDirection->y / RESIZE_STEP +
                          _actionTargetStartScale->y);
  // The hitbox has to follow the new scale before the tooltip below reads the width and height.
  _target->updateHitbox();
  // The origin is put at the middle of the unscaled frame, so scaling and turning work about the
  // sprite's centre.
  _target->origin->set(_target->frameWidth * 0.5, _target->frameHeight * 0.5);
  showTooltip("w: " + formatFloat(_target->get_width()) + "\nh: " + formatFloat(_target->get_height()));
}

void Transform::showTooltip(const std::string& message) {
  if (!_tooltip || !_target) return;
  if (!_tooltip->get_visible()) _tooltip->setVisible(true);
  // Follows the target on each step, in screen space.
  _tooltip->reposition(_target->x - scrollX(), _target->y - scrollY());
  _tooltip->setText(message);
}

void Transform::draw() {
  Interaction* window = brain();
  if (!window || !_target || !isActive()) return;
  platform::display::Graphics* gfx = window->getDebugGraphics();
  if (!gfx) return;
  drawTargetAreaOutline(gfx);
  drawMarkers(gfx);
}

void Transform::drawTargetAreaOutline(platform::display::Graphics* gfx) {
  gfx->lineStyle(0.9, 0xFFFF00FF, 1.0);
  gfx->moveTo(_markers[0]->x, _markers[0]->y);
  // The first step draws no length, as the pen is already on marker 0; the rest go round the
  // corners and back. This relies on the marker indices running clockwise.
  for (int i : {0, 1, 2, 3, 0}) gfx->lineTo(_markers[i]->x, _markers[i]->y);
}

void Transform::drawMarkers(platform::display::Graphics* gfx) {
  gfx->lineStyle(0.9, 0xFFFF00FF, 1.0);
  gfx->beginFill(0xFFFF00FF);
  for (int i = 0; i < static_cast<int>(_markers.size()); ++i) {
    const auto& m = _markers[i];
    // The rotate marker is a circle so it can be told from the square scale markers. Circles are
    // placed by their centre, squares by their corner, hence the half size taken off below.
    if (i == MARKER_ROTATE) gfx->drawCircle(m->x, m->y, MARKER_SIZE * 0.9);
    else gfx->drawRect(m->x - MARKER_SIZE * 0.5, m->y - MARKER_SIZE * 0.5, MARKER_SIZE, MARKER_SIZE);
  }
  gfx->endFill();
}

std::string Transform::getCursorNameByMarker(int32_t marker) {
  switch (marker) {
    case MARKER_ROTATE: return CURSOR_ROTATE;
    case MARKER_SCALE_X: return CURSOR_SCALE_X;
    case MARKER_SCALE_XY: return CURSOR_SCALE_XY;
    case MARKER_SCALE_Y: return CURSOR_SCALE_Y;
    // An empty name makes the caller go back to the default cursor.
    default: return "";
  }
}

std::string Transform::formatFloat(double value) {
  // Follows the debugger's precision setting, or three decimals when there is no debugger: 1.23456
  // is rounded to 1.235.
  int32_t precision = flixel::FlxG::debugger ? flixel::FlxG::debugger->precision : 3;
  return platform::rt::formatFloat(flixel::math::FlxMath::roundDecimal(value, precision));
}

}  // namespace flixel::system::debug::interaction::tools

RT_REFLECT(flixel::system::debug::interaction::tools::Transform, "flixel.system.debug.interaction.tools.Transform") {
  using T = flixel::system::debug::interaction::tools::Transform;
  using platform::rt::Value;
  c.constructor<>();
  c.field("_actionTargetStartScale", &T::_actionTargetStartScale);
  c.field("_actionTargetStartAngle", &T::_actionTargetStartAngle);
  c.field("_actionStartPoint", &T::_actionStartPoint);
  c.field("_actionHappening", &T::_actionHappening);
  c.field("_actionMarker", &T::_actionMarker);
  c.field("_actionScaleDirection", &T::_actionScaleDirection);
  c.field("_tooltip", &T::_tooltip);
  c.field("_markers", &T::_markers);
  c.field("_target", &T::_target);
  c.field("_targetArea", &T::_targetArea);
  c.field("_mouseCursor", &T::_mouseCursor);
  c.method("updateTargetArea", &T::updateTargetArea);
  c.method("updateMarkersPosition", &T::updateMarkersPosition);
  c.method("startAction", &T::startAction);
  c.method("stopAction", &T::stopAction);
  c.method("showTooltip", &T::showTooltip);
  // Registered as static, as neither this nor formatFloat() touches an instance.
  c.staticMethod("getCursorNameByMarker", &T::getCursorNameByMarker);
  c.staticMethod("formatFloat", &T::formatFloat);
  c.constant("OUTLINE_PADDING", Value(T::OUTLINE_PADDING));
  c.constant("MARKER_SIZE", Value(T::MARKER_SIZE));
  c.constant("MARKER_INTERACTION_DISTANCE", Value(T::MARKER_INTERACTION_DISTANCE));
  c.constant("RESIZE_STEP", Value(T::RESIZE_STEP));
  c.constant("CURSOR_ROTATE", Value(T::CURSOR_ROTATE));
  c.constant("CURSOR_SCALE_X", Value(T::CURSOR_SCALE_X));
  c.constant("CURSOR_SCALE_Y", Value(T::CURSOR_SCALE_Y));
  c.constant("CURSOR_SCALE_XY", Value(T::CURSOR_SCALE_XY));
  c.constant("MARKER_ROTATE", Value(T::MARKER_ROTATE));
  c.constant("MARKER_SCALE_X", Value(T::MARKER_SCALE_X));
  c.constant("MARKER_SCALE_XY", Value(T::MARKER_SCALE_XY));
  c.constant("MARKER_SCALE_Y", Value(T::MARKER_SCALE_Y));
}
