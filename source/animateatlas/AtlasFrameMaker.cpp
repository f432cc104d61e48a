/*
 * Finds the three files of an export, builds a SpriteAnimationLibrary from them and steps its main
 * clip through each wanted label, drawing every frame into its own bitmap. construct drives the
 * whole run: it refuses unsafe keys and split exports, loads and parses, then bakes label by label
 * against one shared pixel budget. Only when baking has ended do the frames enter the collection,
 * and the atlas image is emptied last because the clip draws from it until then. Runtime errors
 * thrown while building or baking end in a trace line and a null result.
 */
#include "animateatlas/AtlasFrameMaker.h"

#include <algorithm>
#include <cmath>

#include "Paths.h"
#include "PlayState.h"
#include "animateatlas/SpriteAnimationLibrary.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

namespace animateatlas {

using displayobject::SpriteAnimationLibrary;
using displayobject::SpriteMovieClip;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::graphics::frames::FlxFramesCollection;
using platform::assets::Assets;
using platform::assets::AssetType;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

const char* const SPLIT_EXPORT_MESSAGE = "Only Spritemaps made with Adobe Animate 2018 are supported";

// A file of the export in the current mod, in "mods/" or in the assets.
bool inMods(const std::string& file) {
  if (Paths::existsOnDisk("mods/" + file)) return true;
  return !Paths::currentModDirectory.empty() &&
         Paths::existsOnDisk("mods/" + Paths::currentModDirectory + "/" + file);
}

// The presence of "spritemap1.json" alone decides; the file is never opened. Mods are searched as
// well as the assets, so a split export in either place refuses the key.
bool isSplitExport(const std::string& key) {
  std::string file = "images/" + key + "/spritemap1.json";
  return inMods(file) || Assets::exists(Paths::getPath(file, "TEXT"), AssetType::TEXT);
}

// The text of a file of the export: the mod folders first, then the assets.
std::optional<std::string> readExportText(const std::string& file) {
  // The first hit wins, so a mod's copy hides the one in the assets. The asset path is tried on
  // disk before the asset system is asked, and no value comes back when all three fail.
  std::string mod = Paths::modFolders(file);
  if (Paths::existsOnDisk(mod)) return Paths::readDisk(mod);
  std::string asset = Paths::getPath(file, "TEXT");
  if (Paths::existsOnDisk(asset)) return Paths::readDisk(asset);
  if (Assets::exists(asset, AssetType::TEXT)) return Assets::getText(asset);
  return std::nullopt;
}

// The parsed file, or null with a trace line naming it.
Value readExportJson(const std::string& file) {
  std::optional<std::string> text = readExportText(file);
  if (!text) {
    RT_TRACE("Texture atlas: \"" + file + "\" is missing");
    return Value();
  }
  try {
    // A file holding just the JSON text null parses without an error but gives the same null as a
    // missing file, and construct then stops without a trace line.
    return platform::rt::Json::parse(*text);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Texture atlas: \"" + file + "\" is not valid JSON: " + e.get_message());
    return Value();
  }
}

// A bitmap of its own (never a cached one: it is emptied after baking), or
// null with a trace line.
Ref<BitmapData> readImage(const std::string& key) {
  std::string file = "images/" + key + "/spritemap.png";
  Ref<BitmapData> image;
  // Only the disk read can throw here, and it is caught on the spot so that the trace names the
  // image. Either branch may still leave the image null, which the check after them reports.
  if (inMods(file)) {
    try {
      image = BitmapData::fromFile(Paths::modFolders(file));
    } catch (const platform::rt::Error& e) {
      RT_TRACE("Texture atlas: \"" + file + "\" cannot be read: " + e.get_message());
      return nullptr;
    }
  } else {
    image = Assets::getBitmapData(Paths::getPath(file, "IMAGE"), false);
  }
  if (!image) RT_TRACE("Texture atlas: \"" + file + "\" is missing or not a PNG image");
  return image;
}

