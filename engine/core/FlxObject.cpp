/*
 * Gives a game object its place, size, motion, overlap tests and collision response. In a frame,
 * update() stores the old position in last, lets the path steer, moves the object and shifts the
 * touching flags into wasTouching. The separation and touching passes then compare x and y with
 * last to learn how far two objects moved, so they belong after the update of both.
 * computeOverlapX and computeOverlapY do the measuring for both passes and set the touching flags;
 * separateAxis alone also changes places and speeds. Pairs with a tile map go through a hook
 * instead. The end of the code registers the class for access by name and prepares two rectangles
 * shared by the overlap measurements.
 */
#include "engine/core/FlxObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxVelocity.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"

namespace flixel {

using flixel::group::FlxTypedGroupBase;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::math::FlxVelocity;
using flixel::util::FlxAxes;
using flixel::util::FlxDestroyUtil;
using flixel::util::LabelValuePair;
using platform::rt::Object;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

// Copied into an object by initVars, so a change reaches objects initialised later, not those that
// already exist.
bool FlxObject::defaultPixelPerfectPosition = false;
// Slack added to the depth that two objects' moves can explain before an overlap counts as too
// deep to separate; see computeOverlapX.
double FlxObject::SEPARATE_BIAS = 4.0;
// Scratch for the two sweeps of computeOverlapX and computeOverlapY. They are overwritten for each
// pair that gets that far, so nothing may keep their contents between calls.
FlxObject::RectRef FlxObject::_firstSeparateFlxRect;
FlxObject::RectRef FlxObject::_secondSeparateFlxRect;
// Hook through which pairs with a tile map are tested. While it is null, such pairs count as not
// touching and are left where they are.
bool (*FlxObject::tilemapOverlapsWithCallback)(FlxObject*, FlxObject*, PairFunction, bool) = nullptr;

namespace {

// The result can still be null when there is no default camera, which is why the callers check it
// again.
FlxCamera* cameraOrDefault(FlxCamera* camera) { return camera ? camera : FlxG::camera.get(); }

// Strict: rectangles that only share an edge do not overlap.
bool rectsOverlap(const FlxRect& a, const FlxRect& b) {
  // For example, a box from x 0 to 10 and one starting at x 10 give 10 > 10, which is false, so
  // they do not overlap.
  return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}

// Separation moves neither the place nor the speed of such an object. A mass
// that is not positive would give infinite or NaN speeds in the exchange.
bool holdsPlace(const FlxObject* object) { return object->immovable || !(object->mass > 0); }

// Zero gives -1, which does no harm here: the speed exchange multiplies it by a root that is zero
// as well.
double signOf(double v) { return v > 0 ? 1.0 : -1.0; }

}  // namespace

// The starting values are just stored here; x, y, width and height receive them in constructed(),
// through their setters.
FlxObject::FlxObject(double x, double y, double width, double height)
    : _point(FlxPoint::get()), _rect(FlxRect::get()), _initX(x), _initY(y), _initWidth(width), _initHeight(height) {}

FlxObject::~FlxObject() = default;

// The position must be set before initVars, which copies x and y into last. In the other order,
// the first comparison with last would see a move from the old position to the starting one.
void FlxObject::constructed() {
  FlxBasic::constructed();
  set_x(_initX);
  set_y(_initY);
  set_width(_initWidth);
  set_height(_initHeight);
  initVars();
}

// last starts at the current position, so a new object has no movement yet. A scroll factor of 1
// makes the object move fully with the camera's scroll, and 0 pins it to the screen.
void FlxObject::initVars() {
  flixelType = OBJECT;
  last = FlxPoint::get(x, y);
  scrollFactor = FlxPoint::get(1, 1);
  pixelPerfectPosition = defaultPixelPerfectPosition;
  initMotionVars();
}

void FlxObject::initMotionVars() {
  velocity = FlxPoint::get();
  acceleration = FlxPoint::get();
  drag = FlxPoint::get();
  maxVelocity = FlxPoint::get(10000, 10000);
}

// Hands the pooled points and the rectangle back and overwrites the members with what put returns.
// Motion, screen queries and overlap tests dereference these members, so they must not run on a
// destroyed object.
void FlxObject::destroy() {
  FlxBasic::destroy();
  // The path must not keep steering (or writing the speed of) a released object.
  set_path(nullptr);
  velocity = FlxDestroyUtil::put(velocity);
  acceleration = FlxDestroyUtil::put(acceleration);
  drag = FlxDestroyUtil::put(drag);
  maxVelocity = FlxDestroyUtil::put(maxVelocity);
  scrollFactor = FlxDestroyUtil::put(scrollFactor);
  last = FlxDestroyUtil::put(last);
  _point = FlxDestroyUtil::put(_point);
  _rect = FlxDestroyUtil::put(_rect);
}

void FlxObject::update(double elapsed) {
  // Must come before anything moves the object: x - last->x and y - last->y are later read as this
  // frame's move. It also runs when moves is false, so an object that stands still shows a move of
  // zero.
  last->set(x, y);
  // The path is reached by name, as a plain Object. It runs before updateMotion, so a speed it
  // sets takes effect in this same frame.
  if (path && Reflection::getField(*path, "active").asBool()) {
    Value args[] = {Value(elapsed)};
    Reflection::callMethod(*path, "update", args);
  }
  if (moves) updateMotion(elapsed);
  // The flags of the last frame are kept for comparison and the current ones cleared. Collision
  // passes after this update fill touching again; passes before it end up in wasTouching.
  wasTouching = touching;
  touching = NONE;
}

// Applies half of the speed change before the move and half after it, so the distance covered uses
// the mean speed of the step. From speed 0 with acceleration 100 and a step of 0.1 s, the full
// change is 10: the speed becomes 5, the object moves 0.5, then the speed becomes 10. The move
// equals half the acceleration times the time squared, where adding the whole change first would
// give 1.
void FlxObject::updateMotion(double elapsed) {
  double change =
      0.5 * (FlxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
             angularVelocity);
  angularVelocity += change;
  set_angle(angle + angularVelocity * elapsed);
  angularVelocity += change;

  change = 0.5 *
           (FlxVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x, elapsed) - velocity->x);
  velocity->set_x(velocity->x + change);
  // The distance is taken between the two halves of the change, while the velocity holds the mean
  // speed.
  double delta = velocity->x * elapsed;
  velocity->set_x(velocity->x + change);
  set_x(x + delta);

