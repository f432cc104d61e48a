#pragma once
// A sprite that is also a group of sprites. The members live in an inner
// typed group; the group's position, angle, alpha, colour, flags, cameras,
// clip rectangle and points act on them. Members keep world coordinates: the
// group shifts a sprite by its own position when it joins (and back when it
// leaves) and moves every member by the difference whenever its position
// changes, so their offsets from the group stay constant. The group draws
// nothing of its own; update and draw go to the inner group.
//
// Width and height are measured over the members on every read; callers that
// need them repeatedly read them once.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::group {

template <class T>
class FlxTypedSpriteGroup : public FlxSprite {
  static_assert(std::is_base_of_v<FlxSprite, T>, "sprite group members are sprites");
  RT_DECLARE_TEMPLATE_CLASS(FlxTypedSpriteGroup, FlxSprite, spriteGroupClassName())
 public:
  using Member = platform::rt::Ref<T>;
  using Group = FlxTypedGroup<T>;
  using Factory = typename Group::Factory;
  using Comparator = typename Group::Comparator;
  // A per-member operation of the transforms: member, value.
  template <class V>
  using Transform = void (FlxTypedSpriteGroup::*)(T*, V);

  explicit FlxTypedSpriteGroup(double x = 0, double y = 0, int32_t maxSize = 0)
      : FlxSprite(x, y), group(platform::rt::make<Group>(maxSize)), _sprites(&group->members) {}

  // -- Set-up ----------------------------------------------------------------------

  // Replaces the sprite's: the four points pass every change on to the
  // members, and none of the sprite's frame or drawing scratch is made.
  void initVars() override {
    using flixel::math::FlxCallbackPoint;
    using platform::rt::Callable;
    using platform::rt::make;
    flixelType = SPRITEGROUP;
    offset = make<FlxCallbackPoint>(Callable::bind(this, &FlxTypedSpriteGroup::offsetCallback));
    origin = make<FlxCallbackPoint>(Callable::bind(this, &FlxTypedSpriteGroup::originCallback));
    scale = make<FlxCallbackPoint>(Callable::bind(this, &FlxTypedSpriteGroup::scaleCallback));
    scrollFactor = make<FlxCallbackPoint>(Callable::bind(this, &FlxTypedSpriteGroup::scrollFactorCallback));
    scale->set(1, 1);
    scrollFactor->set(1, 1);
    // Separation and the motion step read it; a group is an object too.
    last = flixel::math::FlxPoint::get(x, y);
    initMotionVars();
  }

  void destroy() override {
    using flixel::util::FlxDestroyUtil;
    offset = FlxDestroyUtil::destroy(offset);
    origin = FlxDestroyUtil::destroy(origin);
    scale = FlxDestroyUtil::destroy(scale);
    scrollFactor = FlxDestroyUtil::destroy(scrollFactor);
    group = FlxDestroyUtil::destroy(group);
    _sprites = nullptr;
    FlxSprite::destroy();
  }

  // -- Members ---------------------------------------------------------------------
  // A sprite joins shifted by the group's position, with its alpha scaled by
  // the group's, the group's scroll factor, camera list and clip rectangle.
  // Only a sprite the inner group takes is changed: one already held, or
  // refused by a full group, is handed back untouched.

  Member add(const Member& sprite) {
    if (!sprite || !group) return nullptr;
    if (accepts(sprite, -1)) preAdd(sprite.get());
    return group->add(sprite);
  }

  Member insert(int32_t position, const Member& sprite) {
    if (!sprite || !group) return nullptr;
    if (accepts(sprite, std::max(position, 0))) preAdd(sprite.get());
    return group->insert(position, sprite);
  }

  // A member leaves shifted back and without the group's cameras; anything
  // else gives null and is left alone.
  Member remove(const Member& sprite, bool splice = false) {
    if (!sprite || !group || !holds(sprite)) return nullptr;
    sprite->set_x(sprite->get_x() - x);
    sprite->set_y(sprite->get_y() - y);
    sprite->set_cameras(nullptr);
    return group->remove(sprite, splice);
  }

  // Not shifted: a created or reused sprite keeps its place.
  Member recycle(const platform::rt::ClassInfo* objectClass = nullptr, const Factory& objectFactory = nullptr,
                 bool force = false, bool revive = true) {
    return group ? group->recycle(objectClass, objectFactory, force, revive) : nullptr;
  }

