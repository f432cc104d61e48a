// Baking a texture-atlas export as a character load does (a chart event that
// changes a character bakes on the main thread, so this is how long such a
// load stalls a frame): 3 labels of 20 frames, each frame 40 pieces placed
// through two levels of nested symbols ("arm" > "hand" > piece), turned and
// tinted. Reports the time per baked frame and the bytes of the baked
// frames' bitmaps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "animateatlas/AtlasFrameMaker.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Value.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Value;

// Together 60 frames in the main animation. The label names in writeExport are an array of LABELS
// entries, so a higher count needs a name added there: an entry left null cannot become a string.
constexpr int32_t LABELS = 3;
constexpr int32_t FRAMES_PER_LABEL = 20;
constexpr int32_t PIECES = 8;  // pieces in the atlas, 32 x 32 each

Value list(std::vector<Value> items) { return Value(make<Array>(std::move(items))); }

// A turn and a move as a 4 x 4 matrix, stored under the keys "m00" to "m33", row digit first. The
// move sits in the last row: matrix(90, 40, 60) gives m01 = 1, m10 = -1, m30 = 40 and m31 = 60,
// with m00 and m11 practically 0.
Value matrix(double degrees, double tx, double ty) {
  double r = degrees * 3.14159265358979 / 180, c = std::cos(r), s = std::sin(r);
  auto m = make<Record>();
  double cells[4][4] = {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {tx, ty, 0, 1}};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      m->set(std::string("m") + char('0' + row) + char('0' + column), Value(cells[row][column]));
  return Value(m);
}

// An element that places another symbol by name. Without a tint the "color" key is absent
// altogether, so both forms of element occur in the export.
Value instance(const std::string& name, Value placement, bool tinted) {
  auto inst = Record::of({{"SYMBOL_name", Value(name)}, {"symbolType", Value("graphic")}, {"Matrix3D", placement}});
  if (tinted) inst->set("color", Value(Record::of({{"RedMultiplier", Value(0.8)}, {"alphaMultiplier", Value(0.9)}})));
  return Value(Record::of({{"SYMBOL_Instance", Value(inst)}}));
}

// One layer holding all the keyframes. The main animation and the dictionary's symbols share this
// shape, so both are built here.
Value symbol(const std::string& name, std::vector<Value> keyframes) {
  auto layer = Record::of({{"Layer_name", Value("L")}, {"Frames", list(std::move(keyframes))}});
  auto timeline = Record::of({{"LAYERS", list({Value(layer)})}});
  return Value(Record::of({{"SYMBOL_name", Value(name)}, {"TIMELINE", Value(timeline)}}));
}

// Each keyframe lasts one frame, so consecutive indices leave no gaps. "name" is written only for
// a non-empty label, which is how a frame marks the start of a labelled run.
Value keyframe(int32_t index, std::vector<Value> elements, const std::string& label = "") {
  auto k = Record::of({{"index", Value(index)}, {"duration", Value(1)}, {"elements", list(std::move(elements))}});
  if (!label.empty()) k->set("name", Value(label));
  return Value(k);
}

