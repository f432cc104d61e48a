#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "GenError.h"
#include "Output.h"

namespace contentgen {

namespace {
const int kPadding = 2;
}

Atlas::Atlas(std::string key, int maxWidth, int maxHeight)
    : _key(std::move(key)), _maxWidth(maxWidth), _maxHeight(maxHeight) {}

std::string Atlas::frameName(const std::string& prefix, int index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", index);
  return prefix + digits;
}

void Atlas::addFrame(const std::string& name, Canvas frame) {
  for (const Frame& f : _frames)
    if (f.name == name) throw GenError(_key + ": the frame \"" + name + "\" is drawn twice");
  _frames.push_back({name, frame.get_width(), frame.get_height(), frame.pixels()});
}

void Atlas::addAnimation(const std::string& prefix, std::vector<Canvas> frames) {
  if (frames.empty()) throw GenError(_key + ": the animation \"" + prefix + "\" has no frames");
  for (size_t i = 0; i < frames.size(); ++i) addFrame(frameName(prefix, static_cast<int>(i)), std::move(frames[i]));
}

// Shelf packing, tallest frames first (ties in drawing order), into the
// width that keeps the image roughly square.
std::pair<int, int> Atlas::pack() {
  if (_frames.empty()) throw GenError(_key + ": an atlas without frames");
  double area = 0;
  int widest = 0;
  for (const Frame& f : _frames) {
    area += double(f.width + kPadding) * double(f.height + kPadding);
    widest = std::max(widest, f.width + kPadding);
  }
  int width = std::clamp(static_cast<int>(std::sqrt(area) * 1.1), widest, _maxWidth);
  if (widest > _maxWidth) throw GenError(_key + ": a frame is wider than the atlas may be");
  std::vector<size_t> order(_frames.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return _frames[a].height > _frames[b].height; });
  int x = 0, y = 0, shelf = 0, usedWidth = 0;
  for (size_t i : order) {
    Frame& f = _frames[i];
    if (x + f.width + kPadding > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    f.x = x;
    f.y = y;
    x += f.width + kPadding;
    usedWidth = std::max(usedWidth, x);
    shelf = std::max(shelf, f.height + kPadding);
  }
  int height = y + shelf;
  if (height > _maxHeight)
    throw GenError(_key + ": the frames do not fit one atlas image (" + std::to_string(height) + " px high)");
  return {usedWidth, height};
}

void Atlas::writeImage(Output& out, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (const Frame& f : _frames)
    for (int row = 0; row < f.height; ++row)
      std::copy_n(f.pixels.begin() + static_cast<ptrdiff_t>(row) * f.width, f.width,
                  pixels.begin() + static_cast<ptrdiff_t>(f.y + row) * width + f.x);
  std::vector<uint8_t> png = encodePng(width, height, pixels);
  out.write(_key + ".png", png);
}

std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

void Atlas::writeSparrow(Output& out) {
  auto [width, height] = pack();
  writeImage(out, width, height);
  std::string imageName = _key.substr(_key.rfind('/') + 1) + ".png";
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + xmlEscape(imageName) + "\">\n";
  for (const Frame& f : _frames) {
    char line[512];
    std::snprintf(line, sizeof line, "\t<SubTexture name=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                  xmlEscape(f.name).c_str(), f.x, f.y, f.width, f.height);
    xml += line;
  }
  xml += "</TextureAtlas>\n";
  out.writeText(_key + ".xml", xml);
}

void Atlas::writePacker(Output& out) {
  auto [width, height] = pack();
  writeImage(out, width, height);
  std::string text;
  for (const Frame& f : _frames) {
    char line[512];
    std::snprintf(line, sizeof line, "%s = %d %d %d %d\n", f.name.c_str(), f.x, f.y, f.width, f.height);
    text += line;
  }
  out.writeText(_key + ".txt", text);
}

}  // namespace contentgen
