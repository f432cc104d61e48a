#pragma once
// The pictures a song's set-up loads, known before it loads them: the
// built-in stage's props, the three singers with their icons, the bars,
// the receptors and notes, the splashes and the pop-ups. Song play has
// their files decoded on worker threads from the start of its set-up
// (decodeAhead), builds everything in its own order on the main thread
// from what the workers decoded. The first frame puts them on the graphics
// card, each decoded copy going as soon as its texture exists. (Putting
// every picture in use there at the end of set-up instead kept song play
// about 20 MB higher on a software GL driver, for no shorter way in.)
//
// The list is a forecast, never a rule: a picture it misses is decoded
// when it is loaded, as always, and one it names in vain is dropped with
// the prefetch.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/PngPrefetch.h"
#include "platform/runtime/Value.h"

class SongPictures {
 public:
  SongPictures() = delete;

  // Off: set-up decodes each picture as it loads it, on the main thread,
  // as a measure of what this saves.
  static inline bool ahead = true;

  // The image keys of a song's set-up, in the order it loads them, for the
  // chart `song` on `stage`; a key may repeat.
  static std::vector<std::string> keysFor(const platform::rt::Value& song, const std::string& stage, bool pixelStage,
                                          bool lowQuality);
  // The props of a built-in stage; none for any other name.
  static std::vector<std::string> builtInStage(const std::string& stage, bool lowQuality);
  // The keys' files not loaded yet, decoding on workers until the result
  // is destroyed (null while `ahead` is off).
  static std::unique_ptr<platform::display::PngPrefetch> decodeAhead(const std::vector<std::string>& keys);
};
