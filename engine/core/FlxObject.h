#pragma once
// The engine object with a place in the world: position and hitbox, angle,
// the motion state integrated every update, the collision settings the
// overlap and separation operations read and write, the parallax factor that
// turns a world position into a screen position, health and an optional path.
// It draws nothing; sprites, sprite groups and tile maps extend it.
//
// Built in two phases: the constructor only keeps its arguments, and
// `constructed()` runs the (possibly overridden) position and size setters and
// then `initVars()`, so a subclass's overrides take part.
//
// Points and rectangles handed back in the object's scratch fields (`_point`,
// `_rect`, and the shared separation rectangles) are valid until the next
// call; those operations are not re-entrant.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxDirectionFlags.h"

namespace flixel {

class FlxObject : public FlxBasic {
  RT_DECLARE_CLASS(FlxObject, FlxBasic)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;
  // The pairwise operations of separation and contact, as handed to a tile map.
  using PairFunction = bool (*)(FlxObject* object1, FlxObject* object2);

  // Side flags, the same values as FlxDirectionFlags.
  static constexpr int32_t LEFT = flixel::util::FlxDirectionFlags::LEFT;
  static constexpr int32_t RIGHT = flixel::util::FlxDirectionFlags::RIGHT;
  static constexpr int32_t UP = flixel::util::FlxDirectionFlags::UP;
  static constexpr int32_t DOWN = flixel::util::FlxDirectionFlags::DOWN;
  static constexpr int32_t NONE = flixel::util::FlxDirectionFlags::NONE;
  static constexpr int32_t CEILING = flixel::util::FlxDirectionFlags::CEILING;
  static constexpr int32_t FLOOR = flixel::util::FlxDirectionFlags::FLOOR;
  static constexpr int32_t WALL = flixel::util::FlxDirectionFlags::WALL;
  static constexpr int32_t ANY = flixel::util::FlxDirectionFlags::ANY;

  // Copied into every new object's `pixelPerfectPosition`; the hub sets it
  // when it picks the render method.
  static bool defaultPixelPerfectPosition;
  // Slack added to the largest overlap separation will resolve.
  static double SEPARATE_BIAS;
  // Shared scratch of the overlap computation, taken at start-up.
  static RectRef _firstSeparateFlxRect;
  static RectRef _secondSeparateFlxRect;

  // Tile maps build on this class: their class installs this. It runs
  // `callback` for each of the map's solid tiles that overlap `object` (tile
  // first, or the object first when flipped) and says whether any returned
  // true. Without it a tile map takes part in no separation.
  static bool (*tilemapOverlapsWithCallback)(FlxObject* tilemap, FlxObject* object, PairFunction callback,
                                             bool flipCallbackParams);

  explicit FlxObject(double x = 0, double y = 0, double width = 0, double height = 0);
  ~FlxObject() override;

  void constructed() override;

  // -- Set-up and frame work ---------------------------------------------------
  // Subclasses extend it and call it first.
  virtual void initVars();
  void initMotionVars();
  void destroy() override;
  // `last` saved, the path advanced, motion integrated when `moves`, then the
  // touching flags of this frame become last frame's.
  void update(double elapsed) override;
  // Midpoint integration: half of each velocity change counts before the move.
  void updateMotion(double elapsed);
  void draw() override {}

  // -- Position and size -------------------------------------------------------
  double get_x() const { return x; }
  double get_y() const { return y; }
  virtual double set_x(double value) { return x = value; }
  virtual double set_y(double value) { return y = value; }
  virtual double get_width() const { return width; }
  virtual double get_height() const { return height; }
  virtual double set_width(double value) { return width = value; }
  virtual double set_height(double value) { return height = value; }
  virtual void setPosition(double xa = 0, double ya = 0);
  virtual void setSize(double widthA, double heightA);

  double get_angle() const { return angle; }
  virtual double set_angle(double value) { return angle = value; }
  bool get_moves() const { return moves; }
  virtual bool set_moves(bool value) { return moves = value; }
  bool get_immovable() const { return immovable; }
  virtual bool set_immovable(bool value) { return immovable = value; }
  // Solid while any side may collide; writing it opens or closes every side.
  bool get_solid() const { return (allowCollisions & ANY) != 0; }
  virtual bool set_solid(bool value);
  int32_t get_allowCollisions() const { return allowCollisions; }
  int32_t set_allowCollisions(int32_t value) { return allowCollisions = value; }
  std::optional<bool> get_pixelPerfectRender() const { return pixelPerfectRender; }
  virtual std::optional<bool> set_pixelPerfectRender(std::optional<bool> value) { return pixelPerfectRender = value; }

  // The object holds its path and the path links back to the object through
  // its `object` field; paths are reached by name (they come from scripts).
  const platform::rt::Ref<platform::rt::Object>& get_path() const { return path; }
  platform::rt::Ref<platform::rt::Object> set_path(platform::rt::Ref<platform::rt::Object> value);

