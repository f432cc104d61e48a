#pragma once
// Views over the parsed files of a texture-atlas animation export
// ("Animation.json" and "spritemap.json"). The views never copy: they wrap
// the runtime's shared records and arrays, because the trees are changed in
// place and shared (the library reverses layers and rewrites atlas-sprite
// elements, and the first instance of a symbol adds each layer's
// "FrameMap"), and every instance of a symbol must read the same tree.
//
// These small views describe one file format, so they live together here.
// Every reader is lenient: a missing or mistyped member reads as its
// default (none, 0, the identity). SpriteAnimationLibrary checks the members
// an export cannot do without when it is built.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/IArray.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace animateatlas {

// The number a value holds, or the fallback for anything else.
double numberOr(const platform::rt::Value& v, double fallback);
// A whole number: floats are cut toward zero; anything else is the fallback.
int32_t intOr(const platform::rt::Value& v, int32_t fallback);
// Text, a number as its decimal text, or none.
std::optional<std::string> textOf(const platform::rt::Value& v);

// A view over one parsed JSON object; null when the value was no object.
class RecordView {
 public:
  RecordView() = default;
  explicit RecordView(platform::rt::Ref<platform::rt::Record> record) : _record(std::move(record)) {}
  explicit RecordView(const platform::rt::Value& v) : _record(v.asRecord()) {}

  explicit operator bool() const { return _record != nullptr; }
  const platform::rt::Ref<platform::rt::Record>& record() const { return _record; }
  platform::rt::Value get(std::string_view name) const { return _record ? _record->get(name) : platform::rt::Value(); }
  bool has(std::string_view name) const { return _record && _record->has(name); }
  // The shared array under the name, or null.
  platform::rt::Ref<platform::rt::IArray> array(std::string_view name) const {
    platform::rt::Value v = get(name);
    return v.isArray() ? v.asIArray() : nullptr;
  }

 protected:
  platform::rt::Ref<platform::rt::Record> _record;
};

// "Matrix3D": sixteen numbers "m00" .. "m33"; six make the 2D placement.
class Matrix3DData : public RecordView {
 public:
  using RecordView::RecordView;
  double m(int row, int column) const;
};

// A placed piece of the atlas image.
class AtlasSpriteInstanceData : public RecordView {
 public:
  using RecordView::RecordView;
  std::optional<std::string> name() const { return textOf(get("name")); }
  double x() const { return numberOr(RecordView(get("Position")).get("x"), 0); }
  double y() const { return numberOr(RecordView(get("Position")).get("y"), 0); }
};

// A colour effect; each member has its neutral default.
class ColorData : public RecordView {
 public:
  using RecordView::RecordView;
  double redMultiplier() const { return numberOr(get("RedMultiplier"), 1); }
  double greenMultiplier() const { return numberOr(get("greenMultiplier"), 1); }
  double blueMultiplier() const { return numberOr(get("blueMultiplier"), 1); }
  double alphaMultiplier() const { return numberOr(get("alphaMultiplier"), 1); }
  double redOffset() const { return numberOr(get("redOffset"), 0); }
  double greenOffset() const { return numberOr(get("greenOffset"), 0); }
  double blueOffset() const { return numberOr(get("blueOffset"), 0); }
  double alphaOffset() const { return numberOr(get("AlphaOffset"), 0); }
};

// "BlurFilter" and "GlowFilter" of an element.
class FilterData : public RecordView {
 public:
  using RecordView::RecordView;
  RecordView blurFilter() const { return RecordView(get("BlurFilter")); }
  RecordView glowFilter() const { return RecordView(get("GlowFilter")); }
};

// A placed instance of a symbol.
class SymbolInstanceData : public RecordView {
 public:
  using RecordView::RecordView;
  std::optional<std::string> symbolName() const { return textOf(get("SYMBOL_name")); }
  Matrix3DData matrix3D() const { return Matrix3DData(get("Matrix3D")); }
  std::optional<std::string> symbolType() const { return textOf(get("symbolType")); }
  int32_t firstFrame() const { return intOr(get("firstFrame"), 0); }
  std::optional<std::string> loop() const { return textOf(get("loop")); }
  ColorData color() const { return ColorData(get("color")); }
  FilterData filters() const { return FilterData(get("filters")); }
  AtlasSpriteInstanceData bitmap() const { return AtlasSpriteInstanceData(get("bitmap")); }
};

// One entry of a keyframe's "elements".
class ElementData : public RecordView {
 public:
  using RecordView::RecordView;
  SymbolInstanceData symbolInstance() const { return SymbolInstanceData(get("SYMBOL_Instance")); }
  AtlasSpriteInstanceData atlasSpriteInstance() const { return AtlasSpriteInstanceData(get("ATLAS_SPRITE_instance")); }
};

class KeyframeData : public RecordView {
 public:
  using RecordView::RecordView;
  int32_t index() const { return intOr(get("index"), 0); }
  int32_t duration() const { return intOr(get("duration"), 0); }
  std::optional<std::string> name() const { return textOf(get("name")); }
  platform::rt::Ref<platform::rt::IArray> elements() const { return array("elements"); }
};

class LayerData : public RecordView {
 public:
  using RecordView::RecordView;
  std::string layerName() const { return textOf(get("Layer_name")).value_or(""); }
  platform::rt::Ref<platform::rt::IArray> frames() const { return array("Frames"); }
  // Frame number to keyframe; added by the first instance of the symbol.
  platform::rt::Ref<platform::rt::IntMap> frameMap() const { return get("FrameMap").asIntMap(); }
  void setFrameMap(const platform::rt::Ref<platform::rt::IntMap>& map) const {
    if (_record) _record->set("FrameMap", platform::rt::Value(map));
  }
};

class SymbolData : public RecordView {
 public:
  using RecordView::RecordView;
  std::string symbolName() const { return textOf(get("SYMBOL_name")).value_or(""); }
  RecordView timeline() const { return RecordView(get("TIMELINE")); }
  platform::rt::Ref<platform::rt::IArray> layers() const { return timeline().array("LAYERS"); }
  int32_t numLayers() const {
    auto l = layers();
    return l ? l->get_length() : 0;
  }
  LayerData layer(int32_t index) const {
    auto l = layers();
    return l ? LayerData(l->read(index)) : LayerData();
  }
};

// "Animation.json".
class AnimationData : public RecordView {
 public:
  using RecordView::RecordView;
  SymbolData animation() const { return SymbolData(get("ANIMATION")); }
  platform::rt::Ref<platform::rt::IArray> symbols() const { return RecordView(get("SYMBOL_DICTIONARY")).array("Symbols"); }
  // "metadata" -> "framerate" when present and above 0.
  std::optional<double> framerate() const;
};

// One piece of "spritemap.json".
class SpriteData : public RecordView {
 public:
  using RecordView::RecordView;
  std::string name() const { return textOf(get("name")).value_or(""); }
  int32_t x() const { return intOr(get("x"), 0); }
  int32_t y() const { return intOr(get("y"), 0); }
  int32_t w() const { return intOr(get("w"), 0); }
  int32_t h() const { return intOr(get("h"), 0); }
  bool rotated() const { return get("rotated").isBool() && get("rotated").asBool(); }
};

// "spritemap.json".
class AtlasData : public RecordView {
 public:
  using RecordView::RecordView;
  // "ATLAS" -> "SPRITES", or null.
  platform::rt::Ref<platform::rt::IArray> sprites() const { return RecordView(get("ATLAS")).array("SPRITES"); }
};

}  // namespace animateatlas