std::string labelListText(const std::vector<std::string>& labels) {
  auto list = make<platform::rt::Array>();
  for (const std::string& label : labels) list->push(Value(label));
  return Value(list).toString();
}

// A whole number of pixels from 1 to `limit`, or 0 for no extent.
int32_t frameSide(double extent, int32_t limit) {
  // Written as a negated test so that NaN also gives 0. The limit is applied while the value is
  // still a double, so a huge extent cannot overflow the cast: 100.7 gives 100, 0.5 gives 0, and
  // 1e12 gives the limit.
  if (!(extent >= 1)) return 0;
  return static_cast<int32_t>(std::min(std::floor(extent), static_cast<double>(limit)));
}

}  // namespace

// A texture size of 0 or less counts as unknown and selects the default. A known size is still
// held to what a BitmapData may measure.
int32_t AtlasFrameMaker::maxFrameSize() {
  int32_t gl = flixel::system::FlxAssets::maxTextureSize();
  return gl > 0 ? std::min(gl, BitmapData::MAX_SIZE) : DEFAULT_MAX_SIZE;
}

AtlasFrameMaker::CollectionRef AtlasFrameMaker::construct(const std::string& key,
                                                          const std::optional<std::vector<std::string>>& labels) {
  // Checked before any path is built from the key, so a refused key never reaches the file system.
  if (!Paths::isSafeKey("images/" + key)) return nullptr;
  if (isSplitExport(key)) {
    if (auto playState = PlayState::get_instance()) playState->addTextToDebug(SPLIT_EXPORT_MESSAGE);
    RT_TRACE(SPLIT_EXPORT_MESSAGE);
    return nullptr;
  }
  const std::string folder = "images/" + key + "/";
  Value animation = readExportJson(folder + "Animation.json");
  if (animation.isNull()) return nullptr;
  Value atlas = readExportJson(folder + "spritemap.json");
  if (atlas.isNull()) return nullptr;
  Ref<BitmapData> image = readImage(key);
  if (!image) return nullptr;

  try {
    // The library throws when a required member is absent; the catch below turns that into a null
    // result, so callers need no handler for a malformed export.
    auto library = make<SpriteAnimationLibrary>(animation, atlas, image);
    Ref<SpriteMovieClip> clip = library->createAnimation();
    std::vector<std::string> bake;
    if (labels) {
      bake = *labels;
      RT_VERBOSE("Creating :" + labelListText(bake));
    } else {
      bake = clip->getFrameLabels();
    }

    auto collection = make<FlxFramesCollection>(FlxGraphic::fromBitmapData(image).get(), FlxFrameCollectionType::IMAGE);
    std::vector<FrameRef> frames;
    // One budget serves all labels together. It is 67108864 pixels, and as each frame costs at
    // least 16384, one export yields at most 4096 frames.
    int64_t pixelsLeft = MAX_BAKED_PIXELS;
    for (const std::string& label : bake) {
      std::vector<FrameRef> baked = bakeLabel(clip, label, pixelsLeft);
      // Frames baked before the budget ran out are kept, so an oversized export gives a shortened
      // collection, not none.
      frames.insert(frames.end(), baked.begin(), baked.end());
      if (pixelsLeft <= 0) {
        RT_TRACE("Texture atlas \"" + folder + "\" is cut: its frames pass " + std::to_string(MAX_BAKED_PIXELS) +
                 " pixels");
        break;
      }
    }
    for (const FrameRef& frame : frames) {
      // Taken before the push because both outcomes need it: a kept frame's graphic is held by the
      // collection, a rejected one's is removed from the bitmap cache.
      Ref<FlxGraphic> graphic(frame->get_parent());
      if (collection->pushFrame(frame) == frame) {
        collection->holdGraphic(graphic);
      } else if (flixel::FlxG::bitmap && graphic) {
        // A name baked twice: the first one stays, the copy's pixels go.
        flixel::FlxG::bitmap->remove(graphic);
      }
    }
    // Must come after the last draw. The baked frames have pixels of their own and do not need the
    // atlas image any more.
    image->dispose();
    return collection;
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Texture atlas \"" + folder + "\" cannot be baked: " + e.get_message());
    return nullptr;
  }
}

