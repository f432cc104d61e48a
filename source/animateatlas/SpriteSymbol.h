#pragma once
// One placed instance of a symbol of a texture-atlas animation export: a
// display container showing the symbol's current frame. It holds one
// container per layer (itself when the symbol has fewer than two) and in
// each one child instance per element of the keyframe covering the frame,
// placed by its matrix and tinted by its colour effect. An instance of the
// atlas-sprite symbol shows one piece cut from the atlas image.
//
// Nested "graphic" instances follow their parent's frame, "movieclip" ones
// advance when the clip steps, "button" ones keep theirs. Exports come from
// mods: a symbol that contains itself (directly or through others), or a
// tree nested deeper than MAX_DEPTH, shows nothing where it repeats or goes
// too deep, so composing always ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "animateatlas/AnimationData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/FrameLabel.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/WeakRef.h"

namespace animateatlas::displayobject {

class SpriteAnimationLibrary;

class SpriteSymbol : public platform::display::Sprite {
  RT_DECLARE_CLASS(SpriteSymbol, platform::display::Sprite)
 public:
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using LabelRef = platform::rt::Ref<platform::display::FrameLabel>;

  // Symbols nested deeper than this show nothing.
  static constexpr int32_t MAX_DEPTH = 32;
  // Timelines end here at the latest: a longer one is cut.
  static constexpr int32_t MAX_FRAMES = 65536;

  // Scratch for placements, used only within one call.
  static platform::rt::Ref<platform::geom::Matrix> sMatrix;

  SpriteSymbol(SymbolData data, SpriteAnimationLibrary* library, BitmapRef texture);
  void constructed() override;

  int32_t get_currentFrame() const { return _currentFrame; }
  // Wraps (or clamps, for "playonce") and composes when the frame changed.
  int32_t set_currentFrame(int32_t value);
  std::optional<std::string> get_currentLabel() const;
  const std::string& get_type() const { return _type; }
  // ArgumentError "Invalid symbol type: ..." for anything but the three types.
  std::string set_type(const std::string& value);
  const std::string& get_loopMode() const { return _loopMode; }
  // ArgumentError "Invalid loop mode: ..." for anything but the three modes.
  std::string set_loopMode(const std::string& value);
  const std::string& get_symbolName() const { return _symbolName; }
  int32_t get_numLayers() const { return _numLayers; }
  int32_t get_numFrames() const { return _numFrames; }

  void nextFrame();
  void prevFrame();
  void moveMovieclip_MovieClips(int32_t direction = 1);
  // Composes every layer for the current frame.
  void update();
  void updateLayer(int32_t layerIndex);
  // Identity placement, full opacity, frame 0, nothing composed.
  void reset();

  int32_t getFrame(const std::string& label) const;
  std::vector<std::string> getFrameLabels() const;
  std::optional<std::string> getNextLabel(const std::optional<std::string>& afterLabel = std::nullopt) const;
  platform::rt::Ref<platform::display::Sprite> getLayer(int32_t index) const;
  LayerData getLayerData(int32_t index) const;
  KeyframeData getFrameData(int32_t layerIndex, int32_t frameIndex) const;
  int32_t getNumFrames() const;
  const BitmapRef& getTexture() const { return _texture; }
  // The export's frames per second (24 once the library has gone).
  double libraryFrameRate() const;
  // The layer containers, back to front (this instance itself for a symbol
  // with fewer than two layers).
  const std::vector<platform::display::Sprite*>& get_layers() const { return _layers; }
  // Builds the layer containers; a second call throws Error
  // "You must not call this twice".
  void createLayers();

  void setTransformationMatrix(const Matrix3DData& matrix);
  void setBitmap(const AtlasSpriteInstanceData& piece);
  void setColor(const ColorData& color);
  // Read but not applied: no filter changes the drawn result.
  void setFilterData(const FilterData& filters);
  void setLoop(const std::optional<std::string>& value);
  void setType(const std::optional<std::string>& value);

  static int32_t sortLabels(const LabelRef& a, const LabelRef& b);

  bool smoothing = true;

 private:
  void buildFrameMaps();
  // Gives every child of the layer from position `from` on back.
  void releaseChildren(platform::display::Sprite& layer, int32_t from);

  SymbolData _data;
  platform::rt::WeakRef<SpriteAnimationLibrary> _library;
  std::string _symbolName;
  std::string _type = "graphic";
  std::string _loopMode = "loop";
  int32_t _currentFrame = 0;
  int32_t _composedFrame = -1;
  platform::rt::Ref<platform::display::Bitmap> _bitmap;
  int32_t _numFrames = 1;
  int32_t _numLayers = 0;
  std::vector<LabelRef> _frameLabels;
  // Plain links: the containers are children of this instance (or it).
  std::vector<platform::display::Sprite*> _layers;
  bool _layersBuilt = false;
  BitmapRef _texture;
  platform::rt::Ref<platform::geom::Rectangle> _tempRect;
  platform::rt::Ref<platform::geom::Point> _zeroPoint;
};

}  // namespace animateatlas::displayobject