  // Neither sprite is shifted.
  Member replace(const Member& oldSprite, const Member& newSprite) {
    return group ? group->replace(oldSprite, newSprite) : nullptr;
  }

  void preAdd(T* sprite) {
    if (!sprite) return;
    sprite->set_x(sprite->get_x() + x);
    sprite->set_y(sprite->get_y() + y);
    sprite->set_alpha(sprite->get_alpha() * alpha);
    copyPoint(sprite->scrollFactor, scrollFactor);
    sprite->set_cameras(_cameras);
    if (clipRect) clipRectTransform(sprite, clipRect);
  }

  // -- Forwarded to the inner group ------------------------------------------------

  void clear() {
    if (group) group->clear();
  }
  int32_t countLiving() const { return group ? group->countLiving() : -1; }
  int32_t countDead() const { return group ? group->countDead() : -1; }
  Member getFirstAvailable(const platform::rt::ClassInfo* objectClass = nullptr, bool force = false) const {
    return group ? group->getFirstAvailable(objectClass, force) : nullptr;
  }
  int32_t getFirstNull() const { return group ? group->getFirstNull() : -1; }
  Member getFirstExisting() const { return group ? group->getFirstExisting() : nullptr; }
  Member getFirstAlive() const { return group ? group->getFirstAlive() : nullptr; }
  Member getFirstDead() const { return group ? group->getFirstDead() : nullptr; }
  Member getRandom(int32_t startIndex = 0, int32_t endIndex = 0) {
    return group ? group->getRandom(startIndex, endIndex) : nullptr;
  }
  template <class F>
  void forEach(F&& function, bool recurse = false) {
    if (group) group->forEach(std::forward<F>(function), recurse);
  }
  template <class F>
  void forEachAlive(F&& function, bool recurse = false) {
    if (group) group->forEachAlive(std::forward<F>(function), recurse);
  }
  template <class F>
  void forEachDead(F&& function, bool recurse = false) {
    if (group) group->forEachDead(std::forward<F>(function), recurse);
  }
  template <class F>
  void forEachExists(F&& function, bool recurse = false) {
    if (group) group->forEachExists(std::forward<F>(function), recurse);
  }
  template <class F>
  void forEachOfType(const platform::rt::ClassInfo* objectClass, F&& function, bool recurse = false) {
    if (group) group->forEachOfType(objectClass, std::forward<F>(function), recurse);
  }
  platform::rt::Ref<FlxTypedGroupIterator<T>> iterator(std::function<bool(T*)> filter = nullptr) {
    return group ? group->iterator(std::move(filter)) : nullptr;
  }
  // The function gets the order first, then the two members.
  void sort(const Comparator& function, int32_t order = -1) {
    if (group) group->sort(function, order);
  }

  // The inner group's list itself (empty once destroyed).
  typename Group::Members& get_members() { return _sprites ? *_sprites : _noMembers; }
  int32_t get_length() const { return group ? group->get_length() : 0; }
  int32_t get_maxSize() const { return group ? group->get_maxSize() : 0; }
  // Shrinking destroys the members beyond the new size.
  int32_t set_maxSize(int32_t size) { return group ? group->set_maxSize(size) : 0; }

  // -- Transforms ------------------------------------------------------------------

  // function(member, value) for every member slot that holds a sprite,
  // existing or not. `function` is a transform of this class or any callable.
  template <class F, class V>
  void transformChildren(F function, const V& value) {
    if (!group) return;
    for (size_t i = 0; i < _sprites->size(); ++i) {
      Member sprite = (*_sprites)[i];
      if (sprite) apply(function, sprite.get(), value);
    }
  }

  // functions[i](member, values[i]) for every existing member; nothing when
  // there are fewer values than functions. Lists, not vectors: a group that
  // follows another every frame allocates nothing.
  template <class V>
  void multiTransformChildren(std::initializer_list<Transform<V>> functions, std::initializer_list<V> values) {
    if (!group || values.size() < functions.size()) return;
    for (size_t i = 0; i < _sprites->size(); ++i) {
      Member sprite = (*_sprites)[i];
      if (!sprite || !sprite->get_exists()) continue;
      const V* value = values.begin();
      for (Transform<V> f : functions) (this->*f)(sprite.get(), *value++);
    }
  }