// Each call starts with a full budget, and the graphics of the returned frames are not held by any
// collection here; that step belongs to construct.
std::vector<AtlasFrameMaker::FrameRef> AtlasFrameMaker::getFramesArray(const Ref<SpriteMovieClip>& clip,
                                                                       const std::string& label) {
  int64_t pixelsLeft = MAX_BAKED_PIXELS;
  return bakeLabel(clip, label, pixelsLeft);
}

// Works in two passes: first it draws every frame of the label, then it wraps the bitmaps into
// named frames, since each of them needs the size of the first. The clip is left on the last frame
// visited.
std::vector<AtlasFrameMaker::FrameRef> AtlasFrameMaker::bakeLabel(const Ref<SpriteMovieClip>& clip,
                                                                  const std::string& label, int64_t& pixelsLeft) {
  std::vector<FrameRef> frames;
  if (!clip || !clip->symbol) return frames;
  clip->set_currentLabel(label);
  const int32_t limit = maxFrameSize();
  std::vector<Ref<BitmapData>> bitmaps;
  // A label placed before the first frame (a negative index in the file)
  // starts at the first: counting up from there would take billions of steps.
  for (int32_t i = std::max(clip->getFrame(label), 0); i < clip->get_numFrames(); ++i) {
    clip->set_currentFrame(i);
    // A label covers the run of frames up to the next label, so the first frame reporting another
    // one ends it.
    if (clip->get_currentLabel() != label) break;
    auto bounds = clip->getBounds(clip.get());
    // x + width is the right edge measured from the origin. Bounds with x = -20 and width 100 give
    // a bitmap 80 wide; the 20 pixels left of the origin are not drawn.
    int32_t width = frameSide(bounds->x + bounds->width, limit);
    int32_t height = frameSide(bounds->y + bounds->height, limit);
    // Nothing right of and below the origin: no frame for it.
    if (width <= 0 || height <= 0) continue;
    // The product is taken in 64 bits, as two large sides could pass the int32_t range. A 100x100
    // frame costs 16384, not 10000, while a 300x200 one costs its real 60000.
    int64_t cost = std::max(int64_t{width} * height, MIN_FRAME_PIXELS);
    if (cost > pixelsLeft) {
      // Zeroing the rest tells construct to stop, even if a smaller frame of a later label would
      // still have fitted.
      pixelsLeft = 0;
      break;
    }
    pixelsLeft -= cost;
    auto bitmap = make<BitmapData>(width, height, true, 0);
    bitmap->draw(clip.get(), nullptr, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
    bitmaps.push_back(bitmap);
  }
  if (bitmaps.empty()) return frames;

  // All frames report the first bitmap's size as their source size, whatever their own size, so
  // the label keeps one common extent.
  const double sourceWidth = bitmaps.front()->get_width(), sourceHeight = bitmaps.front()->get_height();
  for (size_t j = 0; j < bitmaps.size(); ++j) {
    const Ref<BitmapData>& bitmap = bitmaps[j];
    Ref<FlxGraphic> graphic = FlxGraphic::fromBitmapData(bitmap);
    if (!graphic) continue;
    auto frame = make<FlxFrame>(graphic.get());
    // The number counts drawn bitmaps, not clip frames: if the second of three frames has no
    // extent, the others become idle0 and idle1 without a gap.
    frame->name = label + std::to_string(j);
    frame->sourceSize->set(sourceWidth, sourceHeight);
    frame->set_frame(flixel::math::FlxRect::get(0, 0, bitmap->get_width(), bitmap->get_height()));
    frames.push_back(frame);
  }
  return frames;
}

}  // namespace animateatlas

RT_REFLECT(animateatlas::AtlasFrameMaker, "animateatlas.AtlasFrameMaker") {
  c.staticMethod("construct", &AtlasFrameMaker::construct, {platform::rt::Value()});
  c.staticMethod("getFramesArray", &AtlasFrameMaker::getFramesArray);
}
