/*
 * Runs the week picker: create loads the week list and builds the rows, characters and difficulty
 * selector, then update turns key presses into changeWeek, changeDifficulty, selectWeek or leave.
 * Rows, locks and scores are tied together by one index, the position in WeekData::weeksList, so
 * each list entry must keep exactly one title. changeWeek picks the difficulty list and index, and
 * changeDifficulty then refreshes the picture and the score for them. selectWeek loads the chart
 * before it touches PlayState, and a one-second timer leads on to startSongPlay. The movedBack and
 * selectedWeek flags shut off input once the screen is on its way out.
 */
#include "StoryMenuState.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "FreeplayState.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayState.h"
#include "ResetScoreSubState.h"
#include "Song.h"
#include "StateLookup.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::input::keyboard::FlxKey;
using flixel::text::FlxText;
using flixel::util::FlxAxes;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

int32_t StoryMenuState::curWeek = 0;
// The difficulty is remembered by name because weeks can offer different lists, in which the same
// index would mean another difficulty.
std::string StoryMenuState::lastDifficultyName;
Ref<Record> StoryMenuState::weekCompleted;

namespace {

// Gives the first exact, case-sensitive match, or -1 when the name is absent. Callers use the -1
// to choose a fallback.
int32_t indexOf(const std::vector<std::string>& list, const std::string& name) {
  auto at = std::find(list.begin(), list.end(), name);
  return at == list.end() ? -1 : static_cast<int32_t>(at - list.begin());
}

// Changes ASCII letters only; other bytes, such as those of multi-byte characters, pass through
// untouched.
std::string upperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The song names of a week, element 0 of each entry.
std::vector<std::string> songNamesOf(const WeekData& week) {
  // Entries that are not arrays, or are empty, are skipped, so the result can be shorter than the
  // week's own list. An empty result makes selectWeek refuse the week.
  std::vector<std::string> names;
  Ref<platform::rt::IArray> entries = week.songs.asIArray();
  const int32_t count = entries ? entries->get_length() : 0;
  for (int32_t i = 0; i < count; ++i) {
    Value entry = entries->read(i);
    Ref<platform::rt::IArray> fields = entry.asIArray();
    if (fields && fields->get_length() > 0) names.push_back(CoolUtil::textOf(fields->read(0)));
  }
  return names;
}

// The week's character name n, or none when the entry is missing.
std::optional<std::string> characterOf(const WeekData& week, int32_t n) {
  Ref<platform::rt::IArray> names = week.weekCharacters.asIArray();
  // A value that is no array, a list that is too short and a null entry all count as a missing
  // name.
  if (!names || n >= names->get_length()) return std::nullopt;
  Value v = names->read(n);
  if (v.isNull()) return std::nullopt;
  return CoolUtil::textOf(v);
}

}  // namespace

StoryMenuState::StoryMenuState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

// Returns null for an index outside the list, which lets callers such as weekIsLocked and
// updateText run with an empty week list.
Ref<WeekData> StoryMenuState::weekAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(WeekData::weeksList.size())) return nullptr;
  return WeekData::loaded(WeekData::weeksList[static_cast<size_t>(index)]);
}

