/*
 * Keeps an object's placement in two forms, the matrix used for mapping and drawing and the scale
 * and rotation that callers set, and answers questions about bounds, coordinates and rendering
 * from them. Changing scale or rotation rebuilds the linear part of the matrix, while setting a
 * whole matrix derives scale and rotation back from it. Queries across the tree walk the parent
 * links upward, composing matrices, colour transforms or alpha; drawing goes downward, with a
 * DrawState extended at this level and passed to renderContent. Subclasses supply content by
 * overriding accumulateBounds and renderContent, which are empty here.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Transform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace platform::display {

using platform::rt::make;
using platform::rt::Ref;

namespace {

// Cosine and sine of an angle in degrees, exact at the quarter turns.
void turn(double degrees, double& cos, double& sin) {
  // std::cos of a quarter turn gives a tiny nonzero value instead of 0, which would leave a trace
  // of skew in the matrix. Angles from set_rotation already lie within -180..180, so these cases
  // cover every quarter turn it can store.
  if (degrees == 0) {
    cos = 1;
    sin = 0;
  } else if (degrees == 90) {
    cos = 0;
    sin = 1;
  } else if (degrees == 180 || degrees == -180) {
    cos = -1;
    sin = 0;
  } else if (degrees == -90) {
    cos = 0;
    sin = -1;
  } else {
    double r = degrees * std::numbers::pi / 180;
    cos = std::cos(r);
    sin = std::sin(r);
  }
}

}  // namespace

void DisplayObject::BoundsBox::add(double x, double y) {
  // One NaN or infinite coordinate would spoil the whole box, so such points are dropped.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  // The first point sets both corners. Merging it with the initial zeros would wrongly pull the
  // origin into the box: a lone point at (5, 5) must give 5..5, not 0..5.
  if (!any) {
    any = true;
    x0 = x1 = x;
    y0 = y1 = y;
    return;
  }
  x0 = std::min(x0, x);
  x1 = std::max(x1, x);
  y0 = std::min(y0, y);
  y1 = std::max(y1, y);
}

void DisplayObject::BoundsBox::addTransformed(const geom::Matrix& m, double bx0, double by0, double bx1,
                                             double by1) {
  // All four corners are needed because under rotation or skew any of them can become an extreme.
  add(mapX(m, bx0, by0), mapY(m, bx0, by0));
  add(mapX(m, bx1, by0), mapY(m, bx1, by0));
  add(mapX(m, bx0, by1), mapY(m, bx0, by1));
  add(mapX(m, bx1, by1), mapY(m, bx1, by1));
}

// Rebuilds a, b, c and d from scale and rotation, leaving the translation alone. With rotation 90
// and scaleX 2, a is 0 and b is 2, so the object's x axis points along the parent's y axis. Skew
// brought in by setMatrix is lost here, since scale and rotation cannot express it.
void DisplayObject::updateLinear() {
  double cos, sin;
  turn(_rotation, cos, sin);
  _a = cos * _scaleX;
  _b = sin * _scaleX;
  _c = -sin * _scaleY;
  _d = cos * _scaleY;
}

double DisplayObject::set_x(double value) { return _tx = value; }
double DisplayObject::set_y(double value) { return _ty = value; }

double DisplayObject::set_scaleX(double value) {
  _scaleX = value;
  updateLinear();
  return value;
}

double DisplayObject::set_scaleY(double value) {
  _scaleY = value;
  updateLinear();
  return value;
}

double DisplayObject::set_rotation(double value) {
  // Non-finite angles become 0. Others are reduced to one turn and then folded into -180..180, so
  // 270 is stored as -90 and 450 as 90. The caller gets back the value it passed, not the stored
  // one.
  double r = std::isfinite(value) ? platform::rt::fmod(value, 360) : 0;
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  _rotation = r;
  updateLinear();
  return value;
}

double DisplayObject::set_alpha(double value) {
  // Written as a negated comparison so that NaN also ends up as 0.
  _alpha = !(value > 0) ? 0 : std::min(value, 1.0);
  return value;
}

bool DisplayObject::set_visible(bool value) { return _visible = value; }
std::string DisplayObject::set_name(std::string value) { return _name = std::move(value); }
BlendMode DisplayObject::set_blendMode(BlendMode value) { return _blendMode = value; }
bool DisplayObject::set_cacheAsBitmap(bool value) { return _cacheAsBitmap = value; }

std::vector<Ref<BitmapFilter>> DisplayObject::set_filters(std::vector<Ref<BitmapFilter>> value) {
  // Null entries are removed before storing, so code reading _filters need not check for them.
  value.erase(std::remove(value.begin(), value.end(), nullptr), value.end());
  _filters = value;
  return value;
}

Ref<geom::Rectangle> DisplayObject::set_scrollRect(const geom::Rectangle* value) {
  // Cloned so that later changes to the caller's rectangle have no effect here. The getter hands
  // out the stored copy itself, and edits to that one do show at the next draw.
  _scrollRect = value ? value->clone() : nullptr;
  return _scrollRect;
}

Ref<DisplayObject> DisplayObject::set_mask(Ref<DisplayObject> value) {
  // An object cannot be its own mask; asking for that clears the mask.
  _mask = value.get() == this ? nullptr : value;
  return _mask;
}

Ref<Transform> DisplayObject::get_transform() {
  // Created on first request; later calls return the same Transform.
  if (!_transform) _transform = make<Transform>(this);
  return _transform;
}

void DisplayObject::setMatrix(const geom::Matrix& m) {
  _a = m.a;
  _b = m.b;
  _c = m.c;
  _d = m.d;
  _tx = m.tx;
  _ty = m.ty;
  _scaleX = std::hypot(m.a, m.b);
  _scaleY = std::hypot(m.c, m.d);
  // Lengths from hypot are never negative, so a mirrored matrix (negative determinant) is recorded
  // as a negative scaleY. A horizontal flip with a = -1 and d = 1 therefore reads back as scaleX
  // 1, scaleY -1, rotation 180, which rebuilds the same matrix.
  if (m.a * m.d - m.b * m.c < 0) _scaleY = -_scaleY;
  _rotation = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) * 180 / std::numbers::pi;
}

void DisplayObject::setColorTransform(const geom::ColorTransform& t) { _colorTransform.copyFrom(&t); }

geom::Matrix DisplayObject::concatenatedMatrix() const {
  geom::Matrix m = matrix();
  for (const DisplayObject* p = _parent; p; p = p->_parent) {
    geom::Matrix pm = p->matrix();
    // Appends the parent's mapping after what has been gathered so far, so a point passes through
    // the innermost matrix first.
    m.concat(&pm);
  }
  return m;
}

geom::ColorTransform DisplayObject::concatenatedColorTransform() const {
  geom::ColorTransform t = _colorTransform;
  for (const DisplayObject* p = _parent; p; p = p->_parent) {
    geom::ColorTransform outer = p->_colorTransform;
    // The ancestor's transform is the receiver and the inner one the argument, the reverse of the
    // matrix walk above. renderTransformed combines them in the same order.
    outer.concat(&t);
    t = outer;
  }
  return t;
}

double DisplayObject::concatenatedAlpha() const {
  double a = _alpha;
  for (const DisplayObject* p = _parent; p; p = p->_parent) a *= p->_alpha;
  return a;
}

void DisplayObject::accumulateBounds(const geom::Matrix&, bool, BoundsBox&) const {}

Ref<geom::Rectangle> DisplayObject::boundsIn(const DisplayObject* target, bool strokes) const {
  // Stays the identity for a null target or the object itself. Otherwise the mapping goes up to
  // the root and back down through the target's inverse, so the target need not be an ancestor.
  geom::Matrix toTarget;
  if (target && target != this) {
    toTarget = concatenatedMatrix();
    geom::Matrix inv = target->concatenatedMatrix();
    inv.invert();
    toTarget.concat(&inv);
  }
  BoundsBox box;
  accumulateBounds(toTarget, strokes, box);
  if (!box.any) return make<geom::Rectangle>();
  return make<geom::Rectangle>(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

Ref<geom::Rectangle> DisplayObject::getBounds(const DisplayObject* target) const { return boundsIn(target, true); }
Ref<geom::Rectangle> DisplayObject::getRect(const DisplayObject* target) const { return boundsIn(target, false); }

double DisplayObject::get_width() const {
  BoundsBox box;
  // Using the object's own matrix measures in the parent's space, so content 100 by 50 turned by
  // 90 degrees reports a width of 50.
  accumulateBounds(matrix(), true, box);
  return box.any ? box.x1 - box.x0 : 0;
}

double DisplayObject::get_height() const {
  BoundsBox box;
  accumulateBounds(matrix(), true, box);
  return box.any ? box.y1 - box.y0 : 0;
}

double DisplayObject::set_width(double value) {
  BoundsBox box;
  accumulateBounds(geom::Matrix(), true, box);
  double natural = box.any ? box.x1 - box.x0 : 0;
  // The natural width is measured without the object's own matrix, so the current scale does not
  // matter: content 50 wide set to 100 gets scaleX 2. Empty or zero-width content keeps its scale,
  // which avoids a division by zero.
  if (natural != 0) set_scaleX(value / natural);
  return value;
}

double DisplayObject::set_height(double value) {
  BoundsBox box;
  accumulateBounds(geom::Matrix(), true, box);
  double natural = box.any ? box.y1 - box.y0 : 0;
  if (natural != 0) set_scaleY(value / natural);
  return value;
}

Ref<geom::Point> DisplayObject::localToGlobal(const geom::Point* point) const {
  if (!point) return make<geom::Point>();
  geom::Matrix m = concatenatedMatrix();
  return make<geom::Point>(mapX(m, point->x, point->y), mapY(m, point->x, point->y));
}

Ref<geom::Point> DisplayObject::globalToLocal(const geom::Point* point) const {
  if (!point) return make<geom::Point>();
  geom::Matrix m = concatenatedMatrix();
  m.invert();
  return make<geom::Point>(mapX(m, point->x, point->y), mapY(m, point->x, point->y));
}

double DisplayObject::get_mouseX() const {
  if (!_stage) return 0;
  geom::Matrix m = concatenatedMatrix();
  m.invert();
  return mapX(m, _stage->get_mouseX(), _stage->get_mouseY());
}

double DisplayObject::get_mouseY() const {
  if (!_stage) return 0;
  geom::Matrix m = concatenatedMatrix();
  m.invert();
  return mapY(m, _stage->get_mouseX(), _stage->get_mouseY());
}

void DisplayObject::renderTransformed(BitmapData& target, const DrawState& parent) const {
  // Returning here skips the children too, since they can only be drawn from renderContent.
  if (!_visible || !(_alpha > 0)) return;
  DrawState s = parent;
  geom::Matrix local = matrix();
  geom::Matrix toDevice = local;
  toDevice.concat(&parent.matrix);
  if (_scrollRect) {
    // Only the rectangle shows, moved to the origin.
    BoundsBox box;
    box.addTransformed(toDevice, 0, 0, _scrollRect->width, _scrollRect->height);
    if (!box.any) return;
    // Rounded outward so partly covered pixels stay inside the clip. Clamping to 1e9 either way
    // keeps the values within 32-bit range before conversion.
    IntRect clip{platform::rt::toInt32(std::floor(std::clamp(box.x0, -1e9, 1e9))),
                 platform::rt::toInt32(std::floor(std::clamp(box.y0, -1e9, 1e9))),
                 platform::rt::toInt32(std::ceil(std::clamp(box.x1, -1e9, 1e9))),
                 platform::rt::toInt32(std::ceil(std::clamp(box.y1, -1e9, 1e9)))};
    s.clip = s.clip.intersect(clip);
    if (s.clip.empty()) return;
    // The shift comes before the device mapping, so it is in the object's own units: with a scroll
    // x of 10, content at x = 10 lands on the object's origin. The clip above is computed from the
    // unshifted matrix because the visible window itself starts at that origin.
    geom::Matrix offset(1, 0, 0, 1, -_scrollRect->x, -_scrollRect->y);
    offset.concat(&toDevice);
    toDevice = offset;
  }
  s.matrix = toDevice;
  geom::ColorTransform own = _colorTransform;
  // Alpha is folded into a copy of the colour transform, so it reaches the content and anything
  // drawn with this state while _colorTransform stays unchanged.
  own.alphaMultiplier *= _alpha;
  s.colorTransform = parent.colorTransform;
  s.colorTransform.concat(&own);
  // NORMAL keeps the blend mode inherited from the parent's state.
  if (_blendMode != BlendMode::NORMAL) s.blendMode = _blendMode;
  renderContent(target, s);
}

void DisplayObject::renderContent(BitmapData&, const DrawState&) const {}

EventDispatcher* DisplayObject::eventParent() const { return _parent; }

void DisplayObject::becomeStageRoot(Stage* self) {
  _isStageRoot = true;
  _stage = self;
}

void DisplayObject::onStageChanged(Stage*, Stage*) {}

void DisplayObject::setStageTree(Stage* stage, std::vector<Ref<DisplayObject>>* changed) {
  // The stage root keeps the link set by becomeStageRoot. An object already on the right stage is
  // neither recorded nor notified, yet its children are still visited.
  if (_stage != stage && !_isStageRoot) {
    Stage* previous = _stage;
    // The link is updated before the hook runs, so get_stage() already gives the new stage inside
    // onStageChanged.
    _stage = stage;
    if (changed) changed->emplace_back(this);
    onStageChanged(previous, stage);
  }
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(this)) {
    // A copy: a hook may change the children.
    std::vector<Ref<DisplayObject>> children = container->_children;
    // The copied references keep the children alive during the loop, and the parent check skips a
    // child that a hook has moved elsewhere meanwhile.
    for (auto& child : children)
      if (child->_parent == container) child->setStageTree(stage, changed);
  }
}

}  // namespace platform::display

// Registers members under names separate from the C++ ones. The parent, transform, mouseX and
// mouseY properties are given a getter but no setter.
RT_REFLECT(platform::display::DisplayObject, "openfl.display.DisplayObject") {
  c.constructor<>();
  c.property("x", &DisplayObject::get_x, &DisplayObject::set_x, &DisplayObject::_tx);
  c.property("y", &DisplayObject::get_y, &DisplayObject::set_y, &DisplayObject::_ty);
  c.property("scaleX", &DisplayObject::get_scaleX, &DisplayObject::set_scaleX);
  c.property("scaleY", &DisplayObject::get_scaleY, &DisplayObject::set_scaleY);
  c.property("rotation", &DisplayObject::get_rotation, &DisplayObject::set_rotation);
  c.property("alpha", &DisplayObject::get_alpha, &DisplayObject::set_alpha);
  c.property("visible", &DisplayObject::get_visible, &DisplayObject::set_visible);
  c.property("name", &DisplayObject::get_name, &DisplayObject::set_name);
  c.property("blendMode", &DisplayObject::get_blendMode, &DisplayObject::set_blendMode);
  c.property("filters", &DisplayObject::get_filters, &DisplayObject::set_filters);
  c.property("scrollRect", &DisplayObject::get_scrollRect, &DisplayObject::set_scrollRect);
  c.property("mask", &DisplayObject::get_mask, &DisplayObject::set_mask);
  c.property("cacheAsBitmap", &DisplayObject::get_cacheAsBitmap, &DisplayObject::set_cacheAsBitmap);
  c.property("parent", &DisplayObject::get_parent);
  c.property("transform", &DisplayObject::get_transform);
  c.property("width", &DisplayObject::get_width, &DisplayObject::set_width);
  c.property("height", &DisplayObject::get_height, &DisplayObject::set_height);
  c.method("getBounds", &DisplayObject::getBounds);
  c.method("getRect", &DisplayObject::getRect);
  c.method("localToGlobal", &DisplayObject::localToGlobal);
  c.method("globalToLocal", &DisplayObject::globalToLocal);
  c.property("mouseX", &DisplayObject::get_mouseX);
  c.property("mouseY", &DisplayObject::get_mouseY);
}
