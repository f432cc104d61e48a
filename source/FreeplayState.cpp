/*
 * Runs the song-picking menu. create() gathers rows from the loaded weeks, builds the widgets,
 * then calls changeSelection() and changeDiff() in that order, because the first loads the
 * difficulty list that the second indexes. update() eases the shown score towards the stored one
 * and turns input into selection moves, previews or a start. Previews and starts both get their
 * chart from loadSelectedChart(), and a null result keeps the menu open. The selection is also
 * written to shared statics of PlayState, CoolUtil and Paths, which later steps read.
 */
#include "FreeplayState.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayState.h"
#include "ResetScoreSubState.h"
#include "Song.h"
#include "StateLookup.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::input::keyboard::FlxKey;
using flixel::text::FlxText;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

int32_t FreeplayState::curSelected = 0;
std::string FreeplayState::lastDifficultyName;
Ref<flixel::system::FlxSound> FreeplayState::vocals;

namespace {

flixel::system::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

int32_t indexOf(const std::vector<std::string>& list, const std::string& name) {
  auto at = std::find(list.begin(), list.end(), name);
  return at == list.end() ? -1 : static_cast<int32_t>(at - list.begin());
}

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string textAt(const Ref<platform::rt::IArray>& list, int32_t i) {
  // A missing list, a short one and a null element all read as empty text, so an incomplete week
  // entry still makes a row.
  if (!list || i >= list->get_length()) return "";
  Value v = list->read(i);
  if (v.isNull()) return "";
  return v.isString() ? v.asString() : v.toString();
}

// A week entry's colour: three components clamped to 0..255, or the
// default when fewer are given.
int32_t rowColor(const Value& components) {
  Ref<platform::rt::IArray> rgb = components.asIArray();
  if (!rgb || rgb->get_length() < 3) return SongMetadata::DEFAULT_COLOR;
  // A component that is not a number counts as 0, so {300, "x", 128} gives 255, 0, 128.
  auto channel = [&](int32_t i) {
    Value v = rgb->read(i);
    double n = v.isNumber() ? v.asFloat() : 0;
    return std::clamp(platform::rt::toInt32(n), 0, 255);
  };
  return static_cast<int32_t>(FlxColor::fromRGB(channel(0), channel(1), channel(2)));
}

}  // namespace

void FreeplayState::create() {
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  PlayState::isStoryMode = false;
  WeekData::reloadWeekFiles(false);
  DiscordClient::changePresence("In the Menus", std::nullopt);

  // The index into weeksList is stored with the song and later becomes PlayState::storyWeek, so it
  // has to count the weeks that are skipped as well.
  for (size_t i = 0; i < WeekData::weeksList.size(); ++i) {
    Ref<WeekData> week = WeekData::loaded(WeekData::weeksList[i]);
    if (!week) continue;
    WeekData::setDirectoryFromWeek(week);
    Ref<platform::rt::IArray> entries = week->songs.asIArray();
    const int32_t count = entries ? entries->get_length() : 0;
    for (int32_t s = 0; s < count; ++s) {
      Ref<platform::rt::IArray> entry = entries->read(s).asIArray();
      if (!entry) continue;
      addSong(textAt(entry, 0), static_cast<int32_t>(i), textAt(entry, 1),
              rowColor(entry->get_length() > 2 ? entry->read(2) : Value()));
    }
  }
  WeekData::setDirectoryFromWeek();

  bg = make<FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);
  bg->scale->set(scaleRatio, scaleRatio);
  bg->screenCenter();

  buildRows();
  buildScoreBox();

  if (curSelected >= static_cast<int32_t>(songs.size())) curSelected = 0;
  // Matched to the selected row before changeSelection() compares the two, so the screen opens in
  // the right colour without a tween.
  intendedColor = hasSongs() ? songs[static_cast<size_t>(curSelected)]->color : SongMetadata::DEFAULT_COLOR;
  bg->set_color(FlxColor(static_cast<uint32_t>(intendedColor)));
  if (lastDifficultyName.empty()) lastDifficultyName = CoolUtil::defaultDifficulty;
  // A first value taken from the default list. With songs, changeSelection() works it out again
  // against the week's own list; for an empty list it returns early and this one stands.
  curDifficulty = std::max(0, indexOf(CoolUtil::defaultDifficulties, lastDifficultyName));

  changeSelection();
  changeDiff();
  buildFooter();
  MusicBeatState::create();
}