void StoryMenuState::create() {
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  PlayState::isStoryMode = true;
  WeekData::reloadWeekFiles(true);
  // curWeek survives from an earlier visit, and the list just reloaded may be shorter than it was
  // then.
  if (curWeek >= static_cast<int32_t>(WeekData::weeksList.size())) curWeek = 0;
  persistentUpdate = persistentDraw = true;

  scoreText = make<FlxText>(10, 10, 0, std::string());
  scoreText->setFormat(std::string("VCR OSD Mono"), 32);
  txtWeekTitle = make<FlxText>(FlxG::width * 0.7, 10, 0, std::string());
  txtWeekTitle->setFormat(std::string("VCR OSD Mono"), 32, FlxColor(0xFFFFFFFFu), std::string("right"));
  txtWeekTitle->set_alpha(0.7);

  Ref<flixel::graphics::frames::FlxAtlasFrames> ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");
  auto bgYellow = make<FlxSprite>(0, 56);
  bgYellow->makeGraphic(FlxG::width, 386, FlxColor(0xFFF9CF51u));
  bgSprite = make<FlxSprite>(0, 56);
  bgSprite->antialiasing = ClientPrefs::globalAntialiasing;

  // Groups draw in the order they are added. The titles go in first, so the black bar and the
  // yellow band added later cover them as the column scrolls.
  grpWeekText = make<flixel::group::FlxTypedGroup<MenuItem>>();
  add(grpWeekText);
  auto blackBar = make<FlxSprite>();
  blackBar->makeGraphic(FlxG::width, 56, FlxColor(0xFF000000u));
  add(blackBar);
  grpWeekCharacters = make<flixel::group::FlxTypedGroup<MenuCharacter>>();
  grpLocks = make<flixel::group::FlxTypedGroup<FlxSprite>>();
  add(grpLocks);
  DiscordClient::changePresence("In the Menus", std::nullopt);

  // The builders depend on what is already made: the rows need bgSprite's position and both the
  // title and lock groups, and the selector places its arrows beside the first title.
  buildWeekRows(ui);
  buildCharacters();
  buildDifficultySelector(ui);

  add(bgYellow);
  add(bgSprite);
  add(grpWeekCharacters);

  auto tracksSprite = make<FlxSprite>(FlxG::width * 0.07, bgSprite->y + 425);
  tracksSprite->loadGraphic(Paths::image("Menu_Tracks"));
  tracksSprite->antialiasing = ClientPrefs::globalAntialiasing;
  add(tracksSprite);

  txtTracklist = make<FlxText>(FlxG::width * 0.05, tracksSprite->y + 60, 0, std::string());
  txtTracklist->set_alignment(std::string("center"));
  txtTracklist->set_font(Paths::font("vcr.ttf"));
  txtTracklist->set_size(32);
  txtTracklist->set_color(FlxColor(0xFFE55777u));
  add(txtTracklist);
  add(scoreText);
  add(txtWeekTitle);

  // Comes after all the widgets exist, since it writes to the title, background, characters and
  // track list.
  changeWeek();
  MusicBeatState::create();
}

void StoryMenuState::buildWeekRows(const Ref<flixel::graphics::frames::FlxAtlasFrames>& ui) {
  for (size_t i = 0; i < WeekData::weeksList.size(); ++i) {
    Ref<WeekData> week = weekAt(static_cast<int32_t>(i));
    // Set before the title is constructed, so that whatever its constructor looks up is looked up
    // with this week's folder current.
    WeekData::setDirectoryFromWeek(week);
    auto title = make<MenuItem>(0, bgSprite->y + 396, WeekData::weeksList[i]);
    // Rows are stacked by the title's height plus a gap of 20. With titles 100 high, row 2 starts
    // 240 below row 0.
    title->set_y(title->y + (title->get_height() + 20) * static_cast<double>(i));
    title->targetY = static_cast<double>(i);
    grpWeekText->add(title);
    title->screenCenter(FlxAxes::X);
    title->antialiasing = ClientPrefs::globalAntialiasing;

    if (weekIsLocked(static_cast<int32_t>(i))) {
      auto lock = make<FlxSprite>(title->get_width() + 10 + title->x);
      lock->set_frames(ui);
      lock->animation->addByPrefix("lock", "lock");
      lock->animation->play(std::string("lock"));
      // The ID holds the week index; update uses it to find the title this lock must follow.
      lock->ID = static_cast<int32_t>(i);
      lock->antialiasing = ClientPrefs::globalAntialiasing;
      grpLocks->add(lock);
    }
  }
}

void StoryMenuState::buildCharacters() {
  // The first week only supplies starting names. create calls changeWeek afterwards, and
  // updateText then gives the three characters the names of the week really shown.
  Ref<WeekData> first = weekAt(0);
  WeekData::setDirectoryFromWeek(first);
  for (int32_t n = 0; n < 3; ++n) {
    std::optional<std::string> name = first ? characterOf(*first, n) : std::nullopt;
    // Spreads the three at quarter steps. With a screen width of 1280 the x values are 170, 490
    // and 810.
    auto character = make<MenuCharacter>(FlxG::width * 0.25 * (n + 1) - 150, name);
    character->set_y(character->y + 70);
    grpWeekCharacters->add(character);
  }
}

