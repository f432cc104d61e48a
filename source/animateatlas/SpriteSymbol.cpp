/*
 * Composes the frame of a symbol out of pooled child instances. Construction collects labels,
 * timeline length and layer containers, then spreads the keyframes into per-frame maps. After that
 * set_currentFrame is the usual way in: when the frame differs from the composed one, update runs
 * updateLayer on each layer, which matches children to elements by position and sets their
 * placement, picture and colour. Graphic children also get their frame there, so composing
 * descends the tree. Replaced and surplus children go back to the library while it lives.
 */
#include "animateatlas/SpriteSymbol.h"

#include <algorithm>
#include <limits>

#include "animateatlas/LoopMode.h"
#include "animateatlas/SpriteAnimationLibrary.h"
#include "animateatlas/SymbolType.h"
#include "platform/display/ArgumentError.h"
#include "platform/display/Error.h"
#include "platform/geom/ColorTransform.h"
#include "platform/runtime/ClassBuilder.h"

namespace animateatlas::displayobject {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::DisplayObject;
using platform::display::FrameLabel;
using platform::display::Sprite;
using platform::rt::IArray;
using platform::rt::IntMap;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;

platform::rt::Ref<platform::geom::Matrix> SpriteSymbol::sMatrix;

namespace {

// The symbols being composed now, outermost first: a symbol met again
// inside itself, or a tree deeper than the limit, composes nothing.
std::vector<const Record*>& composing() {
  // One stack shared by all instances, since a repeat is only visible across the whole chain of
  // nested updates.
  static std::vector<const Record*> stack;
  return stack;
}

// Pops in the destructor, so an exception during composing cannot leave an entry behind that would
// keep its symbol blank from then on.
struct Composing {
  explicit Composing(const Record* symbol) { composing().push_back(symbol); }
  ~Composing() { composing().pop_back(); }
};

// Compares data records, not instances: two siblings of one symbol both compose, because the first
// is popped before the second starts, while a copy nested inside itself is refused.
bool mayCompose(const Record* symbol) {
  const auto& stack = composing();
  return stack.size() < static_cast<size_t>(SpriteSymbol::MAX_DEPTH) &&
         std::find(stack.begin(), stack.end(), symbol) == stack.end();
}

// Frame sums are made in 64 bits and saturate here, so 2147483647 + 1 stays 2147483647 and does
// not overflow.
int32_t clampToInt(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The library is held weakly because its pools own instances like this one; a strong link would
// form a cycle.
SpriteSymbol::SpriteSymbol(SymbolData data, SpriteAnimationLibrary* library, BitmapRef texture)
    : _data(std::move(data)),
      _library(library),
      _texture(std::move(texture)),
      _tempRect(make<platform::geom::Rectangle>(0, 0, 0, 0)),
      _zeroPoint(make<platform::geom::Point>(0, 0)) {}

// The layer count must be set first: the frame count, the layer containers and the frame maps all
// loop up to it.
void SpriteSymbol::constructed() {
  Sprite::constructed();
  _numLayers = _data.numLayers();
  _numFrames = getNumFrames();
  for (int32_t i = 0; i < _numLayers; ++i) {
    auto frames = _data.layer(i).frames();
    int32_t n = frames ? frames->get_length() : 0;
    for (int32_t k = 0; k < n; ++k) {
      KeyframeData keyframe(frames->read(k));
      if (auto name = keyframe.name()) _frameLabels.push_back(make<FrameLabel>(*name, keyframe.index()));
    }
  }
  // get_currentLabel and getNextLabel rely on ascending frames. The stable sort keeps labels of
  // the same frame in layer order, which decides the one getFrame finds among duplicates.
  std::stable_sort(_frameLabels.begin(), _frameLabels.end(),
                   [](const LabelRef& a, const LabelRef& b) { return sortLabels(a, b) < 0; });
  _symbolName = _data.symbolName();
  createLayers();
  buildFrameMaps();
}

// constructed already makes the one permitted call; another would add a second set of containers
// to the display list.
void SpriteSymbol::createLayers() {
  if (_layersBuilt) throw platform::display::Error("You must not call this twice");
  _layersBuilt = true;
  if (_numLayers < 2) {
    _layers.push_back(this);
    return;
  }
  for (int32_t i = 0; i < _numLayers; ++i) {
    auto layer = make<Sprite>();
    layer->set_name(_data.layer(i).layerName());
    addChild(layer);
    _layers.push_back(layer.get());
  }
}

// Gives each frame number its keyframe, so getFrameData needs one lookup and no search. The maps
// are stored on the layer data, not in the instance.
void SpriteSymbol::buildFrameMaps() {
  for (int32_t i = 0; i < _numLayers; ++i) {
    LayerData layer = _data.layer(i);
    // A map already present means the data was prepared before, and the whole pass ends, not just
    // this layer.
    if (!layer || layer.frameMap()) return;
    auto map = make<IntMap>();
    auto frames = layer.frames();
    int32_t n = frames ? frames->get_length() : 0;
    for (int32_t k = 0; k < n; ++k) {
      platform::rt::Value keyframe = frames->read(k);
      KeyframeData data(keyframe);
      int64_t begin = std::max<int64_t>(data.index(), 0);
      // Index 5 with duration 3 covers frames 5, 6 and 7; index -2 with duration 5 covers 0, 1 and
      // 2. The cap also bounds the map when an export claims a huge duration. Where keyframes
      // overlap, the later one wins.
      int64_t end = std::min<int64_t>(int64_t{data.index()} + data.duration(), MAX_FRAMES);
      for (int64_t f = begin; f < end; ++f) map->set(static_cast<int32_t>(f), keyframe);
    }
    layer.setFrameMap(map);
  }
}

// A layer ends at its first keyframe's index plus all durations: index 2 with durations 3 and 4
// ends at 9. The longest layer decides.
int32_t SpriteSymbol::getNumFrames() const {
  int64_t longest = 0;
  for (int32_t i = 0; i < _numLayers; ++i) {
    auto frames = _data.layer(i).frames();
    if (!frames || frames->get_length() == 0) continue;
    int64_t end = KeyframeData(frames->read(0)).index();
    for (int32_t k = 0; k < frames->get_length(); ++k) end += KeyframeData(frames->read(k)).duration();
    longest = std::max(longest, end);
  }
  // Never below 1, because set_currentFrame divides by this count.
  if (longest <= 0) return 1;
  return static_cast<int32_t>(std::min<int64_t>(longest, MAX_FRAMES));
}

int32_t SpriteSymbol::set_currentFrame(int32_t value) {
  int32_t n = value;
  // Negative frames count back from the end in every loop mode: with 10 frames, -1 becomes 9 and
  // -13 becomes 7.
  if (n < 0) n = static_cast<int32_t>((int64_t{n} % _numFrames + _numFrames) % _numFrames);
  // With 10 frames, 12 becomes 9 when playing once and 2 otherwise.
  int32_t frame = _loopMode == LoopMode::PLAY_ONCE ? std::clamp(n, 0, _numFrames - 1) : n % _numFrames;
  _currentFrame = frame;
  // Compared with the composed frame, not the previous current one, so frame 0 is still composed
  // after reset, and a refused composition is tried again.
  if (_currentFrame != _composedFrame) update();
  return value;
}

std::string SpriteSymbol::set_type(const std::string& value) {
  if (!SymbolType::isValid(value)) throw platform::display::ArgumentError("Invalid symbol type: " + value);
  return _type = value;
}

std::string SpriteSymbol::set_loopMode(const std::string& value) {
  if (!LoopMode::isValid(value)) throw platform::display::ArgumentError("Invalid loop mode: " + value);
  return _loopMode = value;
}

// Finds the last label at or before the current frame: with labels at 0, 10 and 20, frame 15 gives
// the one at 10. Before the first label, the first is returned all the same.
std::optional<std::string> SpriteSymbol::get_currentLabel() const {
  if (_frameLabels.empty()) return std::nullopt;
  size_t i = 0;
  while (i + 1 < _frameLabels.size() && _frameLabels[i + 1]->get_frame() <= _currentFrame) ++i;
  return _frameLabels[i]->get_name();
}

int32_t SpriteSymbol::getFrame(const std::string& label) const {
  for (const LabelRef& l : _frameLabels)
    if (l->get_name() == label) return l->get_frame();
  return -1;
}

std::vector<std::string> SpriteSymbol::getFrameLabels() const {
  std::vector<std::string> names;
  names.reserve(_frameLabels.size());
  for (const LabelRef& l : _frameLabels) names.push_back(l->get_name());
  return names;
}

// Takes the first label on a later frame, skipping others on the same frame, and goes round to the
// first after the last. An unknown label counts as frame -1, so the search starts at the
// beginning.
std::optional<std::string> SpriteSymbol::getNextLabel(const std::optional<std::string>& afterLabel) const {
  if (_frameLabels.empty()) return std::nullopt;
  std::optional<std::string> from = afterLabel ? afterLabel : get_currentLabel();
  int32_t start = getFrame(from.value_or(""));
  for (const LabelRef& l : _frameLabels)
    if (l->get_frame() > start) return l->get_name();
  return _frameLabels.front()->get_name();
}

int32_t SpriteSymbol::sortLabels(const LabelRef& a, const LabelRef& b) {
  int32_t fa = a->get_frame(), fb = b->get_frame();
  return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

Ref<Sprite> SpriteSymbol::getLayer(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_layers.size())) return nullptr;
  return Ref<Sprite>(_layers[static_cast<size_t>(index)]);
}

LayerData SpriteSymbol::getLayerData(int32_t index) const { return _data.layer(index); }

// A frame in a gap between keyframes gives empty data, which updateLayer shows as an empty layer.
KeyframeData SpriteSymbol::getFrameData(int32_t layerIndex, int32_t frameIndex) const {
  auto map = _data.layer(layerIndex).frameMap();
  if (!map) return KeyframeData();
  auto it = map->items.find(frameIndex);
  return it == map->items.end() ? KeyframeData() : KeyframeData(it->second);
}

double SpriteSymbol::libraryFrameRate() const {
  Ref<SpriteAnimationLibrary> library = _library.lock();
  return library ? library->frameRate : 24;
}

// The own frame is set first, so the second call reaches the children of the new frame. That call
// also runs in single-frame mode: nested movieclips play on while this frame is held.
void SpriteSymbol::nextFrame() {
  if (_loopMode != LoopMode::SINGLE_FRAME) set_currentFrame(_currentFrame + 1);
  moveMovieclip_MovieClips(1);
}

void SpriteSymbol::prevFrame() {
  if (_loopMode != LoopMode::SINGLE_FRAME) set_currentFrame(_currentFrame - 1);
  moveMovieclip_MovieClips(-1);
}

// Descends through children of every type, so a movieclip inside a graphic advances too. Children
// that are not symbols, such as the bitmap, are passed over.
void SpriteSymbol::moveMovieclip_MovieClips(int32_t direction) {
  if (_type == SymbolType::MOVIE_CLIP) set_currentFrame(clampToInt(int64_t{_currentFrame} + direction));
  for (int32_t i = 0; i < _numLayers && i < static_cast<int32_t>(_layers.size()); ++i) {
    // A copy: stepping a child recomposes only below it, but stay safe.
    std::vector<Ref<DisplayObject>> children = _layers[static_cast<size_t>(i)]->children();
    for (auto& child : children)
      if (auto* symbol = dynamic_cast<SpriteSymbol*>(child.get())) symbol->moveMovieclip_MovieClips(direction);
  }
}

void SpriteSymbol::update() {
  if (!mayCompose(_data.record().get())) {
    for (Sprite* layer : _layers) releaseChildren(*layer, 0);
    // No frame counts as composed, so the next set_currentFrame calls update again.
    _composedFrame = -1;
    return;
  }
  {
    Composing guard(_data.record().get());
    for (int32_t i = 0; i < _numLayers; ++i) updateLayer(i);
  }
  _composedFrame = _currentFrame;
}

void SpriteSymbol::releaseChildren(Sprite& layer, int32_t from) {
  Ref<SpriteAnimationLibrary> library = _library.lock();
  // Removing shifts the later children down, so the position stays the same throughout.
  while (layer.get_numChildren() > from) {
    Ref<DisplayObject> child = layer.removeChildAt(from);
    // The bitmap only leaves the display list; _bitmap keeps it for setBitmap to add again.
    if (child.get() == _bitmap.get()) continue;
    auto symbol = child.cast<SpriteSymbol>();
    if (symbol && library) library->putSymbol(symbol);
  }
}

void SpriteSymbol::updateLayer(int32_t layerIndex) {
  if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(_layers.size())) return;
  Ref<Sprite> layer(_layers[static_cast<size_t>(layerIndex)]);
  Ref<SpriteAnimationLibrary> library = _library.lock();
  KeyframeData keyframe = getFrameData(layerIndex, _currentFrame);
  Ref<IArray> elements = keyframe ? keyframe.elements() : nullptr;
  // Without a keyframe or a library the count is 0, and the clean-up at the end empties the layer.
  int32_t n = elements && library ? elements->get_length() : 0;

