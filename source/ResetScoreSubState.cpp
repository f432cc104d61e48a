/*
 * Builds the question once in constructed, then update fades it in and handles the keys. The
 * choice lives in onYes, and updateOptions must follow each change of it to redraw the two
 * answers. Accepting goes through confirm, which erases a song's or a week's score depending on
 * isSongMode, then closes; going back closes directly.
 */
#include "ResetScoreSubState.h"

#include <algorithm>

#include "CoolUtil.h"
#include "Highscore.h"
#include "Paths.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using flixel::util::FlxAxes;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Index 0: not selected, 1: selected.
constexpr double CHOICE_SCALE[2] = {0.75, 1};
constexpr double CHOICE_ALPHA[2] = {0.6, 1.25};

// The week's file name at that index, or none.
const std::string* weekFileAt(int32_t week) {
  // The -1 of song mode and an index past the list both give null, which callers must check.
  if (week < 0 || week >= static_cast<int32_t>(WeekData::weeksList.size())) return nullptr;
  return &WeekData::weeksList[static_cast<size_t>(week)];
}

}  // namespace

ResetScoreSubState::ResetScoreSubState(const std::string& song, int32_t difficulty, const std::string& character,
                                       int32_t week)
    : song(song), difficulty(difficulty), week(week), _character(character) {}

std::string ResetScoreSubState::subjectLine() const {
  std::string name = song;
  if (!isSongMode()) {
    const std::string* file = weekFileAt(week);
    Ref<WeekData> data = file ? WeekData::loaded(*file) : nullptr;
    // The name falls back from the loaded week's own name to its file name, then to an empty text.
    name = data && data->weekName ? *data->weekName : (file ? *file : std::string());
  }
  std::string level = difficulty >= 0 && difficulty < static_cast<int32_t>(CoolUtil::difficulties.size())
                          ? CoolUtil::difficulties[static_cast<size_t>(difficulty)]
                          : std::string();
  return name + " (" + level + ")?";
}

void ResetScoreSubState::constructed() {
  MusicBeatSubstate::constructed();
  const std::string line = subjectLine();
  // The length counts bytes of the whole line, difficulty included: an 11-letter name with "Hard"
  // makes 11 + 2 + 4 + 2 = 19, over 18, so it is drawn at 0.8.
  const double size = line.size() > FULL_SIZE_CHARACTERS ? SMALL_TEXT_SIZE : 1;

  bg = make<flixel::FlxSprite>();
  bg->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
  bg->set_alpha(0);
  bg->scrollFactor->set(0, 0);
  add(bg);

  auto first = make<Alphabet>(0, 180, std::string("Reset the score of"), true);
  first->screenCenter(FlxAxes::X);
  first->set_alpha(0);
  // Lines in alphabetArray are faded in by update. The two answers stay out of it, because
  // updateOptions sets their alpha and the fade would overwrite it.
  alphabetArray.push_back(first);
  add(first);

  auto second = make<Alphabet>(0, first->y + 90, line, true, false, 0.05, size);
  second->screenCenter(FlxAxes::X);
  // Moves the centred line right to make room for the icon on its left, by 60 at full size or 48
  // at 0.8.
  if (isSongMode()) second->set_x(second->x + 60 * size);
  second->set_alpha(0);
  alphabetArray.push_back(second);
  add(second);

  if (isSongMode()) {
    icon = make<HealthIcon>(_character);
    icon->setGraphicSize(platform::rt::toInt32(icon->get_width() * size));
    // Takes the scaled size into the width, which the next line needs to place the icon.
    icon->updateHitbox();
    // The icon's right edge ends 10 * size inside the line's left edge: with the line at 400, a
    // width of 120 and size 0.8, x is 288 and the edge 408.
    icon->setPosition(second->x - icon->get_width() + 10 * size, second->y - 30);
    icon->set_alpha(0);
    add(icon);
  }

  yesText = make<Alphabet>(0, second->y + 150, std::string("Yes"), true);
  yesText->screenCenter(FlxAxes::X);
  yesText->set_x(yesText->x - 200);
  add(yesText);
  noText = make<Alphabet>(0, second->y + 150, std::string("No"), true);
  noText->screenCenter(FlxAxes::X);
  noText->set_x(noText->x + 200);
  add(noText);
  // Comes last because it uses both answers unchecked and sets the icon's frame.
  updateOptions();
}

void ResetScoreSubState::updateOptions() {
  const int yes = onYes ? 1 : 0;
  // The two indexes are opposites: with onYes false, yes is 0 and no is 1, so "Yes" gets scale
  // 0.75 and "No" gets 1.
  const int no = 1 - yes;
  yesText->scale->set(CHOICE_SCALE[yes], CHOICE_SCALE[yes]);
  yesText->set_alpha(CHOICE_ALPHA[yes]);
  noText->scale->set(CHOICE_SCALE[no], CHOICE_SCALE[no]);
  noText->set_alpha(CHOICE_ALPHA[no]);
  if (icon && icon->animation->get_curAnim()) icon->animation->get_curAnim()->set_curFrame(onYes ? 1 : 0);
}

void ResetScoreSubState::update(double elapsed) {
  // The backdrop stops at 0.6, reached after 0.4 seconds (0.6 / 1.5), so the menu beneath stays
  // visible.
  bg->set_alpha(std::min(bg->alpha + 1.5 * elapsed, 0.6));
  for (const Ref<Alphabet>& line : alphabetArray) line->set_alpha(line->alpha + 2.5 * elapsed);
  if (icon) icon->set_alpha(icon->alpha + 2.5 * elapsed);

  Ref<Controls> c = get_controls();
  if (c) {
    // With two answers either direction is the same toggle, and both keys in one frame toggle
    // once. It runs before accept, so an accept in the same frame takes the new choice.
    if (c->get_UI_LEFT_P() || c->get_UI_RIGHT_P()) {
      CoolUtil::playMenuSound("scrollMenu");
      onYes = !onYes;
      updateOptions();
    }
    // Back is tested first and wins when accept is pressed in the same frame.
    if (c->get_BACK()) {
      CoolUtil::playMenuSound("cancelMenu");
      close();
    } else if (c->get_ACCEPT()) {
      confirm();
    }
  }
  MusicBeatSubstate::update(elapsed);
}

// "No" also ends here and just closes, as does "Yes" for a week index outside the list, with
// nothing erased.
void ResetScoreSubState::confirm() {
  if (onYes) {
    if (isSongMode()) {
      Highscore::resetSong(song, difficulty);
    } else if (const std::string* file = weekFileAt(week)) {
      Highscore::resetWeek(*file, difficulty);
    }
  }
  CoolUtil::playMenuSound("cancelMenu");
  close();
}

// Drops the references before the base class tears down. update and updateOptions use them
// unchecked, so neither may run afterwards.
void ResetScoreSubState::destroy() {
  bg = nullptr;
  alphabetArray.clear();
  icon = nullptr;
  yesText = noText = nullptr;
  MusicBeatSubstate::destroy();
}

RT_REFLECT(ResetScoreSubState, "ResetScoreSubState") {
  using T = ResetScoreSubState;
  c.constructor<std::string, int32_t, std::string, int32_t>({Value(""), 0, Value(""), -1});
  c.field("bg", &T::bg);
  c.field("alphabetArray", &T::alphabetArray);
  c.field("icon", &T::icon);
  c.field("onYes", &T::onYes);
  c.field("yesText", &T::yesText);
  c.field("noText", &T::noText);
  c.field("song", &T::song);
  c.field("difficulty", &T::difficulty);
  c.field("week", &T::week);
  c.method("updateOptions", &T::updateOptions);
}
