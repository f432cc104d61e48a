/*
 * Text handling here rests on trim, which the line splitters and the difficulty parser apply to
 * each piece. The difficulty lookups join two pieces of shared state, the difficulties list and
 * PlayState::storyDifficulty, and check the index against the list before reading it. The
 * remaining routines work alone: clamping, counting pixels, and passing sounds and addresses on to
 * Paths, FlxG and the platform. The reflection block at the end publishes most of the statics by
 * name.
 */
#include "CoolUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/app/URLRequest.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

using platform::rt::make;

std::vector<std::string> CoolUtil::defaultDifficulties = {"Easy", "Normal", "Hard"};
std::string CoolUtil::defaultDifficulty = "Normal";
// Starts empty, and until it is filled every index counts as outside the list, so both difficulty
// lookups return "".
std::vector<std::string> CoolUtil::difficulties;

namespace {

// Compares plain byte values, so the bytes of a multi-byte UTF-8 character never count as blank.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The whole text is trimmed first, so blank lines at either end vanish while inner ones stay as
// "": "\n a \n\n b\n" gives "a", "", "b". Blank text gives one empty string, not an empty list. A
// CR before a line feed goes with the trim.
std::vector<std::string> trimmedLines(std::string_view text) {
  std::string whole = CoolUtil::trim(text);
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = whole.find('\n', start);
    lines.push_back(CoolUtil::trim(std::string_view(whole).substr(start, end == std::string::npos ? end : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Only the address is lowered for the comparison, so the schemes passed in must be lower case
// already.
bool startsWithWebScheme(const std::string& site) {
  auto lowerStarts = [&](std::string_view scheme) {
    if (site.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      char c = site[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  return lowerStarts("http://") || lowerStarts("https://");
}

}  // namespace

// The second loop stops at first, so an all-blank text ends with both equal and gives "". The
// result is a copy and does not depend on the viewed text staying alive.
std::string CoolUtil::trim(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string CoolUtil::getDifficultyFilePath(std::optional<int32_t> num) {
  int32_t index = num.value_or(PlayState::storyDifficulty);
  if (index < 0 || index >= static_cast<int32_t>(difficulties.size())) {
    RT_TRACE("Difficulty " + std::to_string(index) + " is not in the difficulty list: no chart suffix");
    return "";
  }
  const std::string& name = difficulties[static_cast<size_t>(index)];
  // With "Normal" as the default, "Hard" becomes "-Hard" and then "-hard", while "normal" does not
  // match and becomes "-normal".
  std::string suffix = name == defaultDifficulty ? "" : "-" + name;
  return Paths::formatToSongPath(suffix);
}

std::vector<std::string> CoolUtil::difficultiesFromText(const std::optional<std::string>& text) {
  if (!text) return {};
  std::string whole = trim(*text);
  std::vector<std::string> pieces;
  size_t start = 0;
  // "Easy, ,Hard" gives "Easy" and "Hard", but ",Hard" gives an empty list. After a trailing comma
  // start equals the length, where substr still yields an empty piece, which is dropped.
  while (!whole.empty()) {
    size_t cut = whole.find(',', start);
    std::string piece = trim(std::string_view(whole).substr(start, cut == std::string::npos ? cut : cut - start));
    // A list that starts with nothing is no list; later gaps are dropped.
    if (pieces.empty() && start == 0 && piece.empty()) return {};
    if (!piece.empty()) pieces.push_back(std::move(piece));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  return pieces;
}

std::string CoolUtil::difficultyString() {
  int32_t index = PlayState::storyDifficulty;
  if (index < 0 || index >= static_cast<int32_t>(difficulties.size())) return "";
  // Works on a copy, so the shared list keeps its spelling. Only a to z are raised.
  std::string name = difficulties[static_cast<size_t>(index)];
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
  std::optional<std::string> text = Paths::readDisk(path);
  // A file that cannot be read gives no lines at all, whereas a blank one gives a single empty
  // line.
  if (!text) return {};
  return trimmedLines(*text);
}

std::vector<std::string> CoolUtil::listFromString(const std::string& text) { return trimmedLines(text); }

// The upper end comes first and is not included: (5, 2) gives 2, 3, 4. A min at or above max gives
// an empty list.
std::vector<int32_t> CoolUtil::numberArray(int32_t max, int32_t min) {
  std::vector<int32_t> numbers;
  for (int32_t i = min; i < max; ++i) numbers.push_back(i);
  return numbers;
}

double CoolUtil::boundTo(double value, double min, double max) {
  // Checked first because std::min and std::max would let a NaN through or drop it depending on
  // the argument order.
  if (std::isnan(value) || std::isnan(min) || std::isnan(max)) return std::numeric_limits<double>::quiet_NaN();
  // When the limits are crossed, min wins: value 5 with min 10 and max 3 gives 10.
  return std::max(min, std::min(max, value));
}

int32_t CoolUtil::dominantColor(flixel::FlxSprite* sprite) {
  constexpr uint32_t OPAQUE_BLACK = 0xFF000000u;
  if (!sprite) return static_cast<int32_t>(OPAQUE_BLACK);
  auto pixels = sprite->get_pixels();
  std::unordered_map<uint32_t, int32_t> counts;
  if (pixels) {
    // The smaller of frame and bitmap size keeps the reads inside the bitmap. Pixels that are
    // exactly 0 are skipped below.
    int32_t width = std::min(sprite->frameWidth, pixels->get_width());
    int32_t height = std::min(sprite->frameHeight, pixels->get_height());
    for (int32_t x = 0; x < width; ++x)
      for (int32_t y = 0; y < height; ++y)
        if (uint32_t color = pixels->getPixel32(x, y); color != 0) ++counts[color];
  }
  // Resets black's count after the counting, so 500 black, 30 red and 20 blue pixels give red. It
  // also puts black in the map when there were no pixels. Among equal counts the last one visited
  // wins, and the map's order is unspecified.
  counts[OPAQUE_BLACK] = 0;
  uint32_t best = OPAQUE_BLACK;
  int32_t bestCount = 0;
  for (auto& [color, count] : counts) {
    if (count >= bestCount && !(color == OPAQUE_BLACK && bestCount > 0)) {
      bestCount = count;
      best = color;
    }
  }
  return static_cast<int32_t>(best);
}

std::string CoolUtil::textOf(const platform::rt::Value& v) {
  if (v.isNull()) return "";
  return v.isString() ? v.asString() : v.toString();
}

void CoolUtil::playMenuSound(const char* name, double volume) {
  using flixel::FlxG;
  if (FlxG::sound) FlxG::sound->play(platform::rt::Value(Paths::sound(name)), volume);
}

void CoolUtil::precacheSound(const std::string& sound, const std::optional<std::string>& library) {
  // Called for its loading effect alone; the returned sound is dropped.
  Paths::sound(sound, library);
}

void CoolUtil::browserLoad(const std::string& site) {
  std::string url = startsWithWebScheme(site) ? site : "http://" + site;
  // The platform traces an address it refuses or a browser that does not start.
  platform::app::Lib::getURL(make<platform::app::URLRequest>(url), "_blank");
}

// The values in braces are defaults for trailing arguments, such as 0 for the min of numberArray,
// and must stay in step with the header.
RT_REFLECT(CoolUtil, "CoolUtil") {
  using platform::rt::Value;
  c.staticField("defaultDifficulties", &CoolUtil::defaultDifficulties);
  c.staticField("defaultDifficulty", &CoolUtil::defaultDifficulty);
  c.staticField("difficulties", &CoolUtil::difficulties);
  c.staticMethod("getDifficultyFilePath", &CoolUtil::getDifficultyFilePath, {Value()});
  c.staticMethod("difficultiesFromText", &CoolUtil::difficultiesFromText);
  c.staticMethod("difficultyString", &CoolUtil::difficultyString);
  c.staticMethod("coolTextFile", &CoolUtil::coolTextFile);
  c.staticMethod("listFromString", &CoolUtil::listFromString);
  c.staticMethod("numberArray", &CoolUtil::numberArray, {0});
  c.staticMethod("boundTo", &CoolUtil::boundTo);
  c.staticMethod("dominantColor", &CoolUtil::dominantColor);
  c.staticMethod("precacheSound", &CoolUtil::precacheSound, {Value()});
  c.staticMethod("browserLoad", &CoolUtil::browserLoad);
}
