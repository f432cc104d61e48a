/*
 * Builds the input of the atlas tests from small nested pieces: elements go into keyframes,
 * keyframes into layers, layers into symbols, and symbols into the animation file. The sprite list
 * is the shared key: atlas() writes its rectangles as data and image() paints the same rectangles,
 * so one list must be passed to both. writeExport() then puts both trees and the picture into one
 * folder under fixed names. The helpers check nothing, so a test can also build an export with
 * names that lead nowhere.
 */
#pragma once
// Texture-atlas exports built in code for the tests: the parsed trees of
// "Animation.json" and "spritemap.json" as the runtime's records, and the
// three files written into a game folder.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Value.h"

namespace atlastest {

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

inline Value list(std::vector<Value> items) { return Value(make<Array>(std::move(items))); }

// "Matrix3D" of a 2D placement.
inline Value matrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0) {
  // The offset sits in the last row, so a point maps to x' = a*x + c*y + tx and y' = b*x + d*y +
  // ty. The third row and column stay as in the identity.
  auto m = make<Record>();
  double cells[4][4] = {{a, b, 0, 0}, {c, d, 0, 0}, {0, 0, 1, 0}, {tx, ty, 0, 1}};
  // Key names are row then column: row 3, column 0 gives "m30", which holds tx, and "m31" holds
  // ty.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      m->set(std::string("m") + char('0' + row) + char('0' + column), Value(cells[row][column]));
  return Value(m);
}

// An element placing an atlas piece at (x, y).
inline Value piece(const std::string& name, double x, double y) {
  // A piece carries a position only; to turn or scale one, put it in a symbol and place that with
  // instance().
  auto position = Record::of({{"x", Value(x)}, {"y", Value(y)}});
  auto sprite = Record::of({{"name", Value(name)}, {"Position", Value(position)}});
  return Value(Record::of({{"ATLAS_SPRITE_instance", Value(sprite)}}));
}

// An element placing a symbol; `fields` add or replace members of the instance.
inline Value instance(const std::string& symbol, Value placement = matrix(),
                      std::initializer_list<std::pair<std::string, Value>> fields = {}) {
  auto inst = Record::of({{"SYMBOL_name", Value(symbol)}, {"Instance_Name", Value("i")}, {"Matrix3D", placement}});
  // Set after the defaults, so a field with the same key, such as "Matrix3D", replaces the one
  // above.
  for (const auto& [name, value] : fields) inst->set(name, value);
  return Value(Record::of({{"SYMBOL_Instance", Value(inst)}}));
}

// The duration counts timeline frames: index 0 with duration 2 covers frames 0 and 1. Without a
// label the "name" member is left out altogether, not written as an empty text.
inline Value keyframe(int32_t index, int32_t duration, std::vector<Value> elements, const std::string& label = "") {
  auto k = Record::of({{"index", Value(index)}, {"duration", Value(duration)}, {"elements", list(std::move(elements))}});
  if (!label.empty()) k->set("name", Value(label));
  return Value(k);
}

inline Value layer(const std::string& name, std::vector<Value> keyframes) {
  return Value(Record::of({{"Layer_name", Value(name)}, {"Frames", list(std::move(keyframes))}}));
}

inline Value symbol(const std::string& name, std::vector<Value> layers) {
  auto timeline = Record::of({{"LAYERS", list(std::move(layers))}});
  return Value(Record::of({{"SYMBOL_name", Value(name)}, {"TIMELINE", Value(timeline)}}));
}

// "Animation.json": the main animation and the dictionary.
inline Value animation(Value main, std::vector<Value> symbols = {}, Value framerate = Value()) {
  // The dictionary is written even when it has no symbols, so a test that wants it gone has to
  // write the file by hand.
  auto dictionary = Record::of({{"Symbols", list(std::move(symbols))}});
  auto file = Record::of({{"ANIMATION", main}, {"SYMBOL_DICTIONARY", Value(dictionary)}});
  // A null frame rate leaves out the whole "metadata" record.
  if (!framerate.isNull()) file->set("metadata", Value(Record::of({{"framerate", framerate}})));
  return Value(file);
}

// The rectangle is in pixels of the atlas image. `rotated` goes into the data only; image() fills
// w by h as given.
struct Sprite {
  std::string name;
  int32_t x, y, w, h;
  bool rotated = false;
};

// "spritemap.json".
inline Value atlas(const std::vector<Sprite>& sprites) {
  std::vector<Value> entries;
  for (const Sprite& s : sprites) {
    auto sprite = Record::of({{"name", Value(s.name)},
                              {"x", Value(s.x)},
                              {"y", Value(s.y)},
                              {"w", Value(s.w)},
                              {"h", Value(s.h)},
                              {"rotated", Value(s.rotated)}});
    entries.push_back(Value(Record::of({{"SPRITE", Value(sprite)}})));
  }
  return Value(Record::of({{"ATLAS", Value(Record::of({{"SPRITES", list(std::move(entries))}}))}}));
}

// A transparent atlas image with each piece filled in its own colour.
inline Ref<platform::display::BitmapData> image(int32_t width, int32_t height, const std::vector<Sprite>& sprites,
                                                const std::vector<uint32_t>& colors) {
  auto bitmap = make<platform::display::BitmapData>(width, height, true, 0);
  // Colours pair with sprites by position, and the shorter list ends the loop, so a sprite without
  // a colour stays transparent.
  for (size_t i = 0; i < sprites.size() && i < colors.size(); ++i) {
    const Sprite& s = sprites[i];
    for (int32_t y = s.y; y < s.y + s.h; ++y)
      for (int32_t x = s.x; x < s.x + s.w; ++x) bitmap->setPixel32(x, y, colors[i]);
  }
  return bitmap;
}

// "<dir>/images/<key>/" with the three files.
inline void writeExport(const std::string& dir, const std::string& key, const Value& animationFile,
                        const Value& atlasFile, const Ref<platform::display::BitmapData>& picture) {
  // The key may contain slashes: "characters/exported" becomes a nested folder under images.
  std::string folder = dir + "/images/" + key + "/";
  gametest::writeFile(folder + "Animation.json", platform::rt::Json::stringify(animationFile));
  gametest::writeFile(folder + "spritemap.json", platform::rt::Json::stringify(atlasFile));
  // The folder is made sure of before savePng writes into it.
  gametest::makeParent(folder + "spritemap.png");
  picture->savePng(folder + "spritemap.png");
}

}  // namespace atlastest
