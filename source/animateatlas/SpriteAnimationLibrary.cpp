/*
 * Checks the parsed export, reshapes it in place and hands out the symbols that clips are made of.
 * The constructor validates each symbol before preprocessing it, and preprocessing reverses the
 * layers and turns each bare atlas piece into an ordinary symbol instance, so later code meets one
 * kind of element. createAnimation and getSymbol then look symbols up by name. Finished symbols
 * return through putSymbol into a pool per name, from which getSymbol serves before it builds
 * anything new.
 */
#include "animateatlas/SpriteAnimationLibrary.h"

#include <algorithm>
#include <cctype>

#include "animateatlas/SpriteMovieClip.h"
#include "animateatlas/SpriteSymbol.h"
#include "platform/display/ArgumentError.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace animateatlas::displayobject {

using platform::rt::Array;
using platform::rt::IArray;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Name of the built-in symbol that stands for a single atlas piece. It is stored after the file's
// symbols, so an export using the same name has its own symbol replaced.
const std::string SpriteAnimationLibrary::ATLAS_SPRITE_SYMBOL = "___atlas_sprite___";
// One record shared by every wrapped piece. Changing it in place would move all of them, in all
// libraries.
Ref<Record> SpriteAnimationLibrary::STD_MATRIX3D_DATA;

namespace {

Ref<Record> identityMatrix3D() {
  auto m = make<Record>();
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      char key[4] = {'m', static_cast<char>('0' + row), static_cast<char>('0' + column), 0};
      m->set(key, Value(row == column ? 1 : 0));
    }
  return m;
}

std::string lower(const std::string& s) {
  std::string out = s;
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which
  // bytes above 127 give where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Never returns, which lets the callers use the checked value straight after the test.
[[noreturn]] void missing(const std::string& file, const std::string& where, const char* member) {
  throw platform::rt::Error(file + ": " + where + " lacks \"" + member + "\"");
}

}  // namespace

// The animation is parsed first, so its error is the one reported when both files are malformed.
SpriteAnimationLibrary::SpriteAnimationLibrary(const Value& animationData, const Value& atlasData, BitmapRef texture) {
  parseAnimationData(AnimationData(animationData));
  parseAtlasData(AtlasData(atlasData));
  _texture = std::move(texture);
}

// Proves that everything preprocessSymbolData follows without a null test is there: timeline,
// layers, frames and elements. Members with a usable default, such as index or duration, are left
// to the lenient readers.
void SpriteAnimationLibrary::checkSymbol(const SymbolData& symbol) {
  const std::string file = "Animation.json";
  if (!symbol) throw platform::rt::Error(file + ": a symbol is not an object");
  // Stricter than symbolName(), which would accept a number as text; here the name must be a
  // string.
  if (!symbol.get("SYMBOL_name").isString()) missing(file, "a symbol", "SYMBOL_name");
  std::string where = "the symbol \"" + symbol.symbolName() + "\"";
  if (!symbol.timeline()) missing(file, where, "TIMELINE");
  auto layers = symbol.layers();
  if (!layers) missing(file, where, "LAYERS");
  for (int32_t i = 0; i < layers->get_length(); ++i) {
    LayerData layer(layers->read(i));
    if (!layer) throw platform::rt::Error(file + ": a layer of " + where + " is not an object");
    auto frames = layer.frames();
    if (!frames) missing(file, "a layer of " + where, "Frames");
    for (int32_t k = 0; k < frames->get_length(); ++k) {
      KeyframeData keyframe(frames->read(k));
      if (!keyframe || !keyframe.elements()) missing(file, "a keyframe of " + where, "elements");
    }
  }
}