  change = 0.5 *
           (FlxVelocity::computeVelocity(velocity->y, acceleration->y, drag->y, maxVelocity->y, elapsed) - velocity->y);
  velocity->set_y(velocity->y + change);
  delta = velocity->y * elapsed;
  velocity->set_y(velocity->y + change);
  set_y(y + delta);
}

// -- Position and size -----------------------------------------------------------

void FlxObject::setPosition(double xa, double ya) {
  set_x(xa);
  set_y(ya);
}

void FlxObject::setSize(double widthA, double heightA) {
  set_width(widthA);
  set_height(heightA);
}

// Overwrites the whole set of sides, so a one-sided setting such as UP is lost when solid is set
// to true or false.
bool FlxObject::set_solid(bool value) {
  set_allowCollisions(value ? ANY : NONE);
  return value;
}

// Keeps both directions of the link in step: the old path loses its reference to this object
// before the new one gets it. Setting the same path again changes nothing, and null detaches the
// object, as destroy does.
Ref<Object> FlxObject::set_path(Ref<Object> value) {
  if (value == path) return value;
  if (path) Reflection::setField(*path, "object", Value());
  if (value) Reflection::setField(*value, "object", Value(Ref<Object>(this)));
  path = value;
  return value;
}

// X and XY both pass the first test, Y and XY the second. With a game width of 640 and an object
// 40 wide, x becomes 320 - 20 = 300.
FlxObject* FlxObject::screenCenter(FlxAxes axes) {
  if (axes != FlxAxes::Y) set_x(FlxG::width * 0.5 - get_width() * 0.5);
  if (axes != FlxAxes::X) set_y(FlxG::height * 0.5 - get_height() * 0.5);
  return this;
}

// -- Queries -------------------------------------------------------------------------

FlxObject::PointRef FlxObject::getScreenPosition(PointRef point, FlxCamera* camera) {
  // Without a point from the caller one is taken from the pool, and it is then the caller's to put
  // back. The other getters here follow the same rule.
  if (!point) point = FlxPoint::get();
  camera = cameraOrDefault(camera);
  point->set(x, y);
  // Rounding happens before the scroll is subtracted, so the result can still have a fraction if
  // the scroll does. At x 10.7, with scroll 100 and scroll factor 0.5, the result is 10 - 50 =
  // -40. Without a camera the world position is returned.
  if (pixelPerfectPosition)
    point->set(platform::rt::toInt32(std::floor(point->x)), platform::rt::toInt32(std::floor(point->y)));
  if (camera && camera->scroll)
    point->subtract(camera->scroll->x * scrollFactor->x, camera->scroll->y * scrollFactor->y);
  return point;
}

