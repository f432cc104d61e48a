// Every frame of every generated atlas (the game's and the shipped mods')
// holds its whole drawing: no visible pixel lies on an edge of the drawn
// frame, where a drawing that reached past the frame would have been cut
// off in a straight line. A trimmed Sparrow frame keeps only its visible
// pixels, so its stored edges always show ink; the fault is a stored edge
// that is also an edge of the drawn frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "platform/display/PngCodec.h"

namespace cf = contentfiles;
namespace fs = std::filesystem;

namespace {

// Pieces drawn to be laid edge to edge: a hold's body repeats down the
// lane, and the hold's end continues the body from its top edge.
bool meetsItsNeighbours(const std::string& atlas, const std::string& frame, const std::string& edge) {
  const bool noteSkin = atlas.find("NOTE_assets") != std::string::npos;
  if (noteSkin && frame.find("hold piece") != std::string::npos) return edge == "top" || edge == "bottom";
  if (noteSkin && (frame.find("hold end") != std::string::npos || frame.find("end hold") != std::string::npos))
    return edge == "top";
  return false;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool inked(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] >> 24; }
};

Image decode(const fs::path& path) {
  std::string bytes = cf::readText(path);
  auto image = platform::display::PngCodec::decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 16384);
  return {image.width, image.height, std::move(image.pixels)};
}

// The edges of the drawn frame that visible pixels of `f` lie on.
std::vector<std::string> inkedEdges(const Image& image, const cf::Frame& f) {
  const int left = -f.frameX, top = -f.frameY;  // the stored pixels' place in the drawn frame
  auto column = [&](int x) {
    for (int y = 0; y < f.height; ++y)
      if (image.inked(f.x + x, f.y + y)) return true;
    return false;
  };
  auto row = [&](int y) {
    for (int x = 0; x < f.width; ++x)
      if (image.inked(f.x + x, f.y + y)) return true;
    return false;
  };
  std::vector<std::string> edges;
  if (left == 0 && column(0)) edges.push_back("left");
  if (top == 0 && row(0)) edges.push_back("top");
  if (left + f.width == f.frameWidth && column(f.width - 1)) edges.push_back("right");
  if (top + f.height == f.frameHeight && row(f.height - 1)) edges.push_back("bottom");
  return edges;
}

// Every atlas under the folder: a picture with a Sparrow or packer text.
std::vector<fs::path> atlasesUnder(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (e.path().extension() != ".png") continue;
    fs::path base = e.path();
    base.replace_extension();
    if (fs::exists(fs::path(base).concat(".xml")) || fs::exists(fs::path(base).concat(".txt"))) found.push_back(base);
  }
  return found;
}

}  // namespace

TEST(FrameInk, EveryDrawingLiesInsideItsFrame) {
  std::vector<fs::path> atlases = atlasesUnder(cf::root() / "images");
  for (const fs::path& mod : atlasesUnder(cf::root().parent_path() / "mods")) atlases.push_back(mod);
  ASSERT_GT(atlases.size(), 10u);
  for (const fs::path& base : atlases) {
    const std::string atlas = fs::relative(base, cf::root().parent_path()).string();
    SCOPED_TRACE(atlas);
    Image image = decode(fs::path(base).concat(".png"));
    for (const cf::Frame& f : cf::atlasFramesAt(base)) {
      ASSERT_TRUE(f.width > 0 && f.height > 0 && f.x + f.width <= image.width && f.y + f.height <= image.height)
          << f.name << " lies outside its image";
      for (const std::string& edge : inkedEdges(image, f))
        EXPECT_TRUE(meetsItsNeighbours(atlas, f.name, edge))
            << "\"" << f.name << "\" is cut at its " << edge << " edge (" << f.width << " x " << f.height
            << " px stored at " << -f.frameX << ", " << -f.frameY << " of " << f.frameWidth << " x " << f.frameHeight
            << ")";
    }
  }
}

// Each held speech bubble with its tail is one drawing: its visible pixels
// hang together, so the tail touches the bubble it points from (a tail
// drawn above a jagged edge that curves away from it floats apart).
TEST(FrameInk, EachSpeechBubbleAndItsTailAreOneShape) {
  const fs::path base = cf::root() / "images" / "speech_bubble";
  Image image = decode(fs::path(base).concat(".png"));
  const std::vector<cf::Frame> frames = cf::atlasFramesAt(base);
  for (const char* held : {"speech bubble normal", "AHH speech bubble", "speech bubble middle", "AHH Speech Bubble middle"}) {
    SCOPED_TRACE(held);
    const std::vector<cf::Frame> found = cf::framesWithPrefix(frames, held);
    ASSERT_FALSE(found.empty());
    const cf::Frame& f = found.front();
    // The visible pixels reached from the middle of the frame, side by side.
    const auto at = [&](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x); };
    std::vector<char> reached(static_cast<size_t>(f.width) * static_cast<size_t>(f.height), 0);
    std::vector<std::pair<int, int>> todo{{f.width / 2, f.height / 2}};
    ASSERT_TRUE(image.inked(f.x + f.width / 2, f.y + f.height / 2)) << "the middle is inside the bubble";
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      if (x < 0 || y < 0 || x >= f.width || y >= f.height || reached[at(x, y)] ||
          (image.pixels[static_cast<size_t>(f.y + y) * image.width + (f.x + x)] >> 24) < 128)
        continue;
      reached[at(x, y)] = 1;
      todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    int apart = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        apart += (image.pixels[static_cast<size_t>(f.y + y) * image.width + (f.x + x)] >> 24) >= 128 && !reached[at(x, y)];
    EXPECT_EQ(apart, 0) << "visible pixels apart from the bubble";
  }
}
