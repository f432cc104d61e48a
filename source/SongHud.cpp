/*
 * Builds the bars, icons and texts of song play into the screen, then updates them in place.
 * buildTimeBar has to run before buildHealthBar, which places the botplay sign from timeBarBG. The
 * update methods skip pieces that are not built yet. bumpIcons and placeIcons work as a pair
 * through the icons' scale: one raises it on a beat, the other eases it back and derives the
 * icons' position from it.
 */
#include "SongHud.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "Highscore.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Value;

void SongHud::outline(flixel::text::FlxText& text, int32_t size, double border) {
  text.setFormat(Paths::font("vcr.ttf"), size, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"),
                 flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
  text.scrollFactor->set(0, 0);
  text.set_borderSize(border);
}

bool SongHud::buildTimeBar(flixel::group::FlxGroup& screen, const Value& owner, const std::string& songName) {
  const double W = FlxG::width, H = FlxG::height;
  const bool shown = ClientPrefs::timeBarType != "Disabled";
  timeTxt = make<flixel::text::FlxText>(PlayState::STRUM_X + W / 2 - 248, 19, 400, std::string(""), 32);
  outline(*timeTxt, 32, 2);
  timeTxt->set_alpha(0);
  timeTxt->set_visible(shown);
  if (ClientPrefs::downScroll) timeTxt->set_y(H - 44);
  if (ClientPrefs::timeBarType == "Song Name") timeTxt->set_text(songName);

  timeBarBG = make<AttachedSprite>(std::string("timeBar"));
  timeBarBG->set_x(timeTxt->x);
  timeBarBG->set_y(timeTxt->y + timeTxt->get_height() / 4);
  timeBarBG->scrollFactor->set(0, 0);
  timeBarBG->set_alpha(0);
  timeBarBG->set_visible(shown);
  timeBarBG->set_color(flixel::util::FlxColor(0xFF000000u));
  timeBarBG->xAdd = -4;
  timeBarBG->yAdd = -4;
  screen.add(timeBarBG);

  // The bar sits 4 px inside its background on each side, hence 8 px less in both sizes. The -4
  // offsets above lead from the bar back to its background.
  timeBar = make<flixel::ui::FlxBar>(timeBarBG->x + 4, timeBarBG->y + 4, flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
                                     platform::rt::toInt32(timeBarBG->get_width() - 8),
                                     platform::rt::toInt32(timeBarBG->get_height() - 8), owner, "songPercent", 0, 1);
  timeBar->scrollFactor->set(0, 0);
  timeBar->createFilledBar(flixel::util::FlxColor(0xFF000000u), flixel::util::FlxColor(0xFFFFFFFFu));
  timeBar->set_numDivisions(800);
  timeBar->set_alpha(0);
  timeBar->set_visible(shown);
  screen.add(timeBar);
  screen.add(timeTxt);
  timeBarBG->sprTracker = timeBar;
  return shown;
}

void SongHud::buildHealthBar(flixel::group::FlxGroup& screen, const Value& owner, const Character& player,
                             const Character& opponent, bool botplay) {
  const double W = FlxG::width, H = FlxG::height;
  const bool hidden = ClientPrefs::hideHud;
  healthBarBG = make<AttachedSprite>(std::string("healthBar"));
  healthBarBG->set_y(H * 0.89);
  healthBarBG->screenCenter(flixel::util::FlxAxes::X);
  healthBarBG->scrollFactor->set(0, 0);
  healthBarBG->set_visible(!hidden);
  healthBarBG->xAdd = -4;
  healthBarBG->yAdd = -4;
  // Moved before the bar is made, since the bar, and through it the icons, take their y from here.
  // At a height of 720 it goes from 640.8 to 79.2.
  if (ClientPrefs::downScroll) healthBarBG->set_y(0.11 * H);
  screen.add(healthBarBG);

  // Health runs from 0 to 2, so 1 fills half. The fill grows from the right, the player's side.
  healthBar = make<flixel::ui::FlxBar>(healthBarBG->x + 4, healthBarBG->y + 4,
                                       flixel::ui::FlxBarFillDirection::RIGHT_TO_LEFT,
                                       platform::rt::toInt32(healthBarBG->get_width() - 8),
                                       platform::rt::toInt32(healthBarBG->get_height() - 8), owner, "health", 0, 2);
  healthBar->scrollFactor->set(0, 0);
  healthBar->set_visible(!hidden);
  healthBar->set_alpha(ClientPrefs::healthBarAlpha);
  screen.add(healthBar);
  healthBarBG->sprTracker = healthBar;

  iconP1 = make<HealthIcon>(player.healthIcon, true);
  iconP1->set_y(healthBar->y - 75);
  iconP1->set_visible(!hidden);
  iconP1->set_alpha(ClientPrefs::healthBarAlpha);
  screen.add(iconP1);
  iconP2 = make<HealthIcon>(opponent.healthIcon, false);
  iconP2->set_y(healthBar->y - 75);
  iconP2->set_visible(!hidden);
  iconP2->set_alpha(ClientPrefs::healthBarAlpha);
  screen.add(iconP2);
  reloadHealthBarColors(opponent, player);

  scoreTxt = make<flixel::text::FlxText>(0, healthBarBG->y + 36, W, std::string(""), 20);
  outline(*scoreTxt, 20, 1.25);
  scoreTxt->set_visible(!hidden);
  screen.add(scoreTxt);

  botplayTxt = make<flixel::text::FlxText>(400, timeBarBG->y + 55, W - 800, std::string("BOTPLAY"), 32);
  outline(*botplayTxt, 32, 1.25);
  botplayTxt->set_visible(botplay);
  screen.add(botplayTxt);
  if (ClientPrefs::downScroll) botplayTxt->set_y(timeBarBG->y - 78);
}

void SongHud::reloadHealthBarColors(const Character& opponent, const Character& player) {
  if (!healthBar) return;
  auto colorOf = [](const Character& character) {
    const auto& rgb = character.healthColorArray;
    // A missing entry counts as 0, and clamping keeps a value out of its neighbour's bits: {49,
    // 176, 300} gives 0xFF31B0FF.
    auto channel = [&](size_t i) { return static_cast<uint32_t>(std::clamp(i < rgb.size() ? rgb[i] : 0, 0, 255)); };
    return flixel::util::FlxColor(0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2));
  };
  healthBar->createFilledBar(colorOf(opponent), colorOf(player));
  healthBar->updateBar();
}