FlxObject::PointRef FlxObject::getPosition(PointRef point) {
  if (!point) point = FlxPoint::get();
  point->set(x, y);
  return point;
}

FlxObject::PointRef FlxObject::getMidpoint(PointRef point) {
  if (!point) point = FlxPoint::get();
  point->set(x + get_width() * 0.5, y + get_height() * 0.5);
  return point;
}

FlxObject::RectRef FlxObject::getHitbox(RectRef rect) {
  if (!rect) rect = FlxRect::get();
  rect->set(x, y, get_width(), get_height());
  return rect;
}

// Returns the object's own scratch rectangle, not a fresh one: the next call overwrites it, and
// the caller must not put it back in the pool. Rounding down comes last, after the camera has
// transformed the rectangle.
FlxObject::RectRef FlxObject::getBoundingBox(FlxCamera* camera) {
  camera = cameraOrDefault(camera);
  getScreenPosition(_point, camera);
  _rect->set(_point->x, _point->y, get_width(), get_height());
  if (camera) camera->transformRect(_rect);
  if (isPixelPerfectRender(camera)) _rect->floor();
  return _rect;
}

bool FlxObject::isOnScreen(FlxCamera* camera) {
  camera = cameraOrDefault(camera);
  if (!camera) return false;
  getScreenPosition(_point, camera);
  // viewOffsetWidth and viewOffsetHeight are used as the right and bottom edges of the view, not
  // as sizes. An object that merely touches an edge counts as off screen.
  return _point->x + get_width() > camera->viewOffsetX && _point->x < camera->viewOffsetWidth &&
         _point->y + get_height() > camera->viewOffsetY && _point->y < camera->viewOffsetHeight;
}

bool FlxObject::isPixelPerfectRender(FlxCamera* camera) {
  // The object's own setting wins, even when it is false; the camera is asked if the object has
  // none.
  if (pixelPerfectRender) return *pixelPerfectRender;
  camera = cameraOrDefault(camera);
  return camera && camera->pixelPerfectRender;
}

bool FlxObject::inWorldBounds() {
  const RectRef& bounds = FlxG::worldBounds;
  if (!bounds) return false;
  // Partly inside is enough, but a shared edge is not: with bounds from 0 to 100, an object at x
  // 100 is outside.
  return x + get_width() > bounds->x && x < bounds->x + bounds->width && y + get_height() > bounds->y &&
         y < bounds->y + bounds->height;
}

std::string FlxObject::toString() {
  return flixel::util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
       LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
       LabelValuePair::weak("velocity", Value(velocity))});
}

// -- Actions ---------------------------------------------------------------------------

void FlxObject::hurt(double damage) {
  // Reaching exactly zero kills, so damage 1 at health 1 is fatal. Negative damage heals, and
  // further damage at or below zero calls kill again.
  health = health - damage;
  if (health <= 0) kill();
}

void FlxObject::reset(double xa, double ya) {
  touching = NONE;
  wasTouching = NONE;
  setPosition(xa, ya);
  // Without this, the jump to the new place would look like a move of this frame and sweep across
  // everything in between. Acceleration, drag and health are not touched here.
  last->set(x, y);
  velocity->set(0, 0);
  revive();
}

// -- Overlap ---------------------------------------------------------------------------

bool FlxObject::overlaps(FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (FlxTypedGroupBase* group = FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    return FlxTypedGroupBase::overlaps(
        [this](FlxBasic* member, double, double, bool screen, FlxCamera* cam) {
          return member->get_exists() && overlapsCallback(member, 0, 0, screen, cam);
        },
        group, 0, 0, inScreenSpace, camera);
  }
  if (!objectOrGroup) return false;
  auto* other = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!other) return false;
  // The tile map knows its tiles; it does the test with this object.
  if (other->get_flixelType() == TILEMAP) return other->overlaps(this, inScreenSpace, camera);

  if (!inScreenSpace) {
    return other->x + other->get_width() > x && other->x < x + get_width() && other->y + other->get_height() > y &&
           other->y < y + get_height();
  }
  camera = cameraOrDefault(camera);
  // The other object's position needs a point of its own, because _point holds this object's; it
  // goes back to the pool below.
  PointRef p = other->getScreenPosition(nullptr, camera);
  getScreenPosition(_point, camera);
  bool result = p->x + other->get_width() > _point->x && p->x < _point->x + get_width() &&
                p->y + other->get_height() > _point->y && p->y < _point->y + get_height();
  p->put();
  return result;
}