void FreeplayState::buildRows() {
  grpSongs = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpSongs);
  for (size_t i = 0; i < songs.size(); ++i) {
    auto row = make<Alphabet>(0, 30 + 70 * static_cast<double>(i), songs[i]->songName, true, false);
    row->isMenuItem = true;
    row->targetY = static_cast<double>(i);
    grpSongs->add(row);

    // The icon is made while its song's mod directory is in force, so that a mod's character can
    // find its own picture.
    Paths::currentModDirectory = songs[i]->folder;
    auto icon = make<HealthIcon>(songs[i]->songCharacter);
    icon->sprTracker = row;
    iconArray.push_back(icon);
    add(icon);
  }
  WeekData::setDirectoryFromWeek();
  if (songs.empty()) {
    // Nothing to choose: one row that says so, and no icon.
    auto row = make<Alphabet>(0, 30, std::string(EMPTY_LIST_TEXT), true, false);
    row->isMenuItem = true;
    grpSongs->add(row);
  }
}

void FreeplayState::buildScoreBox() {
  scoreText = make<FlxText>(FlxG::width * 0.7, 5, 0, std::string());
  scoreText->setFormat(Paths::font("vcr.ttf"), 32, FlxColor(0xFFFFFFFFu), std::string("right"));
  scoreBG = make<FlxSprite>(scoreText->x - 6, 0);
  scoreBG->makeGraphic(1, 66, FlxColor(0xFF000000u));
  scoreBG->set_alpha(0.6);
  diffText = make<FlxText>(scoreText->x, scoreText->y + 36, 0, std::string());
  diffText->set_font(scoreText->get_font());
  diffText->set_size(24);
  add(scoreBG);
  add(diffText);
  add(scoreText);
}

void FreeplayState::buildFooter() {
  auto textBG = make<FlxSprite>(0, FlxG::height - 26);
  textBG->makeGraphic(FlxG::width, 26, FlxColor(0xFF000000u));
  textBG->set_alpha(0.6);
  add(textBG);
  auto text = make<FlxText>(textBG->x, FlxG::height - 22, FlxG::width, std::string(FOOTER_TEXT));
  text->setFormat(Paths::font("vcr.ttf"), 16, FlxColor(0xFFFFFFFFu), std::string("right"));
  // In our font the help line at 16 is wider than the screen, and its
  // second line would fall below the bar: it is set smaller to stay on one.
  while (text->get_size() > MIN_FOOTER_SIZE && text->get_textField()->get_numLines() > 1)
    text->set_size(text->get_size() - 1);
  text->scrollFactor->set(0, 0);
  add(text);

  chartNotice = make<FlxText>(0, textBG->y - 30, FlxG::width, std::string());
  chartNotice->setFormat(Paths::font("vcr.ttf"), NOTICE_SIZE, FlxColor(0xFFFF8080u), std::string("center"),
                         flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  chartNotice->scrollFactor->set(0, 0);
  chartNotice->set_visible(false);
  add(chartNotice);
}

void FreeplayState::addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter,
                            int32_t color) {
  songs.push_back(make<SongMetadata>(songName, weekNum, songCharacter, color));
}