void SpriteAnimationLibrary::parseAnimationData(const AnimationData& data) {
  if (!data) throw platform::rt::Error("Animation.json: the file is not an object");
  frameRate = data.framerate().value_or(24);
  SymbolData main = data.animation();
  if (!main) missing("Animation.json", "the file", "ANIMATION");
  if (!data.has("SYMBOL_DICTIONARY")) missing("Animation.json", "the file", "SYMBOL_DICTIONARY");
  auto symbols = data.symbols();
  if (!symbols) missing("Animation.json", "\"SYMBOL_DICTIONARY\"", "Symbols");

  // Symbols are keyed by name, so of two entries with the same name the later one stays.
  _symbolData.clear();
  for (int32_t i = 0; i < symbols->get_length(); ++i) {
    SymbolData symbol(symbols->read(i));
    checkSymbol(symbol);
    _symbolData[symbol.symbolName()] = preprocessSymbolData(symbol);
  }
  checkSymbol(main);
  // The returned view can be ignored because the work is done on the shared tree that main already
  // wraps. Stored after the dictionary, the main animation wins over a symbol of the same name.
  preprocessSymbolData(main);
  _defaultSymbolName = main.symbolName();
  _symbolData[_defaultSymbolName] = main;

  // An empty layer list is enough for the built-in symbol: its picture comes from the "bitmap"
  // member of the instance placing it.
  auto timeline = Record::of({{"LAYERS", Value(make<Array>())}});
  _symbolData[ATLAS_SPRITE_SYMBOL] =
      SymbolData(Record::of({{"SYMBOL_name", Value(ATLAS_SPRITE_SYMBOL)}, {"TIMELINE", Value(timeline)}}));
}

SymbolData SpriteAnimationLibrary::preprocessSymbolData(const SymbolData& symbol) {
  RecordView timeline = symbol.timeline();
  auto layers = symbol.layers();
  Value sorted = timeline.get("sortedForRender");
  // The mark lives in the tree itself, so building a second library from the same parsed document
  // does not reverse the layers back.
  if (!(sorted.isBool() && sorted.asBool())) {
    timeline.record()->set("sortedForRender", Value(true));
    // Swaps from both ends inward. With three layers, 0 and 2 trade places and 1 stays; with none
    // or one the loop does not run.
    for (int32_t i = 0, j = layers->get_length() - 1; i < j; ++i, --j) {
      Value a = layers->read(i);
      layers->write(i, layers->read(j));
      layers->write(j, a);
    }
  }
  for (int32_t i = 0; i < layers->get_length(); ++i) {
    auto frames = LayerData(layers->read(i)).frames();
    for (int32_t k = 0; k < frames->get_length(); ++k) {
      auto elements = KeyframeData(frames->read(k)).elements();
      for (int32_t e = 0; e < elements->get_length(); ++e) {
        ElementData element(elements->read(e));
        AtlasSpriteInstanceData piece = element.atlasSpriteInstance();
        // Elements that already are symbol instances pass untouched. This also makes a second run
        // harmless, since a rewritten element no longer has an atlas piece.
        if (!piece) continue;
        // The piece's own record goes under "bitmap" unchanged, so its name and position stay
        // readable, while the identity matrix adds no further placement.
        auto instance = Record::of({{"SYMBOL_name", Value(ATLAS_SPRITE_SYMBOL)},
                                    {"Instance_Name", Value("InstName")},
                                    {"bitmap", Value(piece.record())},
                                    {"symbolType", Value("graphic")},
                                    {"firstFrame", Value(0)},
                                    {"loop", Value("loop")},
                                    {"transformationPoint", Value(Record::of({{"x", Value(0)}, {"y", Value(0)}}))},
                                    {"Matrix3D", Value(STD_MATRIX3D_DATA)}});
        elements->write(e, Value(Record::of({{"SYMBOL_Instance", Value(instance)}})));
      }
    }
  }
  return symbol;
}

void SpriteAnimationLibrary::parseAtlasData(const AtlasData& data) {
  _atlas.clear();
  auto sprites = data.sprites();
  // A document without a sprite list leaves the atlas empty and raises no error, unlike an entry
  // without its "SPRITE" object.
  if (!sprites) return;
  for (int32_t i = 0; i < sprites->get_length(); ++i) {
    SpriteData sprite(RecordView(sprites->read(i)).get("SPRITE"));
    if (!sprite) missing("spritemap.json", "an entry of \"SPRITES\"", "SPRITE");
    // A repeated piece name keeps the last entry.
    _atlas[sprite.name()] = sprite;
  }
}