  void xTransform(T* sprite, double dx) { sprite->set_x(sprite->get_x() + dx); }
  void yTransform(T* sprite, double dy) { sprite->set_y(sprite->get_y() + dy); }
  void angleTransform(T* sprite, double dAngle) { sprite->set_angle(sprite->get_angle() + dAngle); }
  // A member at alpha 0 stays hidden: 0 times any factor is 0.
  void alphaTransform(T* sprite, double factor) { sprite->set_alpha(sprite->get_alpha() * factor); }
  void directAlphaTransform(T* sprite, double value) { sprite->set_alpha(value); }
  void facingTransform(T* sprite, int32_t value) { sprite->set_facing(value); }
  void flipXTransform(T* sprite, bool value) { sprite->set_flipX(value); }
  void flipYTransform(T* sprite, bool value) { sprite->set_flipY(value); }
  void movesTransform(T* sprite, bool value) { sprite->set_moves(value); }
  void pixelPerfectTransform(T* sprite, std::optional<bool> value) { sprite->set_pixelPerfectRender(value); }
  void gColorTransform(T* sprite, Color value) { sprite->set_color(value); }
  void blendTransform(T* sprite, Blend value) { sprite->set_blend(value); }
  void immovableTransform(T* sprite, bool value) { sprite->set_immovable(value); }
  void visibleTransform(T* sprite, bool value) { sprite->set_visible(value); }
  void activeTransform(T* sprite, bool value) { sprite->set_active(value); }
  void solidTransform(T* sprite, bool value) { sprite->set_solid(value); }
  void aliveTransform(T* sprite, bool value) { sprite->set_alive(value); }
  void existsTransform(T* sprite, bool value) { sprite->set_exists(value); }
  void cameraTransform(T* sprite, platform::rt::Ref<FlxCamera> value) { sprite->set_camera(std::move(value)); }
  void camerasTransform(T* sprite, platform::rt::Ref<FlxCameraList> value) { sprite->set_cameras(std::move(value)); }
  // The member's point becomes equal to the group's (it is not combined).
  void offsetTransform(T* sprite, PointRef value) { copyPoint(sprite->offset, value); }
  void originTransform(T* sprite, PointRef value) { copyPoint(sprite->origin, value); }
  void scaleTransform(T* sprite, PointRef value) { copyPoint(sprite->scale, value); }
  void scrollFactorTransform(T* sprite, PointRef value) { copyPoint(sprite->scrollFactor, value); }
  // The rectangle moves into the member's own frame.
  void clipRectTransform(T* sprite, RectRef value) {
    if (!value) {
      sprite->set_clipRect(nullptr);
      return;
    }
    sprite->set_clipRect(flixel::math::FlxRect::get(value->x - sprite->get_x() + x, value->y - sprite->get_y() + y,
                                                    value->width, value->height));
  }

  // The callbacks of the group's four points.
  void offsetCallback(flixel::math::FlxPoint* point) {
    transformChildren(&FlxTypedSpriteGroup::offsetTransform, PointRef(point));
  }
  void originCallback(flixel::math::FlxPoint* point) {
    transformChildren(&FlxTypedSpriteGroup::originTransform, PointRef(point));
  }
  void scaleCallback(flixel::math::FlxPoint* point) {
    transformChildren(&FlxTypedSpriteGroup::scaleTransform, PointRef(point));
  }
  void scrollFactorCallback(flixel::math::FlxPoint* point) {
    transformChildren(&FlxTypedSpriteGroup::scrollFactorTransform, PointRef(point));
  }

  // -- Position and size -------------------------------------------------------------

  // Moves only the members that exist (setting x or y moves every member).
  void setPosition(double xa = 0, double ya = 0) override {
    multiTransformChildren<double>({&FlxTypedSpriteGroup::xTransform, &FlxTypedSpriteGroup::yTransform},
                                   {xa - x, ya - y});
    _skipTransformChildren = true;
    set_x(xa);
    set_y(ya);
    _skipTransformChildren = false;
  }