// Moves the selection and brings what hangs on it into step: tint, icon and row alpha, mod
// directory, week, difficulty list and stored score. It does not redraw the difficulty label, so a
// move is followed by changeDiff(). A change of 0 refreshes without moving, as closeSubState()
// does.
void FreeplayState::changeSelection(int32_t change, bool playSound) {
  if (!hasSongs()) return;
  if (playSound) CoolUtil::playMenuSound("scrollMenu", 0.4);
  if (change != 0) hideNotice();
  const int32_t count = static_cast<int32_t>(songs.size());
  // A step past either end lands on the opposite end, whatever the overshoot: with 10 songs, 3
  // down from row 8 gives 11 and so 0, and 3 up from row 1 gives -2 and so 9.
  curSelected += change;
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  const Ref<SongMetadata>& song = songs[static_cast<size_t>(curSelected)];

  // Compared with the colour being headed for, not the one on screen, so a tween already going
  // there carries on. A new tween starts from the current mix and takes one second, which avoids a
  // jump when rows are passed quickly.
  if (song->color != intendedColor) {
    cancelColorTween();
    intendedColor = song->color;
    colorTween = flixel::tweens::FlxTween::color(
        bg, 1, bg->get_color().bits(), static_cast<uint32_t>(intendedColor),
        platform::rt::Record::of(
            {{"onComplete", Value(platform::rt::Callable::bind(this, &FreeplayState::onColorTweenDone))}}));
  }
  for (const Ref<HealthIcon>& icon : iconArray) icon->set_alpha(0.6);
  if (curSelected < static_cast<int32_t>(iconArray.size())) iconArray[static_cast<size_t>(curSelected)]->set_alpha(1);
  int32_t k = 0;
  for (const Ref<Alphabet>& row : grpSongs->members) {
    if (!row) continue;
    row->targetY = k - curSelected;
    row->set_alpha(row->targetY == 0 ? 1 : 0.6);
    ++k;
  }

  Paths::currentModDirectory = song->folder;
  // Set before loadWeekDifficulties(), whose getCurrentWeek() takes no argument and goes by shared
  // state.
  PlayState::storyWeek = song->week;
  loadWeekDifficulties();
  // The default difficulty is the fallback; the name last chosen wins when this week offers it
  // too. Going by name keeps the choice across weeks whose lists differ in length or order.
  curDifficulty = std::max(0, indexOf(CoolUtil::defaultDifficulties, CoolUtil::defaultDifficulty));
  if (int32_t kept = indexOf(CoolUtil::difficulties, lastDifficultyName); kept >= 0) curDifficulty = kept;
  // Scores are keyed by the week's own list, so they are read once it is in force.
  refreshStoredScore();
}

void FreeplayState::loadWeekDifficulties() {
  // The default list goes in first and is replaced only by a non-empty one, so a week that names
  // no difficulties still leaves changeDiff() the defaults to index.
  CoolUtil::difficulties = CoolUtil::defaultDifficulties;
  Ref<WeekData> week = WeekData::getCurrentWeek();
  std::vector<std::string> offered = CoolUtil::difficultiesFromText(week ? week->difficulties : std::nullopt);
  if (!offered.empty()) CoolUtil::difficulties = std::move(offered);
}

// Wraps around the current list: with three entries, -1 from 0 gives 2. A change of 0 still does
// the rest, which brings an index too large for a new week's list back to 0 and redraws the label.
void FreeplayState::changeDiff(int32_t change) {
  if (!hasSongs()) return;
  if (change != 0) hideNotice();
  const int32_t count = static_cast<int32_t>(CoolUtil::difficulties.size());
  curDifficulty += change;
  if (curDifficulty < 0) curDifficulty = count - 1;
  if (curDifficulty >= count) curDifficulty = 0;
  lastDifficultyName = CoolUtil::difficulties[static_cast<size_t>(curDifficulty)];
  refreshStoredScore();
  PlayState::storyDifficulty = curDifficulty;
  diffText->set_text("< " + CoolUtil::difficultyString() + " >");
  positionHighscore();
}

// Needs a non-empty list and a valid curSelected; the callers check hasSongs() first. Only the
// targets change here, and update() moves the shown numbers to them.
void FreeplayState::refreshStoredScore() {
  const std::string& name = songs[static_cast<size_t>(curSelected)]->songName;
  intendedScore = Highscore::getScore(name, curDifficulty);
  intendedRating = Highscore::getRating(name, curDifficulty);
}