  // Centres the object in the game area on the given axes.
  FlxObject* screenCenter(flixel::util::FlxAxes axes = flixel::util::FlxAxes::XY);

  // -- Queries -------------------------------------------------------------------
  // Each fills the given point or rectangle, or a new pooled one, and returns
  // it. The camera defaults to FlxG.camera; with no camera at all there is no
  // scroll to apply.
  virtual PointRef getScreenPosition(PointRef point = nullptr, FlxCamera* camera = nullptr);
  PointRef getPosition(PointRef point = nullptr);
  PointRef getMidpoint(PointRef point = nullptr);
  RectRef getHitbox(RectRef rect = nullptr);
  // The screen rectangle in the camera's drawing space, in `_rect`.
  RectRef getBoundingBox(FlxCamera* camera);
  // False when there is no camera to be seen by.
  virtual bool isOnScreen(FlxCamera* camera = nullptr);
  bool isPixelPerfectRender(FlxCamera* camera = nullptr);
  // Strict: touching the bounds' edge from outside is not inside.
  bool inWorldBounds();
  bool isTouching(int32_t direction) const { return (touching & direction) > 0; }
  bool justTouched(int32_t direction) const { return (touching & direction) > 0 && (wasTouching & direction) <= 0; }
  std::string toString() override;

  // -- Actions ---------------------------------------------------------------------
  // Kills the object once its health is 0 or less.
  void hurt(double damage);
  // Back to life at a new place, with no speed and no contact.
  virtual void reset(double xa, double ya);

  // -- Overlap ---------------------------------------------------------------------
  // With a group, true at the first existing member that overlaps (members
  // that do not exist take part in no overlap test). Touching edges do not
  // overlap.
  virtual bool overlaps(FlxBasic* objectOrGroup, bool inScreenSpace = false, FlxCamera* camera = nullptr);
  // As `overlaps`, with this object's hitbox placed at (xa, ya).
  virtual bool overlapsAt(double xa, double ya, FlxBasic* objectOrGroup, bool inScreenSpace = false,
                          FlxCamera* camera = nullptr);
  // The left and top edges are inside, the right and bottom edges outside.
  virtual bool overlapsPoint(const PointRef& point, bool inScreenSpace = false, FlxCamera* camera = nullptr);
  // The per-member tests of `overlaps` and `overlapsAt`.
  bool overlapsCallback(FlxBasic* objectOrGroup, double xa, double ya, bool inScreenSpace, FlxCamera* camera);
  bool overlapsAtCallback(FlxBasic* objectOrGroup, double xa, double ya, bool inScreenSpace, FlxCamera* camera);

  // -- Separation ------------------------------------------------------------------
  // Frame-based: an overlap is resolved only along an axis on which the two
  // objects moved relative to each other since `last`. An object whose mass
  // is not positive holds its place like an immovable one.
  static bool separate(FlxObject* object1, FlxObject* object2);
  static bool separateX(FlxObject* object1, FlxObject* object2);
  static bool separateY(FlxObject* object1, FlxObject* object2);
  // The overlap along one axis, positive when object1 must move left (up);
  // 0 when the pair is not to be separated on it. Sets touching flags.
  static double computeOverlapX(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap = true);
  static double computeOverlapY(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap = true);
  // Touching flags only: nothing moves, no overlap bound.
  static bool updateTouchingFlags(FlxObject* object1, FlxObject* object2);
  static bool updateTouchingFlagsX(FlxObject* object1, FlxObject* object2);
  static bool updateTouchingFlagsY(FlxObject* object1, FlxObject* object2);

  // -- State -------------------------------------------------------------------------
  double x = 0;
  double y = 0;
  // Unset: the camera decides.
  std::optional<bool> pixelPerfectRender;
  bool pixelPerfectPosition = false;
  double angle = 0;
  bool moves = true;
  bool immovable = false;
  PointRef scrollFactor;
  PointRef velocity;
  PointRef acceleration;
  PointRef drag;
  PointRef maxVelocity;
  PointRef last;
  double mass = 1;
  double elasticity = 0;
  double angularVelocity = 0;
  double angularAcceleration = 0;
  double angularDrag = 0;
  double maxAngular = 10000;
  double health = 1;
  int32_t touching = NONE;
  int32_t wasTouching = NONE;
  int32_t allowCollisions = ANY;
  // Lets a moving platform carry this object sideways.
  bool collisonXDrag = true;
  platform::rt::Ref<platform::rt::Object> path;
  PointRef _point;
  RectRef _rect;

 protected:
  // Read through get_width / get_height: a subclass may derive them.
  double width = 0;
  double height = 0;

 private:
  static bool separateAxis(FlxObject* object1, FlxObject* object2, bool vertical);
  static bool touchingAxis(FlxObject* object1, FlxObject* object2, bool vertical);

  // Constructor arguments, applied through the setters in `constructed`.
  double _initX;
  double _initY;
  double _initWidth;
  double _initHeight;
};

}  // namespace flixel