void StoryMenuState::buildDifficultySelector(const Ref<flixel::graphics::frames::FlxAtlasFrames>& ui) {
  difficultySelectors = make<flixel::group::FlxTypedGroup<FlxSprite>>();
  add(difficultySelectors);

  Ref<MenuItem> firstTitle;
  if (!grpWeekText->members.empty()) firstTitle = grpWeekText->members[0];
  // With no weeks there is no first title to sit beside, so the arrows take a fixed place near the
  // middle.
  double arrowX = firstTitle ? firstTitle->x + firstTitle->get_width() + 10 : FlxG::width * 0.5 + 200;
  double arrowY = (firstTitle ? firstTitle->y : bgSprite->y + 396) + 10;
  leftArrow = make<FlxSprite>(arrowX, arrowY);
  leftArrow->set_frames(ui);
  leftArrow->animation->addByPrefix("idle", "arrow left");
  leftArrow->animation->addByPrefix("press", "arrow push left");
  leftArrow->animation->play(std::string("idle"));
  leftArrow->antialiasing = ClientPrefs::globalAntialiasing;
  difficultySelectors->add(leftArrow);

  CoolUtil::difficulties = CoolUtil::defaultDifficulties;
  if (lastDifficultyName.empty()) lastDifficultyName = CoolUtil::defaultDifficulty;
  // A remembered name that is not among the default difficulties gives -1, which becomes index 0.
  // changeWeek chooses again once the week's own list is known.
  curDifficulty = std::max(0, indexOf(CoolUtil::defaultDifficulties, lastDifficultyName));

  sprDifficulty = make<FlxSprite>(0, leftArrow->y);
  sprDifficulty->antialiasing = ClientPrefs::globalAntialiasing;
  // Needs leftArrow and sprDifficulty, which are both set by now; it does not use rightArrow,
  // which is made afterwards.
  changeDifficulty();
  difficultySelectors->add(sprDifficulty);

  rightArrow = make<FlxSprite>(leftArrow->x + 376, leftArrow->y);
  rightArrow->set_frames(ui);
  rightArrow->animation->addByPrefix("idle", "arrow right");
  rightArrow->animation->addByPrefix("press", "arrow push right", 24, false);
  rightArrow->animation->play(std::string("idle"));
  rightArrow->antialiasing = ClientPrefs::globalAntialiasing;
  difficultySelectors->add(rightArrow);
}

// A week is locked only if it does not start unlocked, names a week before it, and that week has
// no true entry in weekCompleted. A missing entry or a value that is not a bool counts as not
// completed. An index outside the list is reported as unlocked, so selectWeek also checks that the
// week exists.
bool StoryMenuState::weekIsLocked(int32_t index) const {
  Ref<WeekData> week = weekAt(index);
  if (!week) return false;
  if (week->startUnlocked || !week->weekBefore || week->weekBefore->empty()) return false;
  const Value* done = weekCompleted ? weekCompleted->find(*week->weekBefore) : nullptr;
  return !done || !done->isBool() || !done->asBool();
}

void StoryMenuState::changeWeek(int32_t change) {
  const int32_t count = static_cast<int32_t>(WeekData::weeksList.size());
  curWeek += change;
  // Wraps at both ends: with 5 weeks, 4 + 1 goes to 0 and 0 - 1 goes to 4. An empty list would
  // give -1 here, which the next branch puts back to 0.
  if (curWeek >= count) curWeek = 0;
  else if (curWeek < 0) curWeek = count - 1;
  if (!hasWeeks()) {
    curWeek = 0;
    bgSprite->set_visible(false);
    txtWeekTitle->set_text("");
    updateText();
    return;
  }
  Ref<WeekData> week = shownWeek();
  WeekData::setDirectoryFromWeek(week);

  txtWeekTitle->set_text(upperCase(week && week->storyName ? *week->storyName : std::string()));
  // Placed after the text is set because the x depends on the new width; the title's right edge
  // ends 10 pixels from the screen's.
  txtWeekTitle->set_x(FlxG::width - (txtWeekTitle->get_width() + 10));

  const bool locked = weekIsLocked(curWeek);
  int32_t i = 0;
  for (const Ref<MenuItem>& title : grpWeekText->members) {
    if (!title) continue;
    // The target is the distance from the shown week: with week 2 shown, rows 0 to 4 get -2, -1,
    // 0, 1 and 2. Only the row at 0 is fully opaque, and only when it is not locked.
    title->targetY = i - curWeek;
    title->set_alpha(title->targetY == 0 && !locked ? 1 : 0.6);
    ++i;
  }

  bgSprite->set_visible(true);
  std::string background = week && week->weekBackground ? *week->weekBackground : std::string();
  if (background.empty())
    bgSprite->set_visible(false);
  else
    bgSprite->loadGraphic(Paths::image("menubackgrounds/menu_" + background));

  PlayState::storyWeek = curWeek;
  CoolUtil::difficulties = CoolUtil::defaultDifficulties;
  Ref<WeekData> current = WeekData::getCurrentWeek();
  // A week without a usable difficulty text yields an empty list and keeps the defaults set just
  // above.
  std::vector<std::string> offered = CoolUtil::difficultiesFromText(current ? current->difficulties : std::nullopt);
  if (!offered.empty()) CoolUtil::difficulties = std::move(offered);

  curDifficulty = std::max(0, indexOf(CoolUtil::defaultDifficulties, CoolUtil::defaultDifficulty));
  // The remembered name wins over the default wherever it stands in this list. If "Hard" was
  // chosen at index 2 and this week offers only "Normal" and "Hard", the index becomes 1.
  if (int32_t kept = indexOf(CoolUtil::difficulties, lastDifficultyName); kept >= 0) curDifficulty = kept;
  updateText();
}

