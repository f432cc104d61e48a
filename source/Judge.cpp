/*
 * Turns the distance between a press and its note into a judgement, and judgements and counts into
 * the figures a song shows. A hit enters through judge, which tells the observer the signed offset
 * and then passes the absolute one to grade, where the settings pick the grading rule. The
 * observer is shared by all Judge objects; the score arithmetic works from its arguments alone.
 */
#include "Judge.h"

#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "platform/runtime/Reflection.h"

const char* Judge::nameOf(Judgement judgement) {
  switch (judgement) {
    case Judgement::Sick:
      return "sick";
    case Judgement::Good:
      return "good";
    case Judgement::Bad:
      return "bad";
    case Judgement::Shit:
      break;
  }
  return "shit";
}

Judge::Judgement Judge::fromName(const std::string& name) {
  if (name == "sick") return Judgement::Sick;
  if (name == "good") return Judgement::Good;
  if (name == "bad") return Judgement::Bad;
  return Judgement::Shit;
}

double Judge::timingOf(const Note& note, double timeMs) {
  return std::abs(note.strumTime - timeMs + ClientPrefs::ratingOffset);
}

namespace {
// A function-local static is built on first use, so an observer can be set even while other
// statics are still being initialised.
Judge::Observer& observer() {
  static Judge::Observer seen;
  return seen;
}
}  // namespace

Judge::Observer Judge::setObserver(Observer next) {
  Observer previous = std::move(observer());
  observer() = std::move(next);
  return previous;
}

Judge::Judgement Judge::judge(const Note& note, double timeMs) const {
  // This is the expression inside timingOf with its sign turned. For a note at 1000, a press at
  // 1030 and a rating offset of 10, the observer gets 20 and the grading also gets 20.
  if (observer()) observer()(note, timeMs - note.strumTime - ClientPrefs::ratingOffset);
  return grade(timingOf(note, timeMs));
}

Judge::Judgement Judge::grade(double diff) const {
  diff = std::abs(diff);
  if (settings.grading == Settings::Grading::HitWindowFractions) return byHitWindow(diff, Conductor::safeZoneOffset);
  return fromName(Conductor::judgeNote(nullptr, diff));
}

Judge::Judgement Judge::byHitWindow(double diff, double safeZone) {
  diff = std::abs(diff);
  // The widest limit is tested first, because a large offset exceeds the smaller limits too. With
  // a safe zone of 160 the limits are 120, 80 and 40, and exactly 40 is still a "sick".
  if (diff > safeZone * 0.75) return Judgement::Shit;
  if (diff > safeZone * 0.5) return Judgement::Bad;
  if (diff > safeZone * 0.25) return Judgement::Good;
  return Judgement::Sick;
}

double Judge::weightOf(Judgement judgement) {
  switch (judgement) {
    case Judgement::Sick:
      return 1;
    case Judgement::Good:
      return 0.75;
    case Judgement::Bad:
      return 0.5;
    case Judgement::Shit:
      break;
  }
  return 0;
}

std::vector<int32_t> Judge::comboDigits(int32_t combo) {
  std::vector<int32_t> digits;
  // The modulo keeps a single digit per place: 57 gives 0, 5, 7 and 1234 gives 1, 2, 3, 4.
  if (combo >= 1000) digits.push_back((combo / 1000) % 10);
  digits.push_back((combo / 100) % 10);
  digits.push_back((combo / 10) % 10);
  digits.push_back(combo % 10);
  return digits;
}

double Judge::accuracy(double hitSum, int32_t judged) {
  const double percent = hitSum / judged;
  // With nothing judged, 0 / 0 is NaN and counts as 0.
  return std::isnan(percent) || percent < 0 ? 0 : std::min(percent, 1.0);
}

std::optional<std::string> Judge::ratingName(double percent, const platform::rt::Array* table) {
  if (!table || table->items.empty()) return std::nullopt;
  const auto& rows = table->items;
  auto nameOf = [](const platform::rt::Value& row) { return platform::rt::Reflection::getIndex(row, 0).toString(); };
  if (percent >= 1) return nameOf(rows.back());
  // The last row names a perfect accuracy only: its bound is never compared.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    platform::rt::Value bound = platform::rt::Reflection::getIndex(rows[i], 1);
    // The bound is exclusive and the first match wins, so rows must be in rising order. With
    // bounds 0.5 and 0.8, an accuracy of 0.5 takes the second row.
    if (bound.isNumber() && bound.asFloat() > percent) return nameOf(rows[i]);
  }
  return std::nullopt;
}

std::string Judge::comboLabel(int32_t sicks, int32_t goods, int32_t bads, int32_t shits, int32_t misses) {
  std::string label;
  // Later tests overwrite earlier ones, so the order runs from best to worst. The label stays
  // empty when all counts are zero.
  if (sicks > 0) label = "SFC";
  if (goods > 0) label = "GFC";
  if (bads > 0 || shits > 0) label = "FC";
  if (misses > 0 && misses < 10) label = "SDCB";
  else if (misses >= 10) label = "Clear";
  return label;
}