  for (int32_t i = 0; i < n; ++i) {
    SymbolInstanceData inst = ElementData(elements->read(i)).symbolInstance();
    if (!inst) continue;
    Ref<SpriteSymbol> old = layer->getChildAt(i).cast<SpriteSymbol>();
    std::string name = inst.symbolName().value_or("");
    // A name the library lacks falls back to the atlas symbol, since getSymbol requires a known
    // one.
    if (!library->hasSymbol(name)) name = SpriteAnimationLibrary::ATLAS_SPRITE_SYMBOL;

    Ref<SpriteSymbol> chosen;
    // Keeping an instance of the same symbol preserves its own frame, so a movieclip plays on
    // across its parent's keyframes.
    if (old && old->_symbolName == name) {
      chosen = old;
    } else {
      // Taken off its parent before pooling, so that a pooled instance is not still on display
      // here.
      if (old) {
        if (auto* parent = old->get_parent()) parent->removeChild(old);
        library->putSymbol(old);
      }
      chosen = library->getSymbol(name);
      // Skipped elements can leave fewer than i children; the limit keeps the position within the
      // list.
      layer->addChildAt(chosen, std::min(i, layer->get_numChildren()));
    }

    chosen->setTransformationMatrix(inst.matrix3D());
    chosen->setBitmap(inst.bitmap());
    chosen->setFilterData(inst.filters());
    chosen->setColor(inst.color());
    chosen->setLoop(inst.loop());
    chosen->setType(inst.symbolType());

    // With a keyframe at 10, the parent at 14 and first frame 3, the age is 4. A child of 5 frames
    // shows (3 + 4) % 5 = 2 when looping, 7 clamped to 4 when playing once, and 3 in single-frame
    // mode.
    if (chosen->_type == SymbolType::GRAPHIC) {
      int64_t first = inst.firstFrame();
      int64_t age = int64_t{_currentFrame} - keyframe.index();
      int64_t frame;
      if (chosen->_loopMode == LoopMode::SINGLE_FRAME) frame = first;
      else if (chosen->_loopMode == LoopMode::LOOP) frame = (first + age) % chosen->_numFrames;
      else frame = first + age;
      chosen->set_currentFrame(clampToInt(frame));
    }
  }

