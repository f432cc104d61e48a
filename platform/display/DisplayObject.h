#pragma once
// Something that can sit in the display tree: a position, scale, rotation
// (degrees, about its origin), alpha (kept within 0..1), visibility, blend
// mode, colour transform, filters, scroll rectangle and mask, and the links
// to its parent container and to the stage it is on.
//
// The parent and stage links are plain back links: a container owns its
// children, never the other way round. When an object (or an ancestor)
// joins a stage it and every descendant receive "addedToStage", and
// "removedFromStage" before they leave; onStageChanged() tells subclasses.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapFilter.h"
#include "platform/display/BlendMode.h"
#include "platform/display/DrawState.h"
#include "platform/display/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/display/Transform.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {

class BitmapData;
class DisplayObjectContainer;
class Stage;

class DisplayObject : public EventDispatcher {
  RT_DECLARE_CLASS(DisplayObject, EventDispatcher)
 public:
  DisplayObject() = default;

  double get_x() const { return _tx; }
  double set_x(double value);
  double get_y() const { return _ty; }
  double set_y(double value);
  double get_scaleX() const { return _scaleX; }
  double set_scaleX(double value);
  double get_scaleY() const { return _scaleY; }
  double set_scaleY(double value);
  // Degrees, stored within -180..180.
  double get_rotation() const { return _rotation; }
  double set_rotation(double value);
  double get_alpha() const { return _alpha; }
  double set_alpha(double value);
  bool get_visible() const { return _visible; }
  bool set_visible(bool value);
  const std::string& get_name() const { return _name; }
  std::string set_name(std::string value);
  BlendMode get_blendMode() const { return _blendMode; }
  BlendMode set_blendMode(BlendMode value);
  const std::vector<platform::rt::Ref<BitmapFilter>>& get_filters() const { return _filters; }
  std::vector<platform::rt::Ref<BitmapFilter>> set_filters(std::vector<platform::rt::Ref<BitmapFilter>> value);
  // Shows only this part of the object (its own coordinates), moved to its
  // origin. A copy is kept; null removes it.
  platform::rt::Ref<geom::Rectangle> get_scrollRect() const { return _scrollRect; }
  platform::rt::Ref<geom::Rectangle> set_scrollRect(const geom::Rectangle* value);
  platform::rt::Ref<DisplayObject> get_mask() const { return _mask; }
  platform::rt::Ref<DisplayObject> set_mask(platform::rt::Ref<DisplayObject> value);
  bool get_cacheAsBitmap() const { return _cacheAsBitmap; }
  bool set_cacheAsBitmap(bool value);

  DisplayObjectContainer* get_parent() const { return _parent; }
  // Null until the object is on a stage.
  Stage* get_stage() const { return _stage; }

  // The object's matrix and colour transform as a Transform view.
  platform::rt::Ref<Transform> get_transform();
  geom::Matrix matrix() const { return geom::Matrix(_a, _b, _c, _d, _tx, _ty); }
  // The whole matrix is kept (skew included); scale and rotation are read from it.
  void setMatrix(const geom::Matrix& m);
  const geom::ColorTransform& colorTransform() const { return _colorTransform; }
  void setColorTransform(const geom::ColorTransform& t);
  // Down from the stage (or the topmost ancestor) to this object.
  geom::Matrix concatenatedMatrix() const;
  geom::ColorTransform concatenatedColorTransform() const;
  double concatenatedAlpha() const;

  // The size of the drawn content in the parent's coordinates. Setting it
  // scales the object so its unscaled content reaches that size.
  double get_width() const;
  double set_width(double value);
  double get_height() const;
  double set_height(double value);
  // The drawn content's box in the coordinates of `target` (null: this
  // object's own), strokes included (getBounds) or not (getRect).
  platform::rt::Ref<geom::Rectangle> getBounds(const DisplayObject* target) const;
  platform::rt::Ref<geom::Rectangle> getRect(const DisplayObject* target) const;
  platform::rt::Ref<geom::Point> localToGlobal(const geom::Point* point) const;
  platform::rt::Ref<geom::Point> globalToLocal(const geom::Point* point) const;
  // The stage's mouse position in this object's own coordinates (0 off stage).
  double get_mouseX() const;
  double get_mouseY() const;

  // CPU drawing: renderTransformed applies this object's own matrix, alpha,
  // colour transform, blend mode, scroll rectangle and visibility, then
  // draws its content; renderContent draws the content alone.
  void renderTransformed(BitmapData& target, const DrawState& parent) const;
  virtual void renderContent(BitmapData& target, const DrawState& state) const;

  // A box accumulated in some target space.
  struct BoundsBox {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(double x, double y);
    void addTransformed(const geom::Matrix& m, double x0, double y0, double x1, double y1);
  };
  // Adds this object's content, then its children's, mapped by `toTarget`.
  virtual void accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const;

 protected:
  EventDispatcher* eventParent() const override;
  // The stage calls this on itself once: it is the root of its own tree.
  void becomeStageRoot(Stage* self);
  // After this object joined a stage, left it, or moved to another one.
  virtual void onStageChanged(Stage* previous, Stage* current);

 private:
  friend class DisplayObjectContainer;

  void updateLinear();
  platform::rt::Ref<geom::Rectangle> boundsIn(const DisplayObject* target, bool strokes) const;
  // Sets the stage link of this object and its descendants, telling each.
  void setStageTree(Stage* stage, std::vector<platform::rt::Ref<DisplayObject>>* changed);

  double _a = 1, _b = 0, _c = 0, _d = 1, _tx = 0, _ty = 0;
  double _scaleX = 1, _scaleY = 1, _rotation = 0;
  double _alpha = 1;
  bool _visible = true;
  bool _cacheAsBitmap = false;
  bool _isStageRoot = false;
  bool _leaving = false;  // its removal events are being sent
  std::string _name;
  BlendMode _blendMode = BlendMode::NORMAL;
  std::vector<platform::rt::Ref<BitmapFilter>> _filters;
  platform::rt::Ref<geom::Rectangle> _scrollRect;
  platform::rt::Ref<DisplayObject> _mask;
  geom::ColorTransform _colorTransform;
  platform::rt::Ref<Transform> _transform;
  DisplayObjectContainer* _parent = nullptr;
  Stage* _stage = nullptr;
};

}  // namespace platform::display