// Keeps the box against the right edge. On a 1280-wide screen a 400-wide score line sits at 874,
// the box is scaled to 412 and placed at 1074, because scaling spreads the one-pixel sprite from
// its centre: 206 pixels either way reach from about 868 to 1280. The difficulty is centred on the
// same point.
void FreeplayState::positionHighscore() {
  scoreText->set_x(FlxG::width - scoreText->get_width() - 6);
  scoreBG->scale->x = FlxG::width - scoreText->x + 6;
  scoreBG->set_x(FlxG::width - scoreBG->scale->x / 2);
  diffText->set_x(std::trunc(scoreBG->x + scoreBG->get_width() / 2) - diffText->get_width() / 2);
}

std::string FreeplayState::scoreLine(int32_t score, double rating) {
  std::string accuracy = platform::rt::formatFloat(Highscore::floorDecimal(rating * 100, 2));
  // Pads to two places: "98.5" gets one zero, and "50" first gets its point, then two.
  size_t dot = accuracy.find('.');
  if (dot == std::string::npos) {
    dot = accuracy.size();
    accuracy += '.';
  }
  while (accuracy.size() - dot - 1 < 2) accuracy += '0';
  return "PERSONAL BEST: " + std::to_string(score) + " (" + accuracy + "%)";
}

// Exact comparison works because update() snaps both numbers to their targets, after which they
// stop changing. The starting values of -1 make the first call draw.
void FreeplayState::updateScoreText() {
  // Rebuilding the text costs a new bitmap: only when the numbers move.
  if (lerpScore == _shownScore && lerpRating == _shownRating) return;
  _shownScore = lerpScore;
  _shownRating = lerpRating;
  scoreText->set_text(scoreLine(lerpScore, lerpRating));
}

void FreeplayState::update(double elapsed) {
  if (auto* m = music(); m && m->get_volume() < 0.7) m->set_volume(m->get_volume() + 0.5 * elapsed);

  // Covers a share of the remaining gap that grows with the frame time: at 60 frames a second 24 /
  // 60 = 0.4, so on the way to 1000 the score goes from 0 to about 400 and then 640. The clamp
  // stops a long frame from overshooting.
  lerpScore = static_cast<int32_t>(
      std::floor(lerpScore + (intendedScore - lerpScore) * std::clamp(elapsed * 24, 0.0, 1.0)));
  lerpRating = lerpRating + (intendedRating - lerpRating) * std::clamp(elapsed * 12, 0.0, 1.0);
  // The last 10 points, and the last 0.01 of the rating, are jumped, which gives the easing an
  // end.
  if (std::abs(lerpScore - intendedScore) <= 10) lerpScore = intendedScore;
  if (std::abs(lerpRating - intendedRating) <= 0.01) lerpRating = intendedRating;
  if (hasSongs()) {
    updateScoreText();
    positionHighscore();
  }

  if (_noticeLeft > 0 && (_noticeLeft -= elapsed) <= 0) hideNotice();

  Ref<Controls> c = get_controls();
  if (c && !_leaving) {
    const bool shift = FlxG::keys && FlxG::keys->pressed->check(FlxKey::SHIFT);
    const int32_t step = shift ? 3 : 1;
    const bool up = c->get_UI_UP_P();
    const bool down = c->get_UI_DOWN_P();
    if (up) changeSelection(-step);
    if (down) changeSelection(step);
    // Left and right call changeDiff() themselves; after a plain row move it is called with 0, for
    // the new week's label and range.
    if (c->get_UI_LEFT_P())
      changeDiff(-1);
    else if (c->get_UI_RIGHT_P())
      changeDiff(1);
    else if (up || down)
      changeDiff();

    // One action a frame, in this order of precedence, Back first. The Shift that triples the row
    // step also turns accept into opening the chart editor.
    if (c->get_BACK()) {
      leave();
    } else if (FlxG::keys && FlxG::keys->justPressed->check(FlxKey::CONTROL)) {
      if (auto changers = StateLookup::newSubState("GameplayChangersSubstate")) openSubState(changers);
    } else if (FlxG::keys && FlxG::keys->justPressed->check(FlxKey::SPACE)) {
      startPreview();
    } else if (c->get_ACCEPT()) {
      startSong(shift);
    } else if (c->get_RESET() && hasSongs()) {
      const Ref<SongMetadata>& song = songs[static_cast<size_t>(curSelected)];
      openSubState(make<ResetScoreSubState>(song->songName, curDifficulty, song->songCharacter));
      CoolUtil::playMenuSound("scrollMenu");
    }
  }
  MusicBeatState::update(elapsed);
}