void SongHud::showScore(int32_t score, int32_t misses, const std::string& rating, double percent,
                        const std::string& fc) {
  // Leaves before anything is remembered, so the first call after the build still writes the line.
  if (!scoreTxt) return;
  if (_scoreShown && _shownScore == score && _shownMisses == misses && _shownRating == rating &&
      _shownPercent == percent && _shownFC == fc)
    return;
  _scoreShown = true;
  _shownScore = score;
  _shownMisses = misses;
  _shownRating = rating;
  _shownPercent = percent;
  _shownFC = fc;
  std::string line = "Score: " + std::to_string(score) + " | Misses: " + std::to_string(misses) +
                     " | Rating: " + rating;
  // A rating of "?" stands without percentage or fc. Otherwise percent is a fraction: 0.5 is shown
  // as 50 percent.
  if (rating != "?")
    line += " (" + platform::rt::formatFloat(Highscore::floorDecimal(percent * 100, 2)) + "%)" + " - " + fc;
  scoreTxt->set_text(line);
}

void SongHud::showSeconds(double seconds) {
  // The value is compared as given, so only whole seconds save work. The initial -1 lets 0
  // through. The new text replaces a song name set by buildTimeBar.
  if (!timeTxt || seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  timeTxt->set_text(flixel::util::FlxStringUtil::formatTime(seconds, false));
}

void SongHud::pulseBotplay(double elapsed) {
  if (!botplayTxt || !botplayTxt->get_visible()) return;
  // Half a sine turn each second: alpha goes from 1 to 0 at 0.5 s and is back at 1 after 1 s.
  // Through the next second the formula exceeds 1, which sprites clamp to opaque.
  botplaySine += 180 * elapsed;
  botplayTxt->set_alpha(1 - std::sin(M_PI * botplaySine / 180));
}

void SongHud::placeIcons(double elapsed) {
  if (!iconP1 || !iconP2 || !healthBar) return;
  // At 1/60 s t is 0.85, so a scale of 1.2 becomes 1.17. Frames of 1/9 s or longer land on 1;
  // without the clamp they would overshoot it.
  const double t = std::clamp(1 - elapsed * 9, 0.0, 1.0);
  for (HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
    const double s = 1 + (icon->scale->x - 1) * t;
    icon->scale->set(s, s);
    icon->updateHitbox();
  }
  // The fill is measured from the right, so it meets the back at 100 - percent from the left: at
  // 75 percent, 150 px into a 600 px bar.
  const double p = flixel::math::FlxMath::remapToRange(healthBar->get_percent(), 0, 100, 100, 0);
  const double W = healthBar->get_width();
  // The offsets assume icons 150 px wide. At scale 1 iconP1 starts 26 px left of the meeting point
  // and iconP2 127 px (75 + 52); at 1.2 these are 11 and 142.
  iconP1->set_x(healthBar->x + W * p * 0.01 + (150 * iconP1->scale->x - 150) / 2 - 26);
  iconP2->set_x(healthBar->x + W * p * 0.01 - 150 * iconP2->scale->x / 2 - 52);
}

void SongHud::showIconFrames() {
  if (!iconP1 || !iconP2 || !healthBar) return;
  const double percent = healthBar->get_percent();
  auto showFrame = [](HealthIcon& icon, int32_t frame) {
    if (icon.animation && icon.animation->get_curAnim()) icon.animation->get_curAnim()->set_curFrame(frame);
  };
  // Below 20 percent means under 0.4 of the 2 health; exactly 20 or 80 still gives frame 0.
  showFrame(*iconP1, percent < 20 ? 1 : 0);
  showFrame(*iconP2, percent > 80 ? 1 : 0);
}

void SongHud::bumpIcons() {
  for (HealthIcon* icon : {iconP1.get(), iconP2.get()})
    if (icon) {
      // Set, not multiplied, so beats in quick succession cannot pile the scale up.
      icon->scale->set(1.2, 1.2);
      icon->updateHitbox();
    }
}
