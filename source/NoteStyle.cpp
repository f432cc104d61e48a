/*
 * Gathers a chart's skins, the stage look and the player's settings into one snapshot, and tells
 * whether a snapshot still matches them. ofChart() fills a style and isOfChart() compares the same
 * inputs by the same rules, so a setting added to one belongs in the other too. current() asks the
 * one installed source function, or builds a chartless style on each call when there is none. Each
 * style also keeps the note atlases it has read and checks them against Paths before handing them
 * out again.
 */
#include "NoteStyle.h"

#include "ClientPrefs.h"
#include "Paths.h"
#include "Song.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Has to equal the initial noteSkin and receptorSkin of the class: ofChart leaves those in place
// where isOfChart compares with this.
const std::string NOTE_SKIN = "NOTE_assets";

// Handed out by reference, so set_currentSource can assign through it.
NoteStyle::Source& installedSource() {
  static NoteStyle::Source source = nullptr;
  return source;
}

}  // namespace

NoteStyle::NoteStyle() = default;
NoteStyle::~NoteStyle() = default;

Ref<NoteStyle> NoteStyle::ofChart(const Value& chart, bool pixelStage, double pixelZoom) {
  auto style = make<NoteStyle>();
  const std::optional<std::string> arrows = Song::textOf(chart, "arrowSkin");
  if (arrows && !arrows->empty()) style->noteSkin = *arrows;
  // A one-character "arrowSkin" such as "x" changes the notes but leaves the receptors on the
  // default.
  if (arrows && arrows->size() > 1) style->receptorSkin = *arrows;
  style->chartSplashSkin = Song::textOf(chart, "splashSkin");
  if (style->chartSplashSkin && !style->chartSplashSkin->empty()) style->splashSkin = *style->chartSplashSkin;
  style->pixelStage = pixelStage;
  style->pixelZoom = pixelZoom;
  style->downScroll = ClientPrefs::downScroll;
  style->noteOffset = ClientPrefs::noteOffset;
  style->antialiasing = ClientPrefs::globalAntialiasing;
  style->keSustains = ClientPrefs::keSustains;
  style->laneColors = ClientPrefs::arrowHSV;
  return style;
}

bool NoteStyle::isOfChart(const Value& chart, bool pixel, double zoom) const {
  // The plain fields go first, so a changed setting answers without looking the skins up. The
  // doubles were copied, not computed, so an exact comparison holds.
  if (pixelStage != pixel || pixelZoom != zoom || downScroll != ClientPrefs::downScroll ||
      noteOffset != ClientPrefs::noteOffset || antialiasing != ClientPrefs::globalAntialiasing ||
      keSustains != ClientPrefs::keSustains || laneColors != ClientPrefs::arrowHSV)
    return false;
  const std::optional<std::string> arrows = Song::textOf(chart, "arrowSkin");
  // Both arms are const strings that outlive the comparison, so the reference binds without a
  // copy.
  const std::string& wantedNoteSkin = arrows && !arrows->empty() ? *arrows : NOTE_SKIN;
  const std::string& wantedReceptorSkin = arrows && arrows->size() > 1 ? *arrows : NOTE_SKIN;
  // splashSkin needs no test of its own, as ofChart derives it from chartSplashSkin.
  return noteSkin == wantedNoteSkin && receptorSkin == wantedReceptorSkin &&
         chartSplashSkin == Song::textOf(chart, "splashSkin");
}

Ref<NoteStyle> NoteStyle::current() {
  if (Source source = installedSource()) return source();
  return ofChart(Value(), false, 6);
}

void NoteStyle::set_currentSource(Source source) { installedSource() = source; }

bool NoteStyle::laneShift(int32_t lane, double& hue, double& saturation, double& brightness) const {
  // In C++ the remainder keeps the sign, so 4 is added before the second one: lane -1 gives 3 and
  // lane 5 gives 1.
  const size_t index = static_cast<size_t>(((lane % 4) + 4) % 4);
  // On false the three outputs are left as the caller set them.
  if (index >= laneColors.size() || laneColors[index].size() < 3) return false;
  hue = laneColors[index][0] / 360.0;
  saturation = laneColors[index][1] / 100.0;
  brightness = laneColors[index][2] / 100.0;
  return true;
}

platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> NoteStyle::noteAtlas(const std::string& path) {
  auto known = _noteAtlases.find(path);
  if (known != _noteAtlases.end()) {
    // Still the picture Paths holds under that key: what its own second
    // load would hand back, tracked for this screen as that load would be.
    const flixel::graphics::FlxGraphic* picture = known->second->get_parent();
    auto tracked = Paths::currentTrackedAssets.find(path);
    if (picture && picture->get_bitmap() && !picture->key.empty() && tracked != Paths::currentTrackedAssets.end() &&
        tracked->second.get() == picture) {
      // Without this entry clearUnusedMemory could free the picture once no sprite uses it.
      Paths::localTrackedAssets.push_back(path);
      return known->second;
    }
  }
  platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> atlas = Paths::getSparrowAtlas(path);
  // Assigning replaces a stale entry; emplace would keep the old atlas.
  if (atlas) _noteAtlases[path] = atlas;
  return atlas;
}

RT_REFLECT(NoteStyle, "NoteStyle") {
  using T = NoteStyle;
  c.field("noteSkin", &T::noteSkin);
  c.field("receptorSkin", &T::receptorSkin);
  c.field("splashSkin", &T::splashSkin);
  c.field("chartSplashSkin", &T::chartSplashSkin);
  c.field("pixelStage", &T::pixelStage);
  c.field("pixelZoom", &T::pixelZoom);
  c.field("laneStartX", &T::laneStartX);
  c.field("scrollSpeed", &T::scrollSpeed);
  c.field("editorCellSize", &T::editorCellSize);
  c.field("downScroll", &T::downScroll);
  c.field("noteOffset", &T::noteOffset);
  c.field("antialiasing", &T::antialiasing);
  c.field("keSustains", &T::keSustains);
}
