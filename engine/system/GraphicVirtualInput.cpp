/*
 * Draws the virtual pad's picture with vector calls and registers it as an image resource. At
 * static initialisation the resource name is set and draw is handed over as the function that
 * makes the picture. draw reads VirtualInputData::text line by line, so picture and frame
 * description share one set of positions, and sends each line to drawDisc or drawButton. These
 * paint into one Graphics, which is rendered into the bitmap at the end.
 */
#include "engine/system/GraphicVirtualInput.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/system/VirtualInputData.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/Graphics.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

using platform::display::BitmapData;
using platform::display::Graphics;
using platform::rt::make;
using platform::rt::Ref;

std::string GraphicVirtualInput::resourceName;

namespace {

using Stroke = std::vector<std::pair<double, double>>;

// Letter strokes in a 20 x 24 box.
std::vector<Stroke> letter(char c) {
  // Each stroke listed has at least one point, which drawButton relies on when it reads front().
  // An unlisted letter gives no strokes, so its button stays blank.
  switch (c) {
    case 'a': return {{{0, 24}, {10, 0}, {20, 24}}, {{4, 15}, {16, 15}}};
    case 'b': return {{{2, 0}, {2, 24}, {13, 24}, {18, 19}, {13, 12}, {2, 12}}, {{2, 0}, {12, 0}, {16, 6}, {12, 12}}};
    case 'c': return {{{19, 3}, {14, 0}, {6, 0}, {1, 5}, {1, 19}, {6, 24}, {14, 24}, {19, 21}}};
    case 'x': return {{{1, 0}, {19, 24}}, {{19, 0}, {1, 24}}};
    case 'y': return {{{1, 0}, {10, 12}, {19, 0}}, {{10, 12}, {10, 24}}};
    default: return {};
  }
}

// An arrow pointing by (dx, dy), in a 24 x 24 box around its centre.
std::vector<std::pair<double, double>> arrow(double dx, double dy) {
  // The shape points right with its tip at (12, 0), and each point is then rotated. For down, (dx,
  // dy) = (0, 1), the tip becomes (0, 12), below the centre because y grows downwards.
  const std::pair<double, double> shape[] = {{12, 0}, {0, -11}, {0, -5}, {-11, -5}, {-11, 5}, {0, 5}, {0, 11}};
  std::vector<std::pair<double, double>> points;
  for (auto [x, y] : shape) points.emplace_back(x * dx - y * dy, x * dy + y * dx);
  return points;
}

// Scales each 8-bit channel separately and clamps before shifting, so an overflow cannot spill
// into the next channel: 0xD0 at 1.25 gives 260 and becomes 255.
uint32_t shade(uint32_t rgb, double factor) {
  auto channel = [&](int shift) {
    double v = ((rgb >> shift) & 0xFF) * factor;
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

void drawButton(Graphics& g, double x, double y, const std::string& name, uint32_t color, int variant) {
  const double factor[] = {1.0, 1.25, 0.7};
  g.lineStyle(2, 0x202020, 1);
  g.beginFill(shade(color, factor[variant]), 1);
  g.drawRoundRect(x + 2, y + 2, 40, 41, 14, 14);
  g.endFill();
  // The pressed variant's symbol sits one pixel lower than in the other two.
  double cx = x + 22, cy = y + 22.5 + (variant == 2 ? 1 : 0);
  if (name.size() == 1) {
    g.lineStyle(3.5, 0xFFFFFF, 1);
    for (const Stroke& stroke : letter(name[0])) {
      g.moveTo(cx - 10 + stroke.front().first, cy - 12 + stroke.front().second);
      for (size_t i = 1; i < stroke.size(); ++i) g.lineTo(cx - 10 + stroke[i].first, cy - 12 + stroke[i].second);
    }
  } else {
    double dx = name == "right" ? 1 : name == "left" ? -1 : 0;
    double dy = name == "down" ? 1 : name == "up" ? -1 : 0;
    auto points = arrow(dx, dy);
    g.lineStyle();
    g.beginFill(0xFFFFFF, 1);
    g.moveTo(cx + points[0].first, cy + points[0].second);
    for (size_t i = 1; i < points.size(); ++i) g.lineTo(cx + points[i].first, cy + points[i].second);
    g.endFill();
  }
}

void drawDisc(Graphics& g, double x, double y, double size, uint32_t fill, uint32_t rim) {
  g.lineStyle(3, rim, 1);
  g.beginFill(fill, 0.85);
  // For the 84-pixel base the radius is 40. Half of the 3-pixel rim lies outside it, so the disc
  // ends at 41.5, within its 42-pixel half box.
  g.drawCircle(x + size / 2, y + size / 2, size / 2 - 2);
  g.endFill();
}

uint32_t buttonColor(const std::string& name) {
  if (name == "a") return 0xD03434;
  if (name == "b") return 0xE0B020;
  if (name == "c") return 0x20B8C8;
  if (name == "x") return 0x3450D0;
  if (name == "y") return 0x30A040;
  return 0x808080;
}

}  // namespace

Ref<BitmapData> GraphicVirtualInput::draw() {
  auto bitmap = make<BitmapData>(399, 183, true, 0x00000000);
  auto g = make<Graphics>();
  // The pieces sit exactly where the description says.
  std::istringstream lines(VirtualInputData::text());
  std::string line;
  // The newline that ends the text yields no extra empty line here; a line without a name would go
  // to the button branch.
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string name, eq;
    double x = 0, y = 0, w = 0, h = 0;
    in >> name >> eq >> x >> y >> w >> h;
    if (name == "base") drawDisc(*g, x, y, w, 0x303030, 0x505050);
    else if (name == "thumb") drawDisc(*g, x, y, w, 0x404040, 0x707070);
    else
      for (int variant = 0; variant < 3; ++variant) drawButton(*g, x + 44 * variant, y, name, buttonColor(name), variant);
  }
  bitmap->draw(g.get());
  return bitmap;
}

}  // namespace flixel::system

RT_STATIC_INIT(GraphicVirtualInput_resource, -40) {
  using flixel::system::GraphicVirtualInput;
  GraphicVirtualInput::resourceName = GraphicVirtualInput::RESOURCE;
  platform::assets::EmbeddedResources::addImage(GraphicVirtualInput::RESOURCE, &GraphicVirtualInput::draw);
}

RT_REFLECT(flixel::system::GraphicVirtualInput, "flixel.system.GraphicVirtualInput") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &GraphicVirtualInput::resourceName);
}