  double set_x(double value) override {
    if (!_skipTransformChildren && exists && x != value) transformChildren(&FlxTypedSpriteGroup::xTransform, value - x);
    return FlxSprite::set_x(value);
  }
  double set_y(double value) override {
    if (!_skipTransformChildren && exists && y != value) transformChildren(&FlxTypedSpriteGroup::yTransform, value - y);
    return FlxSprite::set_y(value);
  }

  // The members' extent; 0 without members.
  double get_width() const override {
    return extent([](const T* m) { return m->get_x(); }, [](const T* m) { return m->get_width(); });
  }
  double get_height() const override {
    return extent([](const T* m) { return m->get_y(); }, [](const T* m) { return m->get_height(); });
  }
  // The size follows the members; writing it changes nothing.
  double set_width(double value) override { return value; }
  double set_height(double value) override { return value; }

  double set_angle(double value) override {
    if (exists && angle != value) transformChildren(&FlxTypedSpriteGroup::angleTransform, value - angle);
    return FlxSprite::set_angle(value);
  }

  // -- Life cycle and frame work -------------------------------------------------------

  // Only the motion step of the group itself runs; its position setters
  // carry the members along.
  void update(double elapsed) override {
    if (group) group->update(elapsed);
    if (moves) updateMotion(elapsed);
  }

  void draw() override {
    if (group) group->draw();
  }

  void kill() override {
    FlxBasic::kill();
    if (group) group->kill();
  }

  void revive() override {
    FlxBasic::revive();
    if (group) group->revive();
  }

  // Every member ends at the given point too.
  void reset(double xa, double ya) override {
    revive();
    setPosition(xa, ya);
    for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
      if (Member sprite = (*_sprites)[i]) sprite->reset(xa, ya);
  }

  // -- Queries -----------------------------------------------------------------------

  bool overlapsPoint(const PointRef& point, bool inScreenSpace = false, FlxCamera* camera = nullptr) override {
    return anyShownMember([&](T* m) { return m->overlapsPoint(point, inScreenSpace, camera); });
  }
  bool pixelsOverlapPoint(const PointRef& point, int32_t mask = 0xFF, FlxCamera* camera = nullptr) override {
    return anyShownMember([&](T* m) { return m->pixelsOverlapPoint(point, mask, camera); });
  }
  bool isOnScreen(FlxCamera* camera = nullptr) override {
    return anyShownMember([&](T* m) { return m->isOnScreen(camera); });
  }

  // A new group at this one's place and size limit, holding clones of the members.
  SpriteRef clone() override {
    auto copy = platform::rt::make<FlxTypedSpriteGroup>(x, y, get_maxSize());
    for (size_t i = 0; _sprites && i < _sprites->size(); ++i)
      if (Member sprite = (*_sprites)[i]) copy->add(sprite->clone().template cast<T>());
    return copy;
  }

  // With fetchPositions, the members' positions joined in member order.
  std::optional<std::vector<PointRef>> replaceColor(Color color, Color newColor, bool fetchPositions = false) override {
    std::vector<PointRef> positions;
    for (size_t i = 0; _sprites && i < _sprites->size(); ++i) {
      Member sprite = (*_sprites)[i];
      if (!sprite) continue;
      auto found = sprite->replaceColor(color, newColor, fetchPositions);
      if (fetchPositions && found) positions.insert(positions.end(), found->begin(), found->end());
    }
    if (!fetchPositions) return std::nullopt;
    return positions;
  }

  // -- What a group has no use for -------------------------------------------------------

  FlxSprite* loadGraphicFromSprite(FlxSprite*) override { return this; }
  FlxSprite* loadGraphic(const flixel::system::FlxGraphicSource&, bool = false, int32_t = 0, int32_t = 0, bool = false,
                         const std::string& = "") override {
    return this;
  }
  FlxSprite* loadRotatedGraphic(const flixel::system::FlxGraphicSource&, int32_t = 16, int32_t = -1, bool = false,
                                bool = false, const std::string& = "") override {
    return this;
  }
  FlxSprite* makeGraphic(int32_t, int32_t, Color = Color(0xFFFFFFFFu), bool = false, const std::string& = "") override {
    return this;
  }
  void resetHelpers() override {}
  void stamp(FlxSprite*, int32_t = 0, int32_t = 0) override {}
  void updateColorTransform() override {}
  void calcFrame(bool = false) override {}
  BitmapRef get_pixels() override { return nullptr; }
  BitmapRef set_pixels(BitmapRef value) override { return value; }
  FrameRef set_frame(FrameRef value) override { return value; }
  FramesRef set_frames(FramesRef value) override { return value; }