// Steps through the current list with wrap-around, so with three entries 2 + 1 gives 0 and 0 - 1
// gives 2. A change of 0 keeps the choice but still refreshes the picture, the remembered name and
// the score, which update relies on after a week change.
void StoryMenuState::changeDifficulty(int32_t change) {
  const int32_t count = static_cast<int32_t>(CoolUtil::difficulties.size());
  curDifficulty += change;
  if (curDifficulty < 0) curDifficulty = count - 1;
  if (curDifficulty >= count) curDifficulty = 0;
  if (count == 0) return;

  const std::string& name = CoolUtil::difficulties[static_cast<size_t>(curDifficulty)];
  std::string imageName = lowerCase(name);
  // File names are lower case with hyphens, so "Very Hard" loads "menudifficulties/very-hard".
  std::replace(imageName.begin(), imageName.end(), ' ', '-');
  Paths::GraphicRef image = Paths::image("menudifficulties/" + imageName);
  std::string path = image ? (image->assetsKey.empty() ? image->key : image->assetsKey) : std::string();
  // The picture is reloaded and dropped in again only when it differs from the last one.
  // lastImagePath starts unset, so the first call loads even if the path is empty.
  if (!lastImagePath || path != *lastImagePath) {
    sprDifficulty->loadGraphic(image);
    // Centres the picture in a slot 308 wide that starts 60 right of the left arrow. A picture 200
    // wide lands at 60 + 54 = 114 from the arrow.
    sprDifficulty->set_x(leftArrow->x + 60 + (308 - sprDifficulty->get_width()) * 0.5);
    sprDifficulty->set_alpha(0);
    sprDifficulty->set_y(leftArrow->y - 15);
    // A tween still running from the previous step would go on moving the same sprite's y and
    // alpha against the new one.
    if (tweenDifficulty) tweenDifficulty->cancel();
    tweenDifficulty = flixel::tweens::FlxTween::tween(
        Value(sprDifficulty), Record::of({{"y", leftArrow->y + 15}, {"alpha", 1.0}}), 0.07,
        Record::of({{"onComplete", Value(platform::rt::Callable::bind(this, &StoryMenuState::onDifficultyTweenDone))}}));
  }
  lastImagePath = path;
  lastDifficultyName = name;
  intendedScore = storedWeekScore();
}

void StoryMenuState::onDifficultyTweenDone(Value tween) {
  (void)tween;
  tweenDifficulty = nullptr;
}

int32_t StoryMenuState::storedWeekScore() const {
  if (!hasWeeks()) return 0;
  return Highscore::getWeekScore(WeekData::weeksList[static_cast<size_t>(curWeek)], curDifficulty);
}

void StoryMenuState::updateText() {
  Ref<WeekData> week = shownWeek();
  int32_t n = 0;
  for (const Ref<MenuCharacter>& character : grpWeekCharacters->members) {
    if (!character) continue;
    // A week that lacks this entry passes no name, while having no week at all passes an empty
    // one; the two are kept apart.
    character->changeCharacter(week ? characterOf(*week, n) : std::optional<std::string>(std::string()));
    ++n;
  }
  std::string list;
  if (week)
    for (const std::string& song : songNamesOf(*week)) list += song + "\n";
  txtTracklist->set_text(upperCase(list));
  // Centring first gives a fixed starting point, so the shift to the left does not add up over
  // repeated calls.
  txtTracklist->screenCenter(FlxAxes::X);
  txtTracklist->set_x(txtTracklist->x - FlxG::width * 0.35);
  intendedScore = storedWeekScore();
}

