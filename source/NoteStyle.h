#pragma once
// How the notes, receptors and splashes of one field look and sit: the
// chart's skins, the stage's pixel look, the scroll direction and the
// player's settings they need. Song play builds one style per song and gives
// it to every note it makes, so that a note reads nothing global while it is
// built or drawn. An object made without a style (by a script, say) takes
// `current()` once, when it is made.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

class NoteStyle : public platform::rt::Object {
  RT_DECLARE_CLASS(NoteStyle, platform::rt::Object)
 public:
  // Both out of line: the atlases a style keeps are of a type this header
  // only names, so a file that makes or drops a style needs no frames header.
  NoteStyle();
  ~NoteStyle() override;

  // The skins of `chart` (a chart record; anything else has none) on a stage
  // that is pixel or not, with the player's settings as they are now.
  static platform::rt::Ref<NoteStyle> ofChart(const platform::rt::Value& chart, bool pixelStage, double pixelZoom);
  // Whether ofChart would give this style now (its skins, stage and
  // settings; the placing fields are the caller's to compare). Reads and
  // allocates no more than a look-up of the two skins.
  bool isOfChart(const platform::rt::Value& chart, bool pixelStage, double pixelZoom) const;

  // The style of the song being played, or of the chart being edited: what
  // the installed source says, else the plain style of no chart.
  static platform::rt::Ref<NoteStyle> current();
  using Source = platform::rt::Ref<NoteStyle> (*)();
  // Song play installs its source at start-up; null puts the fallback back.
  static void set_currentSource(Source source);

  // The chart's "arrowSkin" when not empty (notes).
  std::string noteSkin = "NOTE_assets";
  // The chart's "arrowSkin" when longer than one character (receptors).
  std::string receptorSkin = "NOTE_assets";
  // The chart's "splashSkin" when not empty (splashes shown without a texture).
  std::string splashSkin = "noteSplashes";
  // The chart's "splashSkin" as written, none when absent: each note's own.
  std::optional<std::string> chartSplashSkin;
  bool pixelStage = false;
  double pixelZoom = 6;
  // Where the first lane's receptor row starts on x.
  double laneStartX = 42;
  // The scroll speed a hold piece is stretched by.
  double scrollSpeed = 1;
  // The chart editor's grid cell, the size of a note made in the editor.
  int32_t editorCellSize = 40;

  // The player's settings.
  bool downScroll = false;
  double noteOffset = 0;
  bool antialiasing = true;
  bool keSustains = false;
  // Per lane: hue (degrees), saturation and brightness (percent).
  std::vector<std::vector<int32_t>> laneColors;

  // The colour shift of `lane` (mod 4) as hue / 360, saturation / 100 and
  // brightness / 100; false when the settings give that lane none.
  bool laneShift(int32_t lane, double& hue, double& saturation, double& brightness) const;

  // The atlas of a note skin (`Paths::getSparrowAtlas`), read once per
  // style: every note of a song wears the same few skins, and looking their
  // files up again for each of thousands of notes was most of a set-up. A
  // skin whose picture Paths no longer holds is read again.
  platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> noteAtlas(const std::string& path);

 private:
  std::unordered_map<std::string, platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames>> _noteAtlases;
};