  int32_t surplus = layer->get_numChildren() - n;
  for (int32_t k = 0; k < surplus; ++k) {
    Ref<DisplayObject> child = layer->removeChildAt(n);
    auto symbol = child.cast<SpriteSymbol>();
    if (symbol && library) library->putSymbol(symbol);
  }
}

// Colour and loop mode stay as they were; updateLayer sets both each time it places an instance.
void SpriteSymbol::reset() {
  sMatrix->identity();
  setMatrix(*sMatrix);
  set_alpha(1);
  _currentFrame = 0;
  _composedFrame = -1;
}

void SpriteSymbol::setTransformationMatrix(const Matrix3DData& m) {
  // Only the flat part of the 3D matrix is used: the upper left 2 by 2 block, with m(3, 0) and
  // m(3, 1) as the translation.
  sMatrix->setTo(m.m(0, 0), m.m(0, 1), m.m(1, 0), m.m(1, 1), m.m(3, 0), m.m(3, 1));
  platform::geom::Matrix current = matrix();
  if (!current.equals(sMatrix.get())) setMatrix(*sMatrix);
}

void SpriteSymbol::setBitmap(const AtlasSpriteInstanceData& piece) {
  Ref<SpriteAnimationLibrary> library = _library.lock();
  SpriteData entry = piece && library ? library->getSpriteData(piece.name().value_or("")) : SpriteData();
  if (!entry) {
    // No piece, or one the atlas lacks: nothing shows.
    if (_bitmap && _bitmap->get_parent()) _bitmap->get_parent()->removeChild(_bitmap);
    return;
  }
  if (!_bitmap) {
    // The 1 by 1 image is a placeholder until the cut below replaces it.
    _bitmap = make<Bitmap>(make<BitmapData>(1, 1), platform::display::PixelSnapping::AUTO, smoothing);
    addChild(_bitmap);
  }
  // _tempRect remembers the region cut last, so showing the same piece again copies no pixels.
  if (_tempRect->x != entry.x() || _tempRect->y != entry.y() || _tempRect->width != entry.w() ||
      _tempRect->height != entry.h()) {
    // Never larger than the atlas: a piece has no pixels beyond it.
    int32_t w = std::clamp(entry.w(), 0, _texture ? _texture->get_width() : 0);
    int32_t h = std::clamp(entry.h(), 0, _texture ? _texture->get_height() : 0);
    auto cut = make<BitmapData>(w, h);
    // Keeps the entry's unclamped size; a clamped one would differ from an oversized entry at each
    // call and force a new cut.
    _tempRect->setTo(entry.x(), entry.y(), entry.w(), entry.h());
    cut->copyPixels(_texture.get(), _tempRect.get(), _zeroPoint.get());
    _bitmap->set_bitmapData(cut);
    _bitmap->set_smoothing(smoothing);
  }
  if (entry.rotated()) {
    _bitmap->set_rotation(-90);
    _bitmap->set_x(piece.x());
    // Turning by -90 degrees about the top left corner puts the picture above it, so y moves down
    // by the stored width. A 40 by 100 piece at (10, 20) gets y = 60 and covers x 10 to 110 and y
    // 20 to 60.
    _bitmap->set_y(piece.y() + entry.w());
  } else {
    _bitmap->set_rotation(0);
    _bitmap->set_x(piece.x());
    _bitmap->set_y(piece.y());
  }
  addChildAt(_bitmap, 0);
}

// Missing colour data sets the default transform, which clears the tint a reused instance still
// has.
void SpriteSymbol::setColor(const ColorData& c) {
  platform::geom::ColorTransform t;
  if (c) {
    t.redMultiplier = c.redMultiplier();
    t.greenMultiplier = c.greenMultiplier();
    t.blueMultiplier = c.blueMultiplier();
    t.alphaMultiplier = c.alphaMultiplier();
    t.redOffset = c.redOffset();
    t.greenOffset = c.greenOffset();
    t.blueOffset = c.blueOffset();
    t.alphaOffset = c.alphaOffset();
  }
  setColorTransform(t);
}

void SpriteSymbol::setFilterData(const FilterData&) {}

// Not validated as in set_loopMode: an unknown mode does not throw, and set_currentFrame wraps it
// like a loop.
void SpriteSymbol::setLoop(const std::optional<std::string>& value) { _loopMode = value.value_or(LoopMode::LOOP); }

// Without a value the instance keeps the type it had. An unknown type neither follows the parent's
// frame nor advances with the clip.
void SpriteSymbol::setType(const std::optional<std::string>& value) {
  if (value) _type = *value;
}

}  // namespace animateatlas::displayobject