void StoryMenuState::update(double elapsed) {
  // The share of the remaining gap closed this frame, limited to 1 so a long frame cannot
  // overshoot. At 60 frames per second it is 0.5, and a score rising from 0 to 1000 shows 500,
  // 750, 875 and so on.
  double r = std::clamp(elapsed * 30, 0.0, 1.0);
  lerpScore = static_cast<int32_t>(std::floor(lerpScore + (intendedScore - lerpScore) * r));
  // Flooring would slow the last few points to a crawl or a stop, so a gap under 10 is closed at
  // once: 992 jumps to 1000.
  if (std::abs(intendedScore - lerpScore) < 10) lerpScore = intendedScore;
  // The text is rebuilt only when the number changes. _shownScore starts at -1, so a score of 0 is
  // still written on the first frame.
  if (lerpScore != _shownScore) {
    _shownScore = lerpScore;
    scoreText->set_text("WEEK SCORE:" + std::to_string(lerpScore));
  }
  difficultySelectors->set_visible(!weekIsLocked(curWeek));

  Ref<Controls> c = get_controls();
  if (c && !movedBack && !selectedWeek) {
    const bool up = c->get_UI_UP_P();
    const bool down = c->get_UI_DOWN_P();
    if (up) {
      changeWeek(-1);
      CoolUtil::playMenuSound("scrollMenu");
    }
    if (down) {
      changeWeek(1);
      CoolUtil::playMenuSound("scrollMenu");
    }
    rightArrow->animation->play(std::string(c->get_UI_RIGHT() ? "press" : "idle"));
    leftArrow->animation->play(std::string(c->get_UI_LEFT() ? "press" : "idle"));
    if (c->get_UI_RIGHT_P())
      changeDifficulty(1);
    else if (c->get_UI_LEFT_P())
      changeDifficulty(-1);
    else if (up || down)
      changeDifficulty();

    if (FlxG::keys && FlxG::keys->justPressed->check(FlxKey::CONTROL)) {
      if (auto changers = StateLookup::newSubState("GameplayChangersSubstate")) {
        // Stops this menu from updating under the overlay, so the same keys do not also move the
        // weeks. closeSubState turns it back on.
        persistentUpdate = false;
        openSubState(changers);
      }
    } else if (c->get_RESET()) {
      persistentUpdate = false;
      openSubState(make<ResetScoreSubState>("", curDifficulty, "", curWeek));
    } else if (c->get_ACCEPT()) {
      selectWeek();
    }
  }
  // The flags are tested again because selectWeek may have just run; accept and back pressed in
  // one frame therefore start the week and do not leave.
  if (c && c->get_BACK() && !movedBack && !selectedWeek) leave();

  MusicBeatState::update(elapsed);

  // Follows the base update, so each lock copies the y its title has after this frame's update.
  for (const Ref<FlxSprite>& lock : grpLocks->members) {
    if (!lock) continue;
    if (lock->ID >= 0 && lock->ID < static_cast<int32_t>(grpWeekText->members.size()))
      lock->set_y(grpWeekText->members[static_cast<size_t>(lock->ID)]->y);
  }
}

void StoryMenuState::leave() {
  CoolUtil::playMenuSound("cancelMenu");
  movedBack = true;
  MusicBeatState::switchState(platform::rt::make<MainMenuState>());
}