  // -- Properties passed on to the members ---------------------------------------------------

  // Clamped to 0..1. Members keep their alpha relative to the group's, or
  // take the value itself with directAlpha or when the group was at 0.
  double set_alpha(double value) override {
    value = std::clamp(value, 0.0, 1.0);
    if (exists && alpha != value) {
      double factor = alpha > 0 ? value / alpha : 0;
      if (directAlpha || alpha == 0)
        transformChildren(&FlxTypedSpriteGroup::directAlphaTransform, value);
      else
        transformChildren(&FlxTypedSpriteGroup::alphaTransform, factor);
    }
    return alpha = value;
  }

  int32_t set_facing(int32_t value) override {
    if (exists && facing != value) transformChildren(&FlxTypedSpriteGroup::facingTransform, value);
    return FlxSprite::set_facing(value);
  }
  bool set_flipX(bool value) override {
    if (exists && flipX != value) transformChildren(&FlxTypedSpriteGroup::flipXTransform, value);
    return FlxSprite::set_flipX(value);
  }
  bool set_flipY(bool value) override {
    if (exists && flipY != value) transformChildren(&FlxTypedSpriteGroup::flipYTransform, value);
    return FlxSprite::set_flipY(value);
  }
  bool set_moves(bool value) override {
    if (exists && moves != value) transformChildren(&FlxTypedSpriteGroup::movesTransform, value);
    return FlxSprite::set_moves(value);
  }
  bool set_immovable(bool value) override {
    if (exists && immovable != value) transformChildren(&FlxTypedSpriteGroup::immovableTransform, value);
    return FlxSprite::set_immovable(value);
  }
  bool set_solid(bool value) override {
    if (exists && get_solid() != value) transformChildren(&FlxTypedSpriteGroup::solidTransform, value);
    return FlxSprite::set_solid(value);
  }
  std::optional<bool> set_pixelPerfectRender(std::optional<bool> value) override {
    if (exists && pixelPerfectRender != value) transformChildren(&FlxTypedSpriteGroup::pixelPerfectTransform, value);
    return FlxSprite::set_pixelPerfectRender(value);
  }
  Color set_color(Color value) override {
    if (exists && color != value) transformChildren(&FlxTypedSpriteGroup::gColorTransform, value);
    return FlxSprite::set_color(value);
  }
  Blend set_blend(Blend value) override {
    if (exists && blend != value) transformChildren(&FlxTypedSpriteGroup::blendTransform, value);
    return FlxSprite::set_blend(value);
  }
  bool set_visible(bool value) override {
    if (exists && visible != value) transformChildren(&FlxTypedSpriteGroup::visibleTransform, value);
    return FlxSprite::set_visible(value);
  }
  bool set_active(bool value) override {
    if (exists && active != value) transformChildren(&FlxTypedSpriteGroup::activeTransform, value);
    return FlxSprite::set_active(value);
  }
  // These two follow whatever the group's own state.
  bool set_alive(bool value) override {
    if (alive != value) transformChildren(&FlxTypedSpriteGroup::aliveTransform, value);
    return FlxSprite::set_alive(value);
  }
  bool set_exists(bool value) override {
    if (exists != value) transformChildren(&FlxTypedSpriteGroup::existsTransform, value);
    return FlxSprite::set_exists(value);
  }
  platform::rt::Ref<FlxCamera> set_camera(platform::rt::Ref<FlxCamera> value) override {
    if (get_camera() != value) transformChildren(&FlxTypedSpriteGroup::cameraTransform, value);
    return FlxSprite::set_camera(std::move(value));
  }
  platform::rt::Ref<FlxCameraList> set_cameras(platform::rt::Ref<FlxCameraList> value) override {
    if (get_cameras() != value) transformChildren(&FlxTypedSpriteGroup::camerasTransform, value);
    return FlxSprite::set_cameras(std::move(value));
  }
  RectRef set_clipRect(RectRef rect) override {
    if (exists) transformChildren(&FlxTypedSpriteGroup::clipRectTransform, rect);
    return FlxSprite::set_clipRect(std::move(rect));
  }

