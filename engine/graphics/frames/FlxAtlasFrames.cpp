/*
 * Turns atlas descriptions in Sparrow, sprite sheet packer, TexturePacker (JSON and XML) and
 * libGDX form into named frames on a cached graphic. A load first caches the image and looks for a
 * borderless collection already on it; when there is one, it is returned and the description is
 * not read. Otherwise the description, an asset key or the text itself, goes to the reader of its
 * format, which adds frames to a new collection. An error in the reader takes that collection off
 * the graphic again. Reading stops at a shared frame limit, and a cut description is reported once
 * the reader is done.
 */
#include "engine/graphics/frames/FlxAtlasFrames.h"

#include <cmath>
#include <string_view>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Xml.h"

namespace flixel::graphics::frames {

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::Error;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr std::string_view kWhite = " \t\n\v\f\r";

// The result is a view into the argument, so the text behind it must outlive it. Text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s) {
  size_t start = s.find_first_not_of(kWhite);
  if (start == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(kWhite);
  return s.substr(start, end - start + 1);
}

// Long texts are cut for messages.
std::string shortened(const std::string& text) { return text.size() <= 80 ? text : text.substr(0, 77) + "..."; }

// The tolerance is applied to each axis separately, so sums of fractional borders still match
// despite rounding.
bool equalsBorder(const FlxPoint* border, double x, double y) {
  return std::fabs(border->x - x) <= 0.0000001 && std::fabs(border->y - y) <= 0.0000001;
}

// Only absence is refused; an attribute that is present but empty passes. The pointer belongs to
// the parsed document and is valid only as long as that is.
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

// Unlike requiredNumber, text that is no number reads as 0 here; only a missing attribute throws.
int32_t requiredInt(const pugi::xml_node& node, const char* attribute) {
  return platform::rt::parseInt(required(node, attribute)).value_or(0);
}

// Only the exact lower-case word counts: "True", "1" and an absent attribute all give false.
bool isTrue(const pugi::xml_node& node, const char* attribute) {
  pugi::xml_attribute a = node.attribute(attribute);
  return a && std::string_view(a.value()) == "true";
}

// A JSON number; absent, null or not a number reads as 0.
double jsonNumber(const platform::rt::Value& object, const char* field) {
  platform::rt::Value v = object.get(field);
  return v.isNumber() ? v.asFloat() : 0;
}

// An attribute by the integer rule; absent reads as 0.
int32_t optionalInt(const pugi::xml_node& node, const char* attribute) {
  pugi::xml_attribute a = node.attribute(attribute);
  return a ? platform::rt::parseInt(a.value()).value_or(0) : 0;
}

}  // namespace

// Shared by all atlases and changeable at run time; a new value applies from the next check on,
// not to frames already read.
int32_t FlxAtlasFrames::maxFrames = FlxAtlasFrames::DEFAULT_MAX_FRAMES;

// Asking is what marks the collection as cut, so the readers ask only when another entry is
// waiting. With a limit of 100, a description of exactly 100 frames is not marked, while the 101st
// entry sets the mark and is dropped.
bool FlxAtlasFrames::full() {
  if (get_numFrames() < maxFrames) return false;
  _cut = true;
  return true;
}

void FlxAtlasFrames::reportCut(const FlxAtlasFrames& frames, const std::string& description) {
  if (!frames._cut) return;
  std::string name = description;
  // A description passed as text rather than as an asset key would say little in a message, so the
  // image's key stands in for it.
  if (!flixel::system::FlxAssets::exists(description)) {
    FlxGraphic* graphic = frames.parent.get();
    name = "of the image " + (graphic ? graphic->key : std::string("(none)"));
  }
  RT_TRACE("Atlas description " + shortened(name) + " has more than " + std::to_string(maxFrames) +
           " frames, the bound of one atlas: the first " + std::to_string(frames.get_numFrames()) + " are kept");
}

FlxAtlasFrames::FlxAtlasFrames(FlxGraphic* parentGraphic, PointRef borderPoint)
    : FlxFramesCollection(parentGraphic, FlxFrameCollectionType::ATLAS, std::move(borderPoint)) {}