// Without a name this gives the main animation. Unknown names must be stopped here, because
// getSymbol does not refuse them.
Ref<SpriteMovieClip> SpriteAnimationLibrary::createAnimation(const std::optional<std::string>& name) {
  std::string symbol = name.value_or(_defaultSymbolName);
  if (!hasSymbol(symbol)) throw platform::display::ArgumentError("Symbol not found: " + symbol);
  return make<SpriteMovieClip>(getSymbol(symbol));
}

std::vector<std::string> SpriteAnimationLibrary::getAnimationNames(const std::string& prefix) const {
  std::vector<std::pair<std::string, std::string>> found;
  // The prefix is matched with its case, but the order ignores it: "idle", "Bop" and "bop" come
  // out as "Bop", "bop", "idle". The built-in piece symbol is left out.
  for (const auto& [name, data] : _symbolData)
    if (name != ATLAS_SPRITE_SYMBOL && name.starts_with(prefix)) found.emplace_back(lower(name), name);
  // Names equal but for case keep a fixed order: by their own text.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  names.reserve(found.size());
  for (auto& entry : found) names.push_back(std::move(entry.second));
  return names;
}

// An unknown name gives an empty view that tests false and reads as defaults; getSymbolData
// answers the same way.
SpriteData SpriteAnimationLibrary::getSpriteData(const std::string& name) const {
  auto it = _atlas.find(name);
  return it == _atlas.end() ? SpriteData() : it->second;
}

SymbolData SpriteAnimationLibrary::getSymbolData(const std::string& name) const {
  auto it = _symbolData.find(name);
  return it == _symbolData.end() ? SymbolData() : it->second;
}

// Takes the most recently returned symbol of that name, or builds one if the pool is empty. A name
// with no data falls back to the built-in piece symbol, so the result is not null.
SpriteAnimationLibrary::SymbolRef SpriteAnimationLibrary::getSymbol(const std::string& name) {
  std::vector<SymbolRef>& pool = getSymbolPool(name);
  if (!pool.empty()) {
    SymbolRef symbol = pool.back();
    pool.pop_back();
    return symbol;
  }
  auto it = _symbolData.find(name);
  if (it == _symbolData.end()) it = _symbolData.find(ATLAS_SPRITE_SYMBOL);
  return make<SpriteSymbol>(it->second, this, _texture);
}

// Hand a symbol back once and stop using it: the pool does not look for duplicates, and the next
// getSymbol of that name may give it to someone else. It is reset and rewound to frame 0 so that
// its next user starts fresh.
void SpriteAnimationLibrary::putSymbol(const SymbolRef& symbol) {
  if (!symbol) return;
  symbol->reset();
  getSymbolPool(symbol->get_symbolName()).push_back(symbol);
  symbol->set_currentFrame(0);
}

std::vector<SpriteAnimationLibrary::SymbolRef>& SpriteAnimationLibrary::getSymbolPool(const std::string& name) {
  // The lookup creates an empty pool for a new name, so callers need no existence test.
  return _symbolPool[name];
}

}  // namespace animateatlas::displayobject

RT_STATIC_INIT(SpriteAnimationLibrary_matrix, 0) {
  // Fills the shared matrix during static initialisation, ahead of the libraries whose wrapped
  // pieces refer to it.
  animateatlas::displayobject::SpriteAnimationLibrary::STD_MATRIX3D_DATA = animateatlas::displayobject::identityMatrix3D();
}

RT_REFLECT(animateatlas::displayobject::SpriteAnimationLibrary, "animateatlas.displayobject.SpriteAnimationLibrary") {
  c.field("frameRate", &SpriteAnimationLibrary::frameRate);
  c.staticField("STD_MATRIX3D_DATA", &SpriteAnimationLibrary::STD_MATRIX3D_DATA);
  c.method("hasAnimation", &SpriteAnimationLibrary::hasAnimation);
  c.method("hasSymbol", &SpriteAnimationLibrary::hasSymbol);
  c.method("createAnimation", &SpriteAnimationLibrary::createAnimation, {platform::rt::Value()});
  c.method("getAnimationNames", &SpriteAnimationLibrary::getAnimationNames, {""});
  c.method("getSymbol", &SpriteAnimationLibrary::getSymbol);
  c.method("putSymbol", &SpriteAnimationLibrary::putSymbol);
}