// "hand": 5 pieces in a fan; "arm": 4 hands; the main animation: 2 arms
// swinging over 60 frames.
void writeExport(const std::string& folder) {
  std::vector<Value> handPieces;
  for (int32_t i = 0; i < 5; ++i) {
    auto position = Record::of({{"x", Value(i * 20.0)}, {"y", Value(i * 6.0)}});
    auto piece = Record::of({{"name", Value("p" + std::to_string(i % PIECES))}, {"Position", Value(position)}});
    handPieces.push_back(Value(Record::of({{"ATLAS_SPRITE_instance", Value(piece)}})));
  }
  std::vector<Value> armHands;
  // Every odd hand is tinted. Hand 3, for example, is turned 45 degrees, placed at (130, 95) and
  // tinted.
  for (int32_t i = 0; i < 4; ++i) armHands.push_back(instance("hand", matrix(i * 15.0, 40 + i * 30.0, 20 + i * 25.0), i % 2));
  std::vector<Value> frames;
  const char* labels[LABELS] = {"idle", "singLEFT", "singRIGHT"};
  for (int32_t f = 0; f < LABELS * FRAMES_PER_LABEL; ++f) {
    // The swing starts again at each label and the two arms turn opposite ways: frame 25 is the
    // sixth of "singLEFT", with the arms at 10 and -10 degrees. Only frames 0, 20 and 40 carry a
    // label.
    double swing = (f % FRAMES_PER_LABEL) * 2.0;
    frames.push_back(keyframe(f, {instance("arm", matrix(swing, 40, 60), false), instance("arm", matrix(-swing, 220, 80), true)},
                              f % FRAMES_PER_LABEL == 0 ? labels[f / FRAMES_PER_LABEL] : ""));
  }
  // "arm" refers to "hand" by name only, so both must be in the dictionary under exactly the names
  // the instances use.
  auto dictionary = Record::of({{"Symbols", list({symbol("arm", {keyframe(0, armHands)}),
                                                  symbol("hand", {keyframe(0, handPieces)})})}});
  auto animation = Record::of({{"ANIMATION", symbol("main", frames)}, {"SYMBOL_DICTIONARY", Value(dictionary)}});

  std::vector<Value> sprites;
  auto image = make<platform::display::BitmapData>(PIECES * 32, 32, true, 0);
  for (int32_t i = 0; i < PIECES; ++i) {
    // Pieces 0, 3 and 6 are marked rotated. Because every piece is square, a rotated one fills the
    // same 32 x 32 cell and the layout needs no special case.
    sprites.push_back(Value(Record::of({{"SPRITE", Value(Record::of({{"name", Value("p" + std::to_string(i))},
                                                                       {"x", Value(i * 32)},
                                                                       {"y", Value(0)},
                                                                       {"w", Value(32)},
                                                                       {"h", Value(32)},
                                                                       {"rotated", Value(i % 3 == 0)}}))}})));
    // An opaque gradient that differs from piece to piece. The colour sum peaks at 0xF969B9 (piece
    // 7, last column and row), so it fits in 24 bits and red does not wrap.
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x)
        image->setPixel32(i * 32 + x, y, 0xFF000000u | static_cast<uint32_t>(i * 0x1F2F3F + x * 0x10000 + y * 0x100));
  }
  auto atlas = Record::of({{"ATLAS", Value(Record::of({{"SPRITES", list(sprites)}}))}});

  // The folder has to exist before the two JSON files and the picture are saved into it.
  fs::create_directories(folder);
  platform::rt::FileSystem::saveContent(folder + "/Animation.json", platform::rt::Json::stringify(Value(animation)));
  platform::rt::FileSystem::saveContent(folder + "/spritemap.json", platform::rt::Json::stringify(Value(atlas)));
  image->savePng(folder + "/spritemap.png");
}

struct ExportFolder {
  ExportFolder() {
    // mkdtemp needs the six trailing X characters and a writable buffer: it replaces them in
    // place, so the string holds the real path only after the call.
    std::string templ = (fs::temp_directory_path() / "dv-bench-atlas-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    writeExport(root + "/assets/images/benchExport");
    fs::create_directories(root + "/mods");
    // An existing bitmap front end is kept, since another benchmark in the process may have set it
    // up.
    if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  }
  std::string root;
};

ExportFolder& exportFolder() {
  // Built on the first call, which the benchmark makes before its timed loop, so writing the
  // export is not measured.
  static ExportFolder* folder = new ExportFolder();  // kept for the whole run
  return *folder;
}

void BM_AtlasFrameMaker_Bake(benchmark::State& state) {
  ExportFolder& folder = exportFolder();
  fs::path previous = fs::current_path();
  // "benchExport" is a name relative to assets/images, so the working directory must be the
  // export's root during the bake.
  fs::current_path(folder.root);
  int64_t frames = 0;
  double bytes = 0;
  for (auto _ : state) {
    auto collection = animateatlas::AtlasFrameMaker::construct("benchExport");
    state.PauseTiming();
    if (!collection) {
      // Leaves the loop and not the function, so the working directory is still put back below.
      state.SkipWithError("the export was refused");
      break;
    }
    frames = collection->get_numFrames();
    // Starts from zero each time, so the figure is one bake's bytes at 4 per pixel: a 300 x 200
    // bitmap counts 240,000.
    bytes = 0;
    for (auto& frame : collection->frames)
      bytes += 4.0 * frame->get_parent()->bitmap->get_width() * frame->get_parent()->bitmap->get_height();
    // The collection is released and the cache cleared off the clock, so the next iteration does
    // not start from this one's cached graphics.
    collection = nullptr;
    flixel::FlxG::bitmap->clearCache();
    state.ResumeTiming();
  }
  fs::current_path(previous);
  // Both figures describe the last bake, not a sum over iterations. The rate below scales the
  // frame count by the iterations, divides by the time and inverts: 60 frames in a 30 ms bake come
  // out as 0.0005 seconds each.
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["frame_bytes"] = bytes;
  // Seconds per baked frame.
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AtlasFrameMaker_Bake)->Unit(benchmark::kMillisecond);

}  // namespace