void StoryMenuState::selectWeek() {
  Ref<WeekData> week = shownWeek();
  // A missing week must be refused separately, since weekIsLocked returns false for it.
  if (!week || weekIsLocked(curWeek)) {
    CoolUtil::playMenuSound("cancelMenu");
    return;
  }
  std::vector<std::string> playlist = songNamesOf(*week);
  if (playlist.empty()) {
    RT_TRACE("The week \"" + WeekData::weeksList[static_cast<size_t>(curWeek)] + "\" has no songs to play");
    CoolUtil::playMenuSound("cancelMenu");
    return;
  }
  // An index left over from a longer list is brought back inside this one.
  if (curDifficulty < 0 || curDifficulty >= static_cast<int32_t>(CoolUtil::difficulties.size())) changeDifficulty();

  std::string first = lowerCase(playlist.front());
  // The chart key is the lower-case song name plus the difficulty's file suffix, with the plain
  // song name as its folder. Only the first song is loaded here; the full list goes to PlayState
  // as the playlist.
  std::string key = first + CoolUtil::getDifficultyFilePath(curDifficulty);
  Value chart;
  try {
    chart = Song::loadFromJson(key, first);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The story menu cannot open the chart \"" + key + "\": " + e.get_message());
    CoolUtil::playMenuSound("cancelMenu");
    return;
  }

  if (!stopspamming) {
    CoolUtil::playMenuSound("confirmMenu");
    if (curWeek < static_cast<int32_t>(grpWeekText->members.size()))
      grpWeekText->members[static_cast<size_t>(curWeek)]->startFlashing();
    if (grpWeekCharacters->members.size() > 1) {
      const Ref<MenuCharacter>& middle = grpWeekCharacters->members[1];
      if (!middle->character.empty()) middle->animation->play(std::string("confirm"));
    }
    stopspamming = true;
  }
  // From here on nothing can refuse the week. Every early return lies above, so a failed accept
  // leaves PlayState's playlist, chart and scores as they were.
  PlayState::storyPlaylist = playlist;
  PlayState::isStoryMode = true;
  PlayState::chartingMode = false;  // a week is played for its scores, never as a chart being edited
  // Blocks weeks, difficulties, accept and back during the second before the switch, so the values
  // stored here still match what is shown.
  selectedWeek = true;
  PlayState::storyDifficulty = curDifficulty;
  PlayState::SONG = chart;
  PlayState::campaignScore = 0;
  PlayState::campaignMisses = 0;
  // Runs once after one second, which leaves time for the confirm sound and the flashing title.
  make<flixel::util::FlxTimer>()->start(1, platform::rt::Callable::bind(this, &StoryMenuState::startSongPlay), 1);
}

void StoryMenuState::startSongPlay(Value timer) {
  (void)timer;
  MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>(), true));
  FreeplayState::destroyFreeplayVocals();
}

void StoryMenuState::closeSubState() {
  persistentUpdate = true;
  // A change of 0 keeps the week but reads its score again, so a score reset in the overlay shows
  // at once.
  changeWeek();
  MusicBeatState::closeSubState();
}

void StoryMenuState::destroy() {
  // The tween moves sprDifficulty and calls back into this object, so it is stopped before the
  // references are dropped.
  if (tweenDifficulty) tweenDifficulty->cancel();
  tweenDifficulty = nullptr;
  scoreText = txtWeekTitle = txtTracklist = nullptr;
  bgSprite = sprDifficulty = leftArrow = rightArrow = nullptr;
  grpWeekText = nullptr;
  grpWeekCharacters = nullptr;
  grpLocks = difficultySelectors = nullptr;
  MusicBeatState::destroy();
}

// Gives the completed-weeks map an empty start, in which a week that depends on another counts as
// locked.
RT_STATIC_INIT(StoryMenuState_weeks, 0) { StoryMenuState::weekCompleted = Record::newMap(); }

RT_REFLECT(StoryMenuState, "StoryMenuState") {
  using T = StoryMenuState;
  c.constructor<>();
  c.staticField("curWeek", &T::curWeek);
  c.staticField("lastDifficultyName", &T::lastDifficultyName);
  c.staticField("weekCompleted", &T::weekCompleted);
  c.field("scoreText", &T::scoreText);
  c.field("curDifficulty", &T::curDifficulty);
  c.field("txtWeekTitle", &T::txtWeekTitle);
  c.field("bgSprite", &T::bgSprite);
  c.field("txtTracklist", &T::txtTracklist);
  c.field("grpWeekText", &T::grpWeekText);
  c.field("grpWeekCharacters", &T::grpWeekCharacters);
  c.field("grpLocks", &T::grpLocks);
  c.field("difficultySelectors", &T::difficultySelectors);
  c.field("sprDifficulty", &T::sprDifficulty);
  c.field("leftArrow", &T::leftArrow);
  c.field("rightArrow", &T::rightArrow);
  c.field("movedBack", &T::movedBack);
  c.field("selectedWeek", &T::selectedWeek);
  c.field("stopspamming", &T::stopspamming);
  c.field("tweenDifficulty", &T::tweenDifficulty);
  c.field("lastImagePath", &T::lastImagePath);
  c.field("lerpScore", &T::lerpScore);
  c.field("intendedScore", &T::intendedScore);
  // The defaults given here mirror those in the header, so callers by name can also leave out the
  // change and just refresh.
  c.method("changeWeek", &T::changeWeek, {0});
  c.method("changeDifficulty", &T::changeDifficulty, {0});
  c.method("updateText", &T::updateText);
  c.method("weekIsLocked", &T::weekIsLocked);
  c.method("selectWeek", &T::selectWeek);
}