  // -- State -----------------------------------------------------------------------------

  platform::rt::Ref<Group> group;
  // Setting the group's alpha gives every member that alpha instead of scaling theirs.
  bool directAlpha = false;
  // Set while setPosition stores the new x and y, so members move once.
  bool _skipTransformChildren = false;
  // The inner group's member list (one list, two views); null once destroyed.
  typename Group::Members* _sprites = nullptr;

  static void rt_reflect(platform::rt::ClassBuilder<FlxTypedSpriteGroup>& c) {
    using G = FlxTypedSpriteGroup;
    using platform::rt::Value;
    const Value none;
    c.template constructor<double, double, int32_t>({0.0, 0.0, 0});
    c.field("group", &G::group);
    c.field("directAlpha", &G::directAlpha);
    c.field("_skipTransformChildren", &G::_skipTransformChildren);
    c.property("_sprites", &G::get_members);
    c.property("members", &G::get_members);
    c.property("length", &G::get_length);
    c.property("maxSize", &G::get_maxSize, &G::set_maxSize);
    c.method("add", &G::add);
    c.method("insert", &G::insert);
    c.method("remove", &G::remove, {false});
    c.method("replace", &G::replace);
    c.method("preAdd", &G::preAdd);
    c.method("recycle", &G::rt_recycle, {none, none, false, true});
    c.method("clear", &G::clear);
    c.method("countLiving", &G::countLiving);
    c.method("countDead", &G::countDead);
    c.method("getFirstAvailable", &G::rt_getFirstAvailable, {none, false});
    c.method("getFirstNull", &G::getFirstNull);
    c.method("getFirstExisting", &G::getFirstExisting);
    c.method("getFirstAlive", &G::getFirstAlive);
    c.method("getFirstDead", &G::getFirstDead);
    c.method("getRandom", &G::getRandom, {0, 0});
    c.method("forEach", &G::rt_forEach, {false});
    c.method("forEachAlive", &G::rt_forEachAlive, {false});
    c.method("forEachDead", &G::rt_forEachDead, {false});
    c.method("forEachExists", &G::rt_forEachExists, {false});
    c.method("sort", &G::rt_sort, {-1});
    c.method("transformChildren", &G::rt_transformChildren);
    c.method("multiTransformChildren", &G::rt_multiTransformChildren);
    c.method("xTransform", &G::xTransform);
    c.method("yTransform", &G::yTransform);
    c.method("angleTransform", &G::angleTransform);
    c.method("alphaTransform", &G::alphaTransform);
    c.method("directAlphaTransform", &G::directAlphaTransform);
    c.method("facingTransform", &G::facingTransform);
    c.method("flipXTransform", &G::flipXTransform);
    c.method("flipYTransform", &G::flipYTransform);
    c.method("movesTransform", &G::movesTransform);
    c.method("pixelPerfectTransform", &G::pixelPerfectTransform);
    c.method("gColorTransform", &G::gColorTransform);
    c.method("blendTransform", &G::blendTransform);
    c.method("immovableTransform", &G::immovableTransform);
    c.method("visibleTransform", &G::visibleTransform);
    c.method("activeTransform", &G::activeTransform);
    c.method("solidTransform", &G::solidTransform);
    c.method("aliveTransform", &G::aliveTransform);
    c.method("existsTransform", &G::existsTransform);
    c.method("cameraTransform", &G::cameraTransform);
    c.method("camerasTransform", &G::camerasTransform);
    c.method("offsetTransform", &G::offsetTransform);
    c.method("originTransform", &G::originTransform);
    c.method("scaleTransform", &G::scaleTransform);
    c.method("scrollFactorTransform", &G::scrollFactorTransform);
    c.method("clipRectTransform", &G::clipRectTransform);
    c.method("offsetCallback", &G::offsetCallback);
    c.method("originCallback", &G::originCallback);
    c.method("scaleCallback", &G::scaleCallback);
    c.method("scrollFactorCallback", &G::scrollFactorCallback);
  }

