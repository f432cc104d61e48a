/*
 * Gathers drawn frames as plain pixel arrays, then lays them into one image and writes that with a
 * text list of the frames' places. The steps all work on the same frame list and depend on their
 * order: trimming changes sizes and pixels, sharing compares the results, packing assigns places,
 * and only then can the image and the list be written. Bad input and frames that do not fit end in
 * a GenError naming the atlas key.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "GenError.h"
#include "Output.h"

namespace contentgen {

namespace {
// Empty pixels to the right of and below each stored frame, so that neighbours in the image never
// touch.
const int kPadding = 2;
}

Atlas::Atlas(std::string key, int maxWidth, int maxHeight)
    : _key(std::move(key)), _maxWidth(maxWidth), _maxHeight(maxHeight) {}

std::string Atlas::frameName(const std::string& prefix, int index) {
  // Index 12 gives "0012"; the four digits are a minimum, so 10000 would take five.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", index);
  return prefix + digits;
}

void Atlas::addFrame(const std::string& name, Canvas frame) {
  for (const Frame& f : _frames)
    if (f.name == name) throw GenError(_key + ": the frame \"" + name + "\" is drawn twice");
  // The pixels are copied out as straight ARGB, so the frame no longer needs its canvas.
  Frame f{name, frame.get_width(), frame.get_height(), frame.pixels()};
  f.fullWidth = f.width;
  f.fullHeight = f.height;
  _frames.push_back(std::move(f));
}

// Cuts every frame to the box of its visible pixels; a frame with none
// keeps one transparent pixel, since a frame of no size has no region.
void Atlas::trimFrames() {
  for (Frame& f : _frames) {
    // The box starts inside out, so the first visible pixel sets all four sides, and maxX stays -1
    // when there is none.
    int minX = f.width, minY = f.height, maxX = -1, maxY = -1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (f.pixels[static_cast<size_t>(y) * f.width + x] >> 24) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    if (maxX < 0) minX = minY = maxX = maxY = 0;
    int width = maxX - minX + 1, height = maxY - minY + 1;
    if (width == f.width && height == f.height) continue;
    std::vector<uint32_t> kept(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      std::copy_n(f.pixels.begin() + static_cast<ptrdiff_t>(minY + y) * f.width + minX, width,
                  kept.begin() + static_cast<ptrdiff_t>(y) * width);
    f.pixels = std::move(kept);
    // A frame 100 px wide with visible pixels in columns 10 to 59 is stored 50 wide with left =
    // 10, while fullWidth stays 100.
    f.left = minX;
    f.top = minY;
    f.width = width;
    f.height = height;
  }
}

void Atlas::shareRepeatedFrames() {
  for (size_t i = 0; i < _frames.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      const Frame& a = _frames[i];
      const Frame& b = _frames[j];
      // Only a frame that is itself stored may be shared, so sameAs never forms a chain and pack()
      // can copy the place in one step. The offsets must match too: equal pixels trimmed from
      // different spots are stored separately.
      if (b.sameAs < 0 && a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top &&
          a.pixels == b.pixels) {
        _frames[i].sameAs = static_cast<int>(j);
        break;
      }
    }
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
    if (f.sameAs >= 0) continue;
    area += double(f.width + kPadding) * double(f.height + kPadding);
    widest = std::max(widest, f.width + kPadding);
  }
  int width = std::clamp(static_cast<int>(std::sqrt(area) * 1.1), widest, _maxWidth);
  if (widest > _maxWidth) throw GenError(_key + ": a frame is wider than the atlas may be");
  std::vector<size_t> order(_frames.size());
  std::iota(order.begin(), order.end(), 0);
  // With falling heights the first frame on a shelf sets its height, and little room is lost above
  // the later ones.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return _frames[a].height > _frames[b].height; });
  int x = 0, y = 0, shelf = 0, usedWidth = 0;
  for (size_t i : order) {
    Frame& f = _frames[i];
    if (f.sameAs >= 0) continue;
    // The padding counts towards the width: at x = 60 on a 100 px shelf, a 40 px frame needs 102
    // and starts the next shelf.
    if (x + f.width + kPadding > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    f.x = x;
    f.y = y;
    x += f.width + kPadding;
    // The image is cut to the widest shelf, which may be narrower than the width aimed for.
    usedWidth = std::max(usedWidth, x);
    shelf = std::max(shelf, f.height + kPadding);
  }
  // Shared frames take their place only now, when every stored frame has one.
  for (Frame& f : _frames)
    if (f.sameAs >= 0) {
      f.x = _frames[static_cast<size_t>(f.sameAs)].x;
      f.y = _frames[static_cast<size_t>(f.sameAs)].y;
    }
  int height = y + shelf;
  if (height > _maxHeight)
    throw GenError(_key + ": the frames do not fit one atlas image (" + std::to_string(height) + " px high)");
  return {usedWidth, height};
}

// Relies on the places and size from pack(); the row copies do no clipping of their own. Pixels no
// frame covers stay transparent.
void Atlas::writeImage(Output& out, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (const Frame& f : _frames)
    for (int row = 0; f.sameAs < 0 && row < f.height; ++row)
      std::copy_n(f.pixels.begin() + static_cast<ptrdiff_t>(row) * f.width, f.width,
                  pixels.begin() + static_cast<ptrdiff_t>(f.y + row) * width + f.x);
  std::vector<uint8_t> png = encodePng(width, height, pixels);
  out.write(_key + ".png", png);
}

std::string xmlEscape(const std::string& text) {
  std::string out;
  // Going through the input once keeps the ampersand of an added entity from being escaped again.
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
  if (_trim) trimFrames();
  shareRepeatedFrames();
  auto [width, height] = pack();
  writeImage(out, width, height);
  // The XML names the image without its folder: "images/NOTE_assets" gives "NOTE_assets.png". For
  // a key without a slash, rfind returns npos, which plus one wraps to 0 and keeps the whole key.
  std::string imageName = _key.substr(_key.rfind('/') + 1) + ".png";
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + xmlEscape(imageName) + "\">\n";
  for (const Frame& f : _frames) {
    char line[512];
    std::snprintf(line, sizeof line, "\t<SubTexture name=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"",
                  xmlEscape(f.name).c_str(), f.x, f.y, f.width, f.height);
    xml += line;
    // Trimming always changes the width or height, so this catches every trimmed frame. The
    // offsets are written negated: left = 10 becomes frameX="-10".
    if (f.width != f.fullWidth || f.height != f.fullHeight) {
      std::snprintf(line, sizeof line, " frameX=\"%d\" frameY=\"%d\" frameWidth=\"%d\" frameHeight=\"%d\"", -f.left,
                    -f.top, f.fullWidth, f.fullHeight);
      xml += line;
    }
    xml += "/>\n";
  }
  xml += "</TextureAtlas>\n";
  out.writeText(_key + ".xml", xml);
}

// Never trims, even when trimming was asked for, because a line holds only place and size and
// could not record the border cut away.
void Atlas::writePacker(Output& out) {
  shareRepeatedFrames();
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