// Tests as if this object stood at (xa, ya), without moving it. A tile map is shifted the other
// way instead: for an object at x 100 tested at 110, a map at x 0 is tested at -10, and the
// distance between them is 110 either way.
bool FlxObject::overlapsAt(double xa, double ya, FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (FlxTypedGroupBase* group = FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    return FlxTypedGroupBase::overlaps(
        [this](FlxBasic* member, double mx, double my, bool screen, FlxCamera* cam) {
          return member->get_exists() && overlapsAtCallback(member, mx, my, screen, cam);
        },
        group, xa, ya, inScreenSpace, camera);
  }
  if (!objectOrGroup) return false;
  auto* other = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!other) return false;
  // The map moves the opposite way, so that it stays the one testing.
  if (other->get_flixelType() == TILEMAP)
    return other->overlapsAt(other->x - (xa - x), other->y - (ya - y), this, inScreenSpace, camera);

  if (!inScreenSpace) {
    return other->x + other->get_width() > xa && other->x < xa + get_width() && other->y + other->get_height() > ya &&
           other->y < ya + get_height();
  }
  // In screen space this object is placed at (xa, ya) too: its screen
  // position shifted by the move from where it is.
  camera = cameraOrDefault(camera);
  PointRef p = other->getScreenPosition(nullptr, camera);
  getScreenPosition(_point, camera);
  // The offset is added to the screen position unscaled, since the scroll part is the same before
  // and after the move.
  double sx = _point->x + (xa - x), sy = _point->y + (ya - y);
  bool result = p->x + other->get_width() > sx && p->x < sx + get_width() && p->y + other->get_height() > sy &&
                p->y < sy + get_height();
  p->put();
  return result;
}

// Here the left and top edges count as inside and the right and bottom ones do not, so boxes
// standing side by side do not both claim a point on their border. An object at x 10 with width 5
// holds 10 up to, but not including, 15.
bool FlxObject::overlapsPoint(const PointRef& point, bool inScreenSpace, FlxCamera* camera) {
  if (!point) return false;
  if (!inScreenSpace)
    return point->x >= x && point->x < x + get_width() && point->y >= y && point->y < y + get_height();

  camera = cameraOrDefault(camera);
  // The coordinates are copied out before putWeak, which may hand the point back to the pool. The
  // full camera scroll is subtracted, while the object uses its scroll factor: with scroll 100, a
  // point at x 150 lies at 50 on screen and hits an object at x 50 with factor 0.
  double xPos = point->x, yPos = point->y;
  if (camera && camera->scroll) {
    xPos -= camera->scroll->x;
    yPos -= camera->scroll->y;
  }
  getScreenPosition(_point, camera);
  point->putWeak();
  return xPos >= _point->x && xPos < _point->x + get_width() && yPos >= _point->y && yPos < _point->y + get_height();
}

