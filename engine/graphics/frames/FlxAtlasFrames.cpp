#include "engine/graphics/frames/FlxAtlasFrames.h"

#include <cmath>
#include <string_view>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Xml.h"

namespace flixel::graphics::frames {

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::Error;
using platform::rt::make;
using platform::rt::Ref;

namespace {

constexpr std::string_view kWhite = " \t\n\v\f\r";

std::string_view trim(std::string_view s) {
  size_t start = s.find_first_not_of(kWhite);
  if (start == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(kWhite);
  return s.substr(start, end - start + 1);
}

// Long texts are cut for messages.
std::string shortened(const std::string& text) { return text.size() <= 80 ? text : text.substr(0, 77) + "..."; }

bool equalsBorder(const FlxPoint* border, double x, double y) {
  return std::fabs(border->x - x) <= 0.0000001 && std::fabs(border->y - y) <= 0.0000001;
}

const char* required(const pugi::xml_node& node, const char* attribute) {
  pugi::xml_attribute a = node.attribute(attribute);
  if (!a) throw Error(std::string(node.name()) + " is missing attribute " + attribute);
  return a.value();
}

// A region number: text without one would put NaN into the frame's
// matrices and texture coordinates, so it is refused like a missing one.
double requiredNumber(const pugi::xml_node& node, const char* attribute, const char* frameName) {
  const char* text = required(node, attribute);
  double value = platform::rt::parseFloat(text);
  if (std::isnan(value))
    throw Error(std::string(node.name()) + " \"" + frameName + "\" has no number in attribute " + attribute + ": \"" +
                text + "\"");
  return value;
}

int32_t requiredInt(const pugi::xml_node& node, const char* attribute) {
  return platform::rt::parseInt(required(node, attribute)).value_or(0);
}

bool isTrue(const pugi::xml_node& node, const char* attribute) {
  pugi::xml_attribute a = node.attribute(attribute);
  return a && std::string_view(a.value()) == "true";
}

}  // namespace

FlxAtlasFrames::FlxAtlasFrames(FlxGraphic* parentGraphic, PointRef borderPoint)
    : FlxFramesCollection(parentGraphic, FlxFrameCollectionType::ATLAS, std::move(borderPoint)) {}

FlxAtlasFrames::AtlasRef FlxAtlasFrames::findFrame(const GraphicRef& graphic, const PointRef& borderPoint) {
  if (!graphic) return nullptr;
  double bx = borderPoint ? borderPoint->x : 0, by = borderPoint ? borderPoint->y : 0;
  AtlasRef found;
  for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::ATLAS)) {
    if (collection && collection->border && equalsBorder(collection->border.get(), bx, by)) {
      found = collection.cast<FlxAtlasFrames>();
      if (found) break;
    }
  }
  if (borderPoint) borderPoint->putWeak();
  return found;
}

template <class Reader>
FlxAtlasFrames::AtlasRef FlxAtlasFrames::read(const flixel::system::FlxGraphicSource& source,
                                              const std::string& description, char marker, Reader reader) {
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  if (!graphic) return nullptr;
  if (AtlasRef existing = findFrame(graphic)) return existing;
  if (description.empty()) return nullptr;
  auto frames = make<FlxAtlasFrames>(graphic.get());
  try {
    std::string text;
    if (flixel::system::FlxAssets::exists(description)) {
      text = flixel::system::FlxAssets::getText(description);
      if (trim(text).empty()) throw Error("The atlas description \"" + description + "\" is empty or unreadable");
    } else if (marker && description.find(marker) == std::string::npos) {
      // Sparrow text always holds the marker: this is a key of no asset.
      throw Error("No atlas description \"" + shortened(description) + "\" in the assets");
    } else {
      text = description;
    }
    reader(*frames, text);
  } catch (...) {
    // Nothing half-read stays with the image, so a later load can try again.
    graphic->removeFrameCollection(frames.get());
    frames->destroy();
    throw;
  }
  return frames;
}

FlxAtlasFrames::AtlasRef FlxAtlasFrames::fromSparrow(const flixel::system::FlxGraphicSource& source,
                                                     const std::string& description) {
  return read(source, description, '<', &FlxAtlasFrames::readSparrow);
}

FlxAtlasFrames::AtlasRef FlxAtlasFrames::fromSpriteSheetPacker(const flixel::system::FlxGraphicSource& source,
                                                               const std::string& description) {
  // Packer text without any "=" is still read as a description: each line
  // names one empty frame.
  return read(source, description, '\0', &FlxAtlasFrames::readPacker);
}

