/*
 * Forecasts the image keys a song's set-up will load and starts decoding their files. keysFor
 * builds the list from the chart record, the stage name and the pixel flag; decodeAhead turns such
 * a list into files and hands the caller a prefetch to own. The two share only the key list, so a
 * caller may add to it in between.
 */
#include "SongPictures.h"

#include <string_view>

#include "Character.h"
#include "ModsList.h"
#include "NoteSplash.h"
#include "Paths.h"
#include "PlayState.h"
#include "StrumNote.h"
#include "stages/StageProps.h"

namespace {

// A chart that is no record, a missing key and a value that is not text all give "", so callers
// need to test only for empty.
std::string chartText(const platform::rt::Value& record, std::string_view key) {
  platform::rt::Value v = record.isRecord() ? record.get(key) : platform::rt::Value();
  return v.isString() ? v.asString() : "";
}

// The name a singer field loads: anything but a plain name loads the default.
std::string singerName(const std::string& name) {
  return ModsList::isPlainFolderName(name) ? name : Character::DEFAULT_CHARACTER;
}

}  // namespace

std::vector<std::string> SongPictures::builtInStage(const std::string& stage, bool low) {
  return StageProps::picturesOf(stage, low);
}

std::vector<std::string> SongPictures::keysFor(const platform::rt::Value& song, const std::string& stage, bool pixel,
                                               bool low) {
  std::vector<std::string> keys = builtInStage(stage, low);
  std::string girlfriend = chartText(song, "gfVersion");
  if (girlfriend.empty()) girlfriend = PlayState::girlfriendOfStage(stage);
  for (const std::string& name : {girlfriend, chartText(song, "player2"), chartText(song, "player1")})
    for (std::string& key : Character::pictureKeysOf(singerName(name))) keys.push_back(std::move(key));
  keys.insert(keys.end(), {"timeBar", "healthBar"});
  const std::string arrows = StrumNote::chartSkin();
  if (pixel) {
    // The pixel look has a second sheet for its notes: a skin "X" gives "pixelUI/X" and
    // "pixelUI/XENDS". The splash key below takes no prefix in either look.
    keys.insert(keys.end(), {"pixelUI/" + arrows, "pixelUI/" + arrows + "ENDS"});
  } else {
    keys.push_back(arrows);
  }
  keys.push_back(NoteSplash::chartSkin());
  // For a pixel stage "sick" becomes "pixelUI/sick-pixel" and the digit 7 "pixelUI/num7-pixel";
  // otherwise they stay "sick" and "num7".
  const std::string prefix = pixel ? "pixelUI/" : "", suffix = pixel ? "-pixel" : "";
  for (const char* name : {"sick", "good", "bad", "shit"}) keys.push_back(prefix + name + suffix);
  for (int d = 0; d < 10; ++d) keys.push_back(prefix + "num" + std::to_string(d) + suffix);
  return keys;
}

std::unique_ptr<platform::display::PngPrefetch> SongPictures::decodeAhead(const std::vector<std::string>& keys) {
  if (!ahead) return nullptr;
  return std::make_unique<platform::display::PngPrefetch>(Paths::imageFilesToLoad(keys),
                                                          platform::display::PngPrefetch::defaultWorkers());
}