// Has the signature that group tests and subclasses work with; the two position arguments have no
// use here, because the object is tested where it stands.
bool FlxObject::overlapsCallback(FlxBasic* objectOrGroup, double, double, bool inScreenSpace, FlxCamera* camera) {
  return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsAtCallback(FlxBasic* objectOrGroup, double xa, double ya, bool inScreenSpace,
                                   FlxCamera* camera) {
  return overlapsAt(xa, ya, objectOrGroup, inScreenSpace, camera);
}

// -- Separation ----------------------------------------------------------------------------

bool FlxObject::separate(FlxObject* object1, FlxObject* object2) {
  bool separatedX = separateX(object1, object2);
  bool separatedY = separateY(object1, object2);
  return separatedX || separatedY;
}

bool FlxObject::separateX(FlxObject* object1, FlxObject* object2) { return separateAxis(object1, object2, false); }

bool FlxObject::separateY(FlxObject* object1, FlxObject* object2) { return separateAxis(object1, object2, true); }

// Pushes the pair apart along one axis and exchanges their speeds; returns true if it did, or,
// with a tile map, what the hook reports.
bool FlxObject::separateAxis(FlxObject* object1, FlxObject* object2, bool vertical) {
  if (!object1 || !object2) return false;
  bool fixed1 = holdsPlace(object1), fixed2 = holdsPlace(object2);
  // With nothing free to move, the overlap is not measured either, so this pass sets no touching
  // flags for such a pair.
  if (fixed1 && fixed2) return false;

  // The hook receives the function for this same axis, and its last argument is true when the map
  // was the second of the pair. Maps must be sorted out before the measuring below, which would
  // treat the map as one solid rectangle.
  PairFunction self = vertical ? &FlxObject::separateY : &FlxObject::separateX;
  if (object1->get_flixelType() == TILEMAP)
    return tilemapOverlapsWithCallback && tilemapOverlapsWithCallback(object1, object2, self, false);
  if (object2->get_flixelType() == TILEMAP)
    return tilemapOverlapsWithCallback && tilemapOverlapsWithCallback(object2, object1, self, true);

  // The sign carries the direction: positive when object1 came from the left or from above.
  // Object1 therefore moves by -overlap and object2 by +overlap in the branches below.
  double overlap = vertical ? computeOverlapY(object1, object2, true) : computeOverlapX(object1, object2, true);
  if (overlap == 0) return false;

  auto position = [vertical](FlxObject* o) { return vertical ? o->y : o->x; };
  auto moveTo = [vertical](FlxObject* o, double value) { vertical ? o->set_y(value) : o->set_x(value); };
  auto speed = [vertical](FlxObject* o) { return vertical ? o->velocity->y : o->velocity->x; };
  auto setSpeed = [vertical](FlxObject* o, double value) {
    vertical ? o->velocity->set_y(value) : o->velocity->set_x(value);
  };

  // Who came down onto whom decides who rides; read before anything moves.
  double d1 = object1->y - object1->last->y;
  double d2 = object2->y - object2->last->y;
  // Both speeds are read before either is written, since each new speed depends on the old pair.
  double v1 = speed(object1), v2 = speed(object2);

  // Both can move, so each takes half the depth, and the speeds follow from the masses, which
  // holdsPlace has shown to be positive. With equal masses and speeds 100 and 0, r1 is 0, r2 is
  // 100 and the average 50. Elasticity 0 leaves both at 50; elasticity 1 swaps them to 0 and 100.
  if (!fixed1 && !fixed2) {
    overlap *= 0.5;
    moveTo(object1, position(object1) - overlap);
    moveTo(object2, position(object2) + overlap);
    double r1 = std::sqrt(v2 * v2 * object2->mass / object1->mass) * signOf(v2);
    double r2 = std::sqrt(v1 * v1 * object1->mass / object2->mass) * signOf(v1);
    double average = (r1 + r2) * 0.5;
    setSpeed(object1, average + (r1 - average) * object1->elasticity);
    setSpeed(object2, average + (r2 - average) * object2->elasticity);
  } else if (!fixed1) {
    // Object2 holds its place, so object1 takes the full depth. At speed 100 against a resting
    // object, elasticity 0.5 gives -50; elasticity 0 gives object1 the speed of object2.
    moveTo(object1, position(object1) - overlap);
    setSpeed(object1, v2 - v1 * object1->elasticity);
    // y grows downwards, so d1 > d2 means object1 came down onto object2. It is then carried
    // along: if the platform went from x 200 to 203, the rider moves by 3 too.
    if (vertical && object1->collisonXDrag && object2->get_active() && object2->moves && d1 > d2)
      object1->set_x(object1->x + (object2->x - object2->last->x));
  } else {
    moveTo(object2, position(object2) + overlap);
    setSpeed(object2, v1 - v2 * object2->elasticity);
    // The same ride with the roles swapped: d1 < d2 means object2 came down onto object1.
    if (vertical && object2->collisonXDrag && object1->get_active() && object1->moves && d1 < d2)
      object2->set_x(object2->x + (object1->x - object1->last->x));
  }
  return true;
}

// Returns the signed depth along x, or 0 for no collision, and sets the touching flags of both
// objects when it accepts one.
double FlxObject::computeOverlapX(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap) {
  if (!object1 || !object2) return 0;
  double d1 = object1->x - object1->last->x;
  double d2 = object2->x - object2->last->x;
  // With no movement relative to each other there is no side to push from, so objects that already
  // overlap and rest, or move alike, stay as they are.
  if (d1 == d2) return 0;
  // A sweep spans the old and the new place. An object 8 wide that moved from 10 to 16 gives x 16
  // - 6 = 10 and width 8 + 6 = 14, so it reaches 24; moving from 16 to 10 gives the same span.
  double a1 = std::fabs(d1), a2 = std::fabs(d2);
  double w1 = object1->get_width(), w2 = object2->get_width();

  // Each object's sweep over the frame, at its height of the frame's start.
  _firstSeparateFlxRect->set(object1->x - std::max(d1, 0.0), object1->last->y, w1 + a1, object1->get_height());
  _secondSeparateFlxRect->set(object2->x - std::max(d2, 0.0), object2->last->y, w2 + a2, object2->get_height());
  if (!rectsOverlap(*_firstSeparateFlxRect, *_secondSeparateFlxRect)) return 0;

  // A depth beyond both moves plus the bias was not caused by this frame. With moves of 6 and 0
  // and a bias of 4 the limit is 10, so an object 12 deep is let through rather than thrown out.
  double maxOverlap = a1 + a2 + SEPARATE_BIAS;
  double overlap = 0;
  if (d1 > d2) {
    overlap = object1->x + w1 - object2->x;
    // Both facing sides must allow the collision: the right of object1 and the left of object2.
    if ((checkMaxOverlap && overlap > maxOverlap) || !(object1->allowCollisions & RIGHT) ||
        !(object2->allowCollisions & LEFT)) {
      overlap = 0;
    } else {
      object1->touching |= RIGHT;
      object2->touching |= LEFT;
    }
  } else if (d1 < d2) {
    // Negative on this side. With object1 at x 7 and object2 spanning 0 to 10, the result is 7 -
    // 10 - 0 = -3, and subtracting it moves object1 to 10.
    overlap = object1->x - w2 - object2->x;
    // The depth is negative here, so its sign is turned before it is held against the limit.
    if ((checkMaxOverlap && -overlap > maxOverlap) || !(object1->allowCollisions & LEFT) ||
        !(object2->allowCollisions & RIGHT)) {
      overlap = 0;
    } else {
      object1->touching |= LEFT;
      object2->touching |= RIGHT;
    }
  }
  return overlap;
}

// The vertical twin of computeOverlapX, with the same sign rule, depth limit and flags; it is
// meant to run after the horizontal pass.
double FlxObject::computeOverlapY(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap) {
  if (!object1 || !object2) return 0;
  double d1 = object1->y - object1->last->y;
  double d2 = object2->y - object2->last->y;
  if (d1 == d2) return 0;
  double a1 = std::fabs(d1), a2 = std::fabs(d2);
  double h1 = object1->get_height(), h2 = object2->get_height();

  // Sweeps at the current x: the horizontal pass has already moved the pair.
  _firstSeparateFlxRect->set(object1->x, object1->y - std::max(d1, 0.0), object1->get_width(), h1 + a1);
  _secondSeparateFlxRect->set(object2->x, object2->y - std::max(d2, 0.0), object2->get_width(), h2 + a2);
  if (!rectsOverlap(*_firstSeparateFlxRect, *_secondSeparateFlxRect)) return 0;

  double maxOverlap = a1 + a2 + SEPARATE_BIAS;
  double overlap = 0;
  if (d1 > d2) {
    overlap = object1->y + h1 - object2->y;
    // These side tests make one-way platforms possible. If object2 allows just UP, an object
    // falling onto it is stopped here, while one jumping from below reaches the other branch,
    // which needs DOWN, and passes through.
    if ((checkMaxOverlap && overlap > maxOverlap) || !(object1->allowCollisions & DOWN) ||
        !(object2->allowCollisions & UP)) {
      overlap = 0;
    } else {
      object1->touching |= DOWN;
      object2->touching |= UP;
    }
  } else if (d1 < d2) {
    overlap = object1->y - h2 - object2->y;
    if ((checkMaxOverlap && -overlap > maxOverlap) || !(object1->allowCollisions & UP) ||
        !(object2->allowCollisions & DOWN)) {
      overlap = 0;
    } else {
      object1->touching |= UP;
      object2->touching |= DOWN;
    }
  }
  return overlap;
}

// Sets the touching flags without moving anything or changing speeds. Both axes run before the
// results are joined, so a hit on x does not hide one on y.
bool FlxObject::updateTouchingFlags(FlxObject* object1, FlxObject* object2) {
  bool touchedX = updateTouchingFlagsX(object1, object2);
  bool touchedY = updateTouchingFlagsY(object1, object2);
  return touchedX || touchedY;
}

bool FlxObject::updateTouchingFlagsX(FlxObject* object1, FlxObject* object2) {
  return touchingAxis(object1, object2, false);
}

bool FlxObject::updateTouchingFlagsY(FlxObject* object1, FlxObject* object2) {
  return touchingAxis(object1, object2, true);
}

// Unlike separateAxis, it does not ask whether the objects can move, so two immovable ones are
// reported as well. The depth limit is off, so deep overlaps count too.
bool FlxObject::touchingAxis(FlxObject* object1, FlxObject* object2, bool vertical) {
  if (!object1 || !object2) return false;
  PairFunction self = vertical ? &FlxObject::updateTouchingFlagsY : &FlxObject::updateTouchingFlagsX;
  if (object1->get_flixelType() == TILEMAP)
    return tilemapOverlapsWithCallback && tilemapOverlapsWithCallback(object1, object2, self, false);
  if (object2->get_flixelType() == TILEMAP)
    return tilemapOverlapsWithCallback && tilemapOverlapsWithCallback(object2, object1, self, true);
  return (vertical ? computeOverlapY(object1, object2, false) : computeOverlapX(object1, object2, false)) != 0;
}

}  // namespace flixel