// reset and setTransformationMatrix dereference this matrix unchecked, so it must exist before the
// first instance is placed.
RT_STATIC_INIT(SpriteSymbol_sMatrix, 0) {
  animateatlas::displayobject::SpriteSymbol::sMatrix = platform::rt::make<platform::geom::Matrix>();
}

RT_REFLECT(animateatlas::displayobject::SpriteSymbol, "animateatlas.displayobject.SpriteSymbol") {
  c.property("currentFrame", &SpriteSymbol::get_currentFrame, &SpriteSymbol::set_currentFrame);
  c.property("currentLabel", &SpriteSymbol::get_currentLabel);
  c.property("type", &SpriteSymbol::get_type, &SpriteSymbol::set_type);
  c.property("loopMode", &SpriteSymbol::get_loopMode, &SpriteSymbol::set_loopMode);
  c.property("symbolName", &SpriteSymbol::get_symbolName);
  c.property("numLayers", &SpriteSymbol::get_numLayers);
  c.property("numFrames", &SpriteSymbol::get_numFrames);
  c.field("smoothing", &SpriteSymbol::smoothing);
  c.staticField("sMatrix", &SpriteSymbol::sMatrix);
  c.method("nextFrame", &SpriteSymbol::nextFrame);
  c.method("prevFrame", &SpriteSymbol::prevFrame);
  // The default is given again because a member function pointer does not carry the one in the
  // declaration.
  c.method("moveMovieclip_MovieClips", &SpriteSymbol::moveMovieclip_MovieClips, {1});
  c.method("update", &SpriteSymbol::update);
  c.method("updateLayer", &SpriteSymbol::updateLayer);
  c.method("reset", &SpriteSymbol::reset);
  c.method("getFrame", &SpriteSymbol::getFrame);
  c.method("getFrameLabels", &SpriteSymbol::getFrameLabels);
  c.method("getNextLabel", &SpriteSymbol::getNextLabel, {platform::rt::Value()});
  c.method("getLayer", &SpriteSymbol::getLayer);
  c.method("getNumFrames", &SpriteSymbol::getNumFrames);
  c.method("getTexture", &SpriteSymbol::getTexture);
}