void FlxAtlasFrames::readSparrow(FlxAtlasFrames& frames, const std::string& text) {
  auto doc = platform::rt::Xml::parse(text);
  pugi::xml_node root = doc->document_element();
  for (pugi::xml_node texture : root.children("SubTexture")) {
    const char* frameName = required(texture, "name");
    bool trimmed = static_cast<bool>(texture.attribute("frameX"));
    bool rotated = isTrue(texture, "rotated");
    bool flipX = isTrue(texture, "flipX");
    bool flipY = isTrue(texture, "flipY");
    double x = requiredNumber(texture, "x", frameName);
    double y = requiredNumber(texture, "y", frameName);
    double w = requiredNumber(texture, "width", frameName);
    double h = requiredNumber(texture, "height", frameName);
    double boxX = 0, boxY = 0, boxW = w, boxH = h;
    if (trimmed) {
      boxX = requiredInt(texture, "frameX");
      boxY = requiredInt(texture, "frameY");
      boxW = requiredInt(texture, "frameWidth");
      boxH = requiredInt(texture, "frameHeight");
    }
    RectRef region = FlxRect::get(x, y, w, h);
    int32_t angle = rotated ? FlxFrameAngle::ANGLE_NEG_90 : FlxFrameAngle::ANGLE_0;
    PointRef offsetPoint = FlxPoint::get(-boxX, -boxY);
    PointRef size = (rotated && !trimmed) ? FlxPoint::get(boxH, boxW) : FlxPoint::get(boxW, boxH);
    frames.addAtlasFrame(region, size, offsetPoint, std::string(frameName), angle, flipX, flipY);
  }
}

void FlxAtlasFrames::readPacker(FlxAtlasFrames& frames, const std::string& text) {
  std::string_view all = trim(text);
  size_t lineStart = 0;
  while (lineStart <= all.size() && !all.empty()) {
    size_t lineEnd = all.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = all.size();
    std::string_view line = all.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    // A blank line is no frame (it would shift every later frame's index).
    if (trim(line).empty()) {
      if (lineEnd == all.size()) break;
      continue;
    }
    size_t eq = line.find('=');
    std::string_view namePart = eq == std::string_view::npos ? line : line.substr(0, eq);
    std::string_view numbers;
    if (eq != std::string_view::npos) {
      numbers = line.substr(eq + 1);
      numbers = numbers.substr(0, numbers.find('='));
    }
    // Numbers are read between runs of blanks, so doubled spaces cannot move them.
    double values[4] = {0, 0, 0, 0};
    int count = 0;
    size_t p = 0;
    numbers = trim(numbers);
    while (count < 4 && p < numbers.size()) {
      while (p < numbers.size() && (numbers[p] == ' ' || numbers[p] == '\t')) ++p;
      size_t q = p;
      while (q < numbers.size() && numbers[q] != ' ' && numbers[q] != '\t') ++q;
      if (q > p) values[count++] = platform::rt::parseInt(numbers.substr(p, q - p)).value_or(0);
      p = q;
    }
    RectRef region = FlxRect::get(values[0], values[1], values[2], values[3]);
    PointRef size = FlxPoint::get(values[2], values[3]);
    PointRef offsetPoint = FlxPoint::get(0, 0);
    frames.addAtlasFrame(region, size, offsetPoint, std::string(trim(namePart)));
    if (lineEnd == all.size()) break;
  }
}

Ref<FlxFramesCollection> FlxAtlasFrames::addBorder(const PointRef& extra) {
  FlxGraphic* graphic = parent.get();
  PointRef combined = FlxPoint::get(border->x + extra->x, border->y + extra->y);
  if (AtlasRef found = findFrame(GraphicRef(graphic), combined)) {
    combined->put();
    return found;
  }
  auto result = make<FlxAtlasFrames>(graphic, combined);
  for (auto& f : frames)
    if (f) result->pushFrame(f->setBorderTo(extra));
  return result;
}

}  // namespace flixel::graphics::frames

RT_REFLECT(flixel::graphics::frames::FlxAtlasFrames, "flixel.graphics.frames.FlxAtlasFrames") {
  c.constructor<FlxGraphic*, FlxAtlasFrames::PointRef>({platform::rt::Value()});
  c.staticMethod("findFrame", &FlxAtlasFrames::findFrame, {platform::rt::Value()});
  c.staticMethod("fromSparrow", &FlxAtlasFrames::fromSparrow);
  c.staticMethod("fromSpriteSheetPacker", &FlxAtlasFrames::fromSpriteSheetPacker);
  c.method("addBorder", &FlxAtlasFrames::addBorder);
}