 private:
  static std::string spriteGroupClassName() {
    if constexpr (std::is_same_v<T, FlxSprite>) {
      return "flixel.group.FlxSpriteGroup";
    } else {
      std::string element = T::static_class().get_name();
      std::replace(element.begin(), element.end(), '.', '_');
      return "flixel.group.FlxTypedSpriteGroup_" + element;
    }
  }

  template <class F, class V>
  void apply(F& function, T* sprite, const V& value) {
    if constexpr (std::is_member_function_pointer_v<F>)
      (this->*function)(sprite, value);
    else
      function(sprite, value);
  }

  bool holds(const Member& sprite) const {
    return std::find(group->members.begin(), group->members.end(), sprite) != group->members.end();
  }

  // Whether the inner group's add (position -1) or insert (position >= 0)
  // will take the sprite: not already held, and a free slot or room.
  bool accepts(const Member& sprite, int32_t position) const {
    if (holds(sprite)) return false;
    int32_t length = group->get_length();
    int32_t maxSize = group->get_maxSize();
    bool room = maxSize <= 0 || length < maxSize;
    if (position < 0) return group->getFirstNull() != -1 || room;
    bool hole =
        position < length && position < static_cast<int32_t>(group->members.size()) && !group->members[position];
    return hole || room;
  }

  static void copyPoint(const PointRef& target, const PointRef& value) {
    if (target && value) target->set(value->x, value->y);
  }

  template <class P, class S>
  double extent(P position, S size) const {
    if (!group || group->get_length() == 0) return 0;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    bool any = false;
    for (const Member& sprite : *_sprites) {
      if (!sprite) continue;
      any = true;
      lowest = std::min(lowest, position(sprite.get()));
      highest = std::max(highest, position(sprite.get()) + size(sprite.get()));
    }
    // Only empty slots left: nothing to measure.
    return any ? highest - lowest : 0;
  }

  // True at the first existing, visible member for which test(member) is true.
  template <class P>
  bool anyShownMember(P&& test) {
    for (size_t i = 0; _sprites && i < _sprites->size(); ++i) {
      Member sprite = (*_sprites)[i];
      if (sprite && sprite->get_exists() && sprite->get_visible() && test(sprite.get())) return true;
    }
    return false;
  }

  // -- Dynamic forms ---------------------------------------------------------------------

  Member rt_recycle(platform::rt::Value objectClass, platform::rt::Callable objectFactory, bool force, bool revive) {
    return group ? group->rt_recycle(objectClass, objectFactory, force, revive) : nullptr;
  }
  Member rt_getFirstAvailable(platform::rt::Value objectClass, bool force) {
    return group ? group->rt_getFirstAvailable(objectClass, force) : nullptr;
  }
  void rt_forEach(platform::rt::Callable f, bool recurse) {
    if (group) group->rt_forEach(f, recurse);
  }
  void rt_forEachAlive(platform::rt::Callable f, bool recurse) {
    if (group) group->rt_forEachAlive(f, recurse);
  }
  void rt_forEachDead(platform::rt::Callable f, bool recurse) {
    if (group) group->rt_forEachDead(f, recurse);
  }
  void rt_forEachExists(platform::rt::Callable f, bool recurse) {
    if (group) group->rt_forEachExists(f, recurse);
  }
  void rt_sort(platform::rt::Callable function, int32_t order) {
    sort([&](int32_t o, const Member& a, const Member& b) { return function(o, a, b).asInt(); }, order);
  }
  void rt_transformChildren(platform::rt::Callable function, platform::rt::Value value) {
    transformChildren([&](T* m, const platform::rt::Value& v) { function(Member(m), v); }, value);
  }
  void rt_multiTransformChildren(platform::rt::Ref<platform::rt::Array> functions,
                                 platform::rt::Ref<platform::rt::Array> values) {
    if (!group || !functions || !values || values->items.size() < functions->items.size()) return;
    for (size_t i = 0; i < _sprites->size(); ++i) {
      Member sprite = (*_sprites)[i];
      if (!sprite || !sprite->get_exists()) continue;
      for (size_t f = 0; f < functions->items.size(); ++f) functions->items[f].asCallable()(sprite, values->items[f]);
    }
  }

  typename Group::Members _noMembers;
};

// The sprite group of plain sprites.
using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;

}  // namespace flixel::group