// Finds the graphic's atlas collection with the given border; no border point means a border of 0,
// 0. Collections without a border point are passed over.
FlxAtlasFrames::AtlasRef FlxAtlasFrames::findFrame(const GraphicRef& graphic, const PointRef& borderPoint) {
  if (!graphic) return nullptr;
  double bx = borderPoint ? borderPoint->x : 0, by = borderPoint ? borderPoint->y : 0;
  AtlasRef found;
  for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::ATLAS)) {
    if (collection && collection->border && equalsBorder(collection->border.get(), bx, by)) {
      // A collection that is of the atlas type by its tag but not by its class casts to null, and
      // the search goes on.
      found = collection.cast<FlxAtlasFrames>();
      if (found) break;
    }
  }
  // Given back only after the search, as a weak point may be reused by others from here on.
  if (borderPoint) borderPoint->putWeak();
  return found;
}

// Makes a collection on the graphic and lets `fill` add the frames. The graphic already knows the
// collection while `fill` runs, so findFrame could return it half-filled if it were left there
// after an error.
template <class Fill>
FlxAtlasFrames::AtlasRef FlxAtlasFrames::build(const GraphicRef& graphic, Fill fill) {
  auto frames = make<FlxAtlasFrames>(graphic.get());
  try {
    fill(*frames);
  } catch (...) {
    // Nothing half-read stays with the image, so a later load can try again.
    graphic->removeFrameCollection(frames.get());
    frames->destroy();
    // The reader's own error goes on to the caller, with its message unchanged.
    throw;
  }
  return frames;
}

// Gives the text to parse: the content of the asset when the description is an asset key,
// otherwise the description itself. `marker` is a character that text of the format must hold.
// With '<', a mistyped "images/hero.xml" is reported as a missing asset here instead of failing
// later in the XML parser. A zero marker turns the test off.
std::string FlxAtlasFrames::descriptionText(const std::string& description, char marker) {
  if (flixel::system::FlxAssets::exists(description)) {
    std::string text = flixel::system::FlxAssets::getText(description);
    if (trim(text).empty()) throw Error("The atlas description \"" + description + "\" is empty or unreadable");
    return text;
  }
  // Text of the format always holds the marker: this is a key of no asset.
  if (marker && description.find(marker) == std::string::npos)
    throw Error("No atlas description \"" + shortened(description) + "\" in the assets");
  return description;
}