// Makes the class reachable by name. The strings are the names callers use, so renaming a C++
// member does not rename it for them, and a new member must be added here to be found.
RT_REFLECT(flixel::FlxObject, "flixel.FlxObject") {
  using platform::rt::Value;
  c.constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0});

  c.constant("LEFT", Value(FlxObject::LEFT));
  c.constant("RIGHT", Value(FlxObject::RIGHT));
  c.constant("UP", Value(FlxObject::UP));
  c.constant("DOWN", Value(FlxObject::DOWN));
  c.constant("NONE", Value(FlxObject::NONE));
  c.constant("CEILING", Value(FlxObject::CEILING));
  c.constant("FLOOR", Value(FlxObject::FLOOR));
  c.constant("WALL", Value(FlxObject::WALL));
  c.constant("ANY", Value(FlxObject::ANY));
  c.staticField("defaultPixelPerfectPosition", &FlxObject::defaultPixelPerfectPosition);
  c.staticField("SEPARATE_BIAS", &FlxObject::SEPARATE_BIAS);
  c.staticField("_firstSeparateFlxRect", &FlxObject::_firstSeparateFlxRect);
  c.staticField("_secondSeparateFlxRect", &FlxObject::_secondSeparateFlxRect);
  c.staticMethod("separate", &FlxObject::separate);
  c.staticMethod("separateX", &FlxObject::separateX);
  c.staticMethod("separateY", &FlxObject::separateY);
  c.staticMethod("computeOverlapX", &FlxObject::computeOverlapX, {true});
  c.staticMethod("computeOverlapY", &FlxObject::computeOverlapY, {true});
  c.staticMethod("updateTouchingFlags", &FlxObject::updateTouchingFlags);
  c.staticMethod("updateTouchingFlagsX", &FlxObject::updateTouchingFlagsX);
  c.staticMethod("updateTouchingFlagsY", &FlxObject::updateTouchingFlagsY);

  // Registered with getter and setter, so that a write by name has the setter's effects, as with
  // path and its link back to this object. Entries made with field name the member alone.
  c.property("x", &FlxObject::get_x, &FlxObject::set_x, &FlxObject::x);
  c.property("y", &FlxObject::get_y, &FlxObject::set_y, &FlxObject::y);
  c.property("width", &FlxObject::get_width, &FlxObject::set_width, &FlxObject::width);
  c.property("height", &FlxObject::get_height, &FlxObject::set_height, &FlxObject::height);
  c.property("pixelPerfectRender", &FlxObject::get_pixelPerfectRender, &FlxObject::set_pixelPerfectRender,
             &FlxObject::pixelPerfectRender);
  c.field("pixelPerfectPosition", &FlxObject::pixelPerfectPosition);
  c.property("angle", &FlxObject::get_angle, &FlxObject::set_angle, &FlxObject::angle);
  c.property("moves", &FlxObject::get_moves, &FlxObject::set_moves, &FlxObject::moves);
  c.property("immovable", &FlxObject::get_immovable, &FlxObject::set_immovable, &FlxObject::immovable);
  c.field("scrollFactor", &FlxObject::scrollFactor);
  c.field("velocity", &FlxObject::velocity);
  c.field("acceleration", &FlxObject::acceleration);
  c.field("drag", &FlxObject::drag);
  c.field("maxVelocity", &FlxObject::maxVelocity);
  c.field("last", &FlxObject::last);
  c.field("mass", &FlxObject::mass);
  c.field("elasticity", &FlxObject::elasticity);
  c.field("angularVelocity", &FlxObject::angularVelocity);
  c.field("angularAcceleration", &FlxObject::angularAcceleration);
  c.field("angularDrag", &FlxObject::angularDrag);
  c.field("maxAngular", &FlxObject::maxAngular);
  c.field("health", &FlxObject::health);
  c.field("touching", &FlxObject::touching);
  c.field("wasTouching", &FlxObject::wasTouching);
  c.property("allowCollisions", &FlxObject::get_allowCollisions, &FlxObject::set_allowCollisions,
             &FlxObject::allowCollisions);
  c.field("collisonXDrag", &FlxObject::collisonXDrag);
  c.property("path", &FlxObject::get_path, &FlxObject::set_path, &FlxObject::path);
  // An object without a path moves by its velocity alone.
  c.nullable("path");
  c.field("_point", &FlxObject::_point);
  c.field("_rect", &FlxObject::_rect);
  c.property("solid", &FlxObject::get_solid, &FlxObject::set_solid);

  // The null default for optional points, rectangles and cameras, which the methods replace with a
  // pooled object or the default camera. Default lists belong to the last parameters: overlaps
  // needs its first argument and has defaults for the other two.
  const Value none;
  c.method("initVars", &FlxObject::initVars);
  c.method("initMotionVars", &FlxObject::initMotionVars);
  c.method("destroy", &FlxObject::destroy);
  c.method("update", &FlxObject::update);
  c.method("updateMotion", &FlxObject::updateMotion);
  c.method("draw", &FlxObject::draw);
  c.method("setPosition", &FlxObject::setPosition, {0.0, 0.0});
  c.method("setSize", &FlxObject::setSize);
  c.method("screenCenter", &FlxObject::screenCenter, {Value(static_cast<int32_t>(flixel::util::FlxAxes::XY))});
  c.method("getScreenPosition", &FlxObject::getScreenPosition, {none, none});
  c.method("getPosition", &FlxObject::getPosition, {none});
  c.method("getMidpoint", &FlxObject::getMidpoint, {none});
  c.method("getHitbox", &FlxObject::getHitbox, {none});
  c.method("getBoundingBox", &FlxObject::getBoundingBox);
  c.method("isOnScreen", &FlxObject::isOnScreen, {none});
  c.method("isPixelPerfectRender", &FlxObject::isPixelPerfectRender, {none});
  c.method("inWorldBounds", &FlxObject::inWorldBounds);
  c.method("isTouching", &FlxObject::isTouching);
  c.method("justTouched", &FlxObject::justTouched);
  c.method("toString", &FlxObject::toString);
  c.method("hurt", &FlxObject::hurt);
  c.method("reset", &FlxObject::reset);
  c.method("overlaps", &FlxObject::overlaps, {false, none});
  c.method("overlapsAt", &FlxObject::overlapsAt, {false, none});
  c.method("overlapsPoint", &FlxObject::overlapsPoint, {false, none});
  c.method("overlapsCallback", &FlxObject::overlapsCallback);
  c.method("overlapsAtCallback", &FlxObject::overlapsAtCallback);
}

// After the rectangle pool exists.
RT_STATIC_INIT(FlxObject_scratch, -40) {
  using flixel::FlxObject;
  // Both must be filled before the first overlap is measured, since computeOverlapX and
  // computeOverlapY use them without a null check.
  FlxObject::_firstSeparateFlxRect = flixel::math::FlxRect::get();
  FlxObject::_secondSeparateFlxRect = flixel::math::FlxRect::get();
}