void FreeplayState::leave() {
  cancelColorTween();
  CoolUtil::playMenuSound("cancelMenu");
  _leaving = true;
  MusicBeatState::switchState(platform::rt::make<MainMenuState>());
}

// Relies on Paths::currentModDirectory already being the song's folder: startPreview() sets it,
// startSong() counts on changeSelection(). Only platform::rt::Error is turned into a notice and a
// null result; other exceptions pass through.
Value FreeplayState::loadSelectedChart(const std::string& song) {
  std::string key = Highscore::formatSong(song, curDifficulty);
  try {
    return Song::loadFromJson(key, song);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Free play cannot open the chart \"" + key + "\": " + e.get_message());
    const std::string& mod = Paths::currentModDirectory;
    showNotice(CoolUtil::difficultyString() + " cannot be played: " + e.get_message() + " (looked in " +
               (mod.empty() ? std::string() : "mods/" + mod + "/ and ") + "assets/)");
    return Value();
  }
}

void FreeplayState::showNotice(const std::string& text) {
  if (!chartNotice) return;
  // Back to full size first, as the previous notice may have been shrunk.
  chartNotice->set_size(NOTICE_SIZE);
  chartNotice->set_text(text);
  // One line over the footer: a long path sets it smaller rather than wrap onto the footer.
  while (chartNotice->get_size() > MIN_FOOTER_SIZE && chartNotice->get_textField()->get_numLines() > 1)
    chartNotice->set_size(chartNotice->get_size() - 1);
  chartNotice->set_visible(true);
  _noticeLeft = NOTICE_SECONDS;
}

void FreeplayState::hideNotice() {
  _noticeLeft = 0;
  if (chartNotice && chartNotice->get_visible()) chartNotice->set_visible(false);
}

void FreeplayState::startPreview() {
  // instPlaying is the row being previewed, -1 at first, so pressing Space again on that row does
  // not restart it.
  if (!hasSongs() || instPlaying == curSelected) return;
  const Ref<SongMetadata>& song = songs[static_cast<size_t>(curSelected)];
  Paths::currentModDirectory = song->folder;
  Value chart = loadSelectedChart(lowerCase(song->songName));
  if (chart.isNull()) {
    CoolUtil::playMenuSound("cancelMenu");
    return;
  }
  // Reached only with a chart in hand, so a failed preview leaves the earlier one playing.
  destroyFreeplayVocals();
  if (auto* m = music()) m->set_volume(0);
  PlayState::SONG = chart;

  std::string chartSong = Song::textOf(chart, "song").value_or(song->songName);
  vocals = make<flixel::system::FlxSound>();
  if (Song::flagOf(chart, "needsVoices")) {
    if (Paths::SoundRef voices = Paths::voices(chartSong)) vocals->loadEmbedded(Value(voices));
  }
  if (FlxG::sound) {
    FlxG::sound->list->add(vocals);
    if (Paths::SoundRef inst = Paths::inst(chartSong)) FlxG::sound->playMusic(Value(inst), 0.7);
  }
  vocals->play();
  // persist keeps the sound through a state switch, which lets the preview go on after Back.
  vocals->persist = true;
  vocals->looped = true;
  vocals->set_volume(0.7);
  instPlaying = curSelected;
}