// The path shared by the text formats. The graphic must come first, since existing collections are
// looked up on it. That lookup comes before the test for an empty description, so a caller may
// leave the description empty for an image whose atlas was loaded earlier. Loading the same image
// with a different description returns the first collection.
template <class Reader>
FlxAtlasFrames::AtlasRef FlxAtlasFrames::read(const flixel::system::FlxGraphicSource& source,
                                              const std::string& description, char marker, Reader reader) {
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  if (!graphic) return nullptr;
  if (AtlasRef existing = findFrame(graphic)) return existing;
  if (description.empty()) return nullptr;
  // The text is fetched inside the fill step, so a missing or blank asset cleans up the new
  // collection just as a parse error does.
  AtlasRef frames =
      build(graphic, [&](FlxAtlasFrames& frames) { reader(frames, descriptionText(description, marker)); });
  reportCut(*frames, description);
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

// Reads the SubTexture elements directly under the root and ignores other elements. x, y, width
// and height must be numbers.
void FlxAtlasFrames::readSparrow(FlxAtlasFrames& frames, const std::string& text) {
  // `doc` owns the nodes and the attribute text that `frameName` points to, so it has to live
  // until the loop ends.
  auto doc = platform::rt::Xml::parse(text);
  pugi::xml_node root = doc->document_element();
  for (pugi::xml_node texture : root.children("SubTexture")) {
    if (frames.full()) break;
    const char* frameName = required(texture, "name");
    // frameX alone decides whether the picture counts as trimmed. Once it is present, frameY,
    // frameWidth and frameHeight are required too.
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
    // The frame box is given relative to the trimmed picture, so its sign is turned to get the
    // picture's place in the box: frameX -5 and frameY -3 become the offset 5, 3.
    PointRef offsetPoint = FlxPoint::get(-boxX, -boxY);
    // Width and height describe the area on the sheet. For a turned, untrimmed picture stored as
    // 30 x 50 the upright size is therefore 50 x 30. A trimmed one takes frameWidth and
    // frameHeight as written, without a swap.
    PointRef size = (rotated && !trimmed) ? FlxPoint::get(boxH, boxW) : FlxPoint::get(boxW, boxH);
    frames.addAtlasFrame(region, size, offsetPoint, std::string(frameName), angle, flipX, flipY);
  }
}

// Each line has the form "name = x y width height": "run_0 = 10 20 32 48" gives the frame run_0
// with the region 10, 20, 32, 48. The format knows no trimming or turning, so the size equals the
// region and the offset is 0.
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
    if (frames.full()) break;
    size_t eq = line.find('=');
    std::string_view namePart = eq == std::string_view::npos ? line : line.substr(0, eq);
    std::string_view numbers;
    if (eq != std::string_view::npos) {
      numbers = line.substr(eq + 1);
      // Text after a second "=" is left out.
      numbers = numbers.substr(0, numbers.find('='));
    }
    // Numbers are read between runs of blanks, so doubled spaces cannot move them.
    double values[4] = {0, 0, 0, 0};
    int count = 0;
    size_t p = 0;
    // This also removes the carriage return of a CR LF line, which the loop below does not treat
    // as a blank.
    numbers = trim(numbers);
    while (count < 4 && p < numbers.size()) {
      while (p < numbers.size() && (numbers[p] == ' ' || numbers[p] == '\t')) ++p;
      size_t q = p;
      while (q < numbers.size() && numbers[q] != ' ' && numbers[q] != '\t') ++q;
      // A word that is no number still takes its place as 0, and missing ones stay 0: "10 x 32"
      // gives 10, 0, 32, 0. Words after the fourth are not read.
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

// Takes either text (or an asset key) or an already parsed object. Text goes the shared way; for
// an object the same steps are repeated here in the same order: cache the image, look for an
// existing collection, and only then require a description.
FlxAtlasFrames::AtlasRef FlxAtlasFrames::fromTexturePackerJson(const flixel::system::FlxGraphicSource& source,
                                                               const platform::rt::Value& description) {
  if (description.isString())
    return read(source, description.asString(), '{', [](FlxAtlasFrames& frames, const std::string& text) {
      readTexturePackerData(frames, platform::rt::Json::parse(text));
    });
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  if (!graphic) return nullptr;
  if (AtlasRef existing = findFrame(graphic)) return existing;
  if (description.isNull()) return nullptr;
  AtlasRef frames = build(graphic, [&](FlxAtlasFrames& frames) { readTexturePackerData(frames, description); });
  reportCut(*frames, "");
  return frames;
}

// "frames" may be a list, whose entries carry their name in "filename", or an object whose field
// names are the frame names. Anything else adds no frames and raises no error.
void FlxAtlasFrames::readTexturePackerData(FlxAtlasFrames& frames, const platform::rt::Value& data) {
  Value list = data.isRecord() ? data.get("frames") : Value();
  if (auto array = list.asIArray()) {
    int32_t n = array->get_length();
    // The index is tested before full(), so reaching the end of the list exactly at the limit does
    // not mark the collection as cut.
    for (int32_t i = 0; i < n && !frames.full(); ++i) {
      Value entry = array->read(i);
      Value filename = entry.isRecord() ? entry.get("filename") : Value();
      std::optional<std::string> frameName;
      // An entry without a filename is still added, as a frame without a name.
      if (!filename.isNull()) frameName = filename.toString();
      texturePackerHelper(frameName, entry, &frames);
    }
  } else if (auto record = list.asRecord()) {
    // A copy: the entries are read while nothing else may change them.
    auto fields = record->fields();
    for (const auto& [fieldName, entry] : fields) {
      if (frames.full()) break;
      texturePackerHelper(fieldName, entry, &frames);
    }
  }
}

// Adds one entry to `frames`, or throws when the entry or its "frame" is not an object. Frames
// added by earlier calls stay; dropping them after an error is left to build, so a direct caller
// has to handle that itself.
void FlxAtlasFrames::texturePackerHelper(const std::optional<std::string>& frameName, const platform::rt::Value& entry,
                                         FlxAtlasFrames* frames) {
  if (!frames) return;
  std::string label = frameName ? "\"" + *frameName + "\"" : std::string("without a name");
  if (!entry.isRecord()) throw Error("The TexturePacker frame " + label + " is not an object");
  Value frame = entry.get("frame");
  if (!frame.isRecord()) throw Error("The TexturePacker frame " + label + " has no \"frame\"");
  bool rotated = entry.get("rotated").truthy();
  double x = jsonNumber(frame, "x"), y = jsonNumber(frame, "y");
  double w = jsonNumber(frame, "w"), h = jsonNumber(frame, "h");
  Value sourceSize = entry.get("sourceSize");
  Value spriteSourceSize = entry.get("spriteSourceSize");
  // sourceSize is the picture's size before trimming and spriteSourceSize its place therein.
  // Without them the picture counts as untrimmed: its own size and an offset of 0.
  PointRef size = sourceSize.isRecord() ? FlxPoint::get(jsonNumber(sourceSize, "w"), jsonNumber(sourceSize, "h"))
                                        : FlxPoint::get(w, h);
  PointRef offsetPoint = spriteSourceSize.isRecord()
                             ? FlxPoint::get(jsonNumber(spriteSourceSize, "x"), jsonNumber(spriteSourceSize, "y"))
                             : FlxPoint::get(0, 0);
  // This format gives w and h upright, while the region is the area on the sheet. A turned picture
  // of 40 x 60 therefore covers a region 60 wide and 40 high, and its size above stays 40 x 60.
  RectRef region = rotated ? FlxRect::get(x, y, h, w) : FlxRect::get(x, y, w, h);
  frames->addAtlasFrame(region, size, offsetPoint, frameName,
                        rotated ? FlxFrameAngle::ANGLE_NEG_90 : FlxFrameAngle::ANGLE_0);
}

FlxAtlasFrames::AtlasRef FlxAtlasFrames::fromTexturePackerXml(const flixel::system::FlxGraphicSource& source,
                                                              const std::string& description) {
  return read(source, description, '<', &FlxAtlasFrames::readTexturePackerXml);
}

// Every element directly under the root is read as a frame, whatever its name. Attributes are
// optional: numbers that are missing read as 0, and a missing "n" gives a frame without a name.
void FlxAtlasFrames::readTexturePackerXml(FlxAtlasFrames& frames, const std::string& text) {
  auto doc = platform::rt::Xml::parse(text);
  pugi::xml_node root = doc->document_element();
  for (pugi::xml_node sprite : root.children()) {
    // Comments and text between the elements are nodes too and would otherwise become frames of
    // size 0.
    if (sprite.type() != pugi::node_element) continue;
    if (frames.full()) break;
    // Either offset is enough to mark the picture as trimmed; its size then comes from oW and oH
    // instead of the region.
    bool trimmed = sprite.attribute("oX") || sprite.attribute("oY");
    bool rotated = std::string_view(sprite.attribute("r").value()) == "y";
    std::optional<std::string> frameName;
    if (pugi::xml_attribute n = sprite.attribute("n")) frameName = n.value();
    // w and h go into the region as written, turned or not, unlike in the JSON form.
    RectRef region = FlxRect::get(optionalInt(sprite, "x"), optionalInt(sprite, "y"), optionalInt(sprite, "w"),
                                  optionalInt(sprite, "h"));
    PointRef size = trimmed ? FlxPoint::get(optionalInt(sprite, "oW"), optionalInt(sprite, "oH"))
                            : FlxPoint::get(region->width, region->height);
    PointRef offsetPoint =
        trimmed ? FlxPoint::get(optionalInt(sprite, "oX"), optionalInt(sprite, "oY")) : FlxPoint::get(0, 0);
    frames.addAtlasFrame(region, size, offsetPoint, frameName,
                         rotated ? FlxFrameAngle::ANGLE_NEG_90 : FlxFrameAngle::ANGLE_0);
  }
}

FlxAtlasFrames::AtlasRef FlxAtlasFrames::fromLibGdx(const flixel::system::FlxGraphicSource& source,
                                                    const std::string& description) {
  return read(source, description, '\0', &FlxAtlasFrames::readLibGdx);
}

// Reads the two numbers of a line such as "size: 32, 48", giving x 32 and y 48. The label may be
// missing. Without a comma both stay empty, and a part that is no number leaves just its own side
// empty, so a caller can tell it from a real 0.
FlxAtlasFrames::Dimensions FlxAtlasFrames::getDimensions(const std::string& line) {
  Dimensions result;
  size_t colon = line.find(':');
  size_t comma = line.find(',');
  if (comma == std::string::npos) return result;
  size_t firstStart = colon == std::string::npos ? 0 : colon + 1;
  if (firstStart <= comma) result.x = platform::rt::parseInt(trim(std::string_view(line).substr(firstStart, comma - firstStart)));
  result.y = platform::rt::parseInt(trim(std::string_view(line).substr(comma + 1)));
  return result;
}

// Reads a header followed by blocks of seven lines: name, rotate, xy, size, orig, offset and
// index. Lines are found by position, not by label, so their order matters.
void FlxAtlasFrames::readLibGdx(FlxAtlasFrames& frames, const std::string& text) {
  std::vector<std::string> lines;
  std::string_view all = trim(text);
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    // CR LF files: a name keeps no carriage return, or lookups by name fail.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines inside the text are kept and count as lines, since blocks are found by counting.
    lines.emplace_back(line);
    start = end + 1;
  }
  // The header is image name, size, format, filter and repeat, or the same without the size line.
  // In the short form "repeat:" stands in the fourth line, which tells the two apart.
  size_t header = lines.size() >= 4 && lines[3].find("repeat:") != std::string::npos ? 4 : 5;
  if (lines.size() <= header) return;
  // Whole blocks only: 19 lines with a header of 5 give two frames, and with 18 lines the
  // incomplete second block is dropped.
  size_t count = (lines.size() - header) / 7;
  for (size_t i = 0; i < count && !frames.full(); ++i) {
    // Points into `lines`, which must not change while the blocks are read.
    const std::string* block = &lines[header + 7 * i];
    std::string frameName = block[0];
    bool rotated = block[1].find("true") != std::string::npos;
    Dimensions xy = getDimensions(block[2]);
    Dimensions size = getDimensions(block[3]);
    Dimensions orig = getDimensions(block[4]);
    Dimensions off = getDimensions(block[5]);
    double w = size.x.value_or(0), h = size.y.value_or(0);
    double sourceW = orig.x.value_or(0), sourceH = orig.y.value_or(0);
    // libGDX counts the offset from the bottom of the upright picture.
    double uprightH = rotated ? w : h;
    RectRef region = FlxRect::get(xy.x.value_or(0), xy.y.value_or(0), w, h);
    PointRef sourceSize = FlxPoint::get(sourceW, sourceH);
    // Turns the offset from the bottom into one from the top. A turned picture with size 48, 32,
    // orig 32, 50 and offset 0, 1 is 48 high when upright, so its top offset is 50 - 1 - 48 = 1.
    PointRef offsetPoint = FlxPoint::get(off.x.value_or(0), sourceH - off.y.value_or(0) - uprightH);
    const std::string& indexLine = block[6];
    size_t colon = indexLine.find(':');
    std::string_view indexText;
    if (colon != std::string::npos) {
      indexText = std::string_view(indexLine).substr(colon + 1);
      indexText = indexText.substr(0, indexText.find(':'));
    }
    // The index becomes part of the name, so that pictures sharing a name stay apart: "walk" with
    // index 3 becomes "walk_3", with -1 it stays "walk", and with an unreadable index it becomes
    // "walk_null".
    std::optional<int32_t> index = platform::rt::parseInt(trim(indexText));
    if (!index) frameName += "_null";
    else if (*index != -1) frameName += "_" + std::to_string(*index);
    frames.addAtlasFrame(region, sourceSize, offsetPoint, frameName,
                         rotated ? FlxFrameAngle::ANGLE_NEG_90 : FlxFrameAngle::ANGLE_0);
  }
}

// Borders add up: a collection with border 1, 1 given another 2, 2 leads to the one with border 3,
// 3. That one is reused if the graphic already has it; otherwise it is built from this
// collection's frames, and this collection stays as it is.
Ref<FlxFramesCollection> FlxAtlasFrames::addBorder(const PointRef& extra) {
  FlxGraphic* graphic = parent.get();
  PointRef combined = FlxPoint::get(border->x + extra->x, border->y + extra->y);
  if (AtlasRef found = findFrame(GraphicRef(graphic), combined)) {
    // The collection found has a border point of its own, so this one goes back to the pool. On
    // the other path the new collection takes it over and it must not be given back.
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
  c.staticMethod("fromTexturePackerJson", &FlxAtlasFrames::fromTexturePackerJson);
  c.staticMethod("texturePackerHelper", &FlxAtlasFrames::texturePackerHelper);
  c.staticMethod("fromTexturePackerXml", &FlxAtlasFrames::fromTexturePackerXml);
  c.staticMethod("fromLibGdx", &FlxAtlasFrames::fromLibGdx);
  // Wrapped by hand to hand the result out as a record with x and y, in which a number that could
  // not be read is null rather than 0.
  c.staticMethod("getDimensions", +[](std::string line) {
    FlxAtlasFrames::Dimensions d = FlxAtlasFrames::getDimensions(line);
    auto result = platform::rt::Record::of({{"x", d.x ? Value(*d.x) : Value()}, {"y", d.y ? Value(*d.y) : Value()}});
    return Value(result);
  });
  c.method("addBorder", &FlxAtlasFrames::addBorder);
}