void FreeplayState::startSong(bool toChartEditor) {
  if (!hasSongs()) return;
  const Ref<SongMetadata>& song = songs[static_cast<size_t>(curSelected)];
  std::string songPath = Paths::formatToSongPath(song->songName);
  RT_VERBOSE(Highscore::formatSong(songPath, curDifficulty));
  Value chart = loadSelectedChart(songPath);
  if (chart.isNull()) {
    CoolUtil::playMenuSound("cancelMenu");
    return;
  }
  // The next state is made before SONG and the flags are changed, so a failed lookup leaves them
  // as they were.
  Ref<flixel::FlxState> target =
      toChartEditor ? StateLookup::newState("editors.ChartingState") : Ref<flixel::FlxState>(make<PlayState>());
  if (!target) return;  // traced by the lookup; the menu stays

  PlayState::SONG = chart;
  PlayState::isStoryMode = false;
  // A song left from the chart editor must not stay a chart being edited:
  // this one is played for its score. The editor, opened from here, starts
  // its own test plays.
  if (!toChartEditor) PlayState::chartingMode = false;
  PlayState::storyDifficulty = curDifficulty;
  RT_VERBOSE("CURRENT WEEK: " + WeekData::getWeekFileName().value_or(""));
  cancelColorTween();
  _leaving = true;
  MusicBeatState::switchState(LoadingState::getNextState(target, false));
  if (auto* m = music()) m->set_volume(0);
  destroyFreeplayVocals();
}

void FreeplayState::closeSubState() {
  // A sub-state may have changed the scores, so the selection is applied again, without sound and
  // without moving.
  changeSelection(0, false);
  MusicBeatState::closeSubState();
}

void FreeplayState::cancelColorTween() {
  if (!colorTween) return;
  Ref<flixel::tweens::FlxTween> tween = colorTween;
  colorTween = nullptr;
  tween->cancel();
}

void FreeplayState::onColorTweenDone(Value tween) {
  (void)tween;
  colorTween = nullptr;
}

void FreeplayState::destroyFreeplayVocals() {
  if (!vocals) return;
  Ref<flixel::system::FlxSound> sound = vocals;
  vocals = nullptr;
  sound->stop();
  if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->remove(sound, true);
  sound->destroy();
}

void FreeplayState::destroy() {
  // Done first, as a running tween would go on changing bg after the screen has let go of it. The
  // vocals are left alone, since they may outlive the screen.
  cancelColorTween();
  songs.clear();
  iconArray.clear();
  grpSongs = nullptr;
  scoreBG = nullptr;
  scoreText = diffText = nullptr;
  bg = nullptr;
  chartNotice = nullptr;
  MusicBeatState::destroy();
}

RT_REFLECT(FreeplayState, "FreeplayState") {
  using T = FreeplayState;
  c.constructor<>();
  c.field("songs", &T::songs);
  c.field("curDifficulty", &T::curDifficulty);
  c.field("scoreBG", &T::scoreBG);
  c.field("scoreText", &T::scoreText);
  c.field("diffText", &T::diffText);
  c.field("lerpScore", &T::lerpScore);
  c.field("lerpRating", &T::lerpRating);
  c.field("intendedScore", &T::intendedScore);
  c.field("intendedRating", &T::intendedRating);
  c.field("grpSongs", &T::grpSongs);
  c.field("iconArray", &T::iconArray);
  c.field("bg", &T::bg);
  c.field("intendedColor", &T::intendedColor);
  c.field("colorTween", &T::colorTween);
  c.field("instPlaying", &T::instPlaying);
  c.field("chartNotice", &T::chartNotice);
  c.staticField("curSelected", &T::curSelected);
  c.staticField("lastDifficultyName", &T::lastDifficultyName);
  c.staticField("vocals", &T::vocals);
  c.method("addSong", &T::addSong);
  // The braces repeat the default arguments of the header, which a call by name cannot see; the
  // two have to be changed together.
  c.method("changeSelection", &T::changeSelection, {0, true});
  c.method("changeDiff", &T::changeDiff, {0});
  c.method("positionHighscore", &T::positionHighscore);
  c.method("closeSubState", &T::closeSubState);
  c.staticMethod("scoreLine", &T::scoreLine);
  c.staticMethod("destroyFreeplayVocals", &T::destroyFreeplayVocals);
}
