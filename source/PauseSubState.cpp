/*
 * Builds the pause menu over a running song and carries out the chosen entry. constructed()
 * prepares the entries, music and labels, then regenMenu() turns menuItems into lines; update()
 * reads the controls and passes them to changeSelection() and accept(). The same lines serve two
 * lists, the main entries and the difficulties, and showingDifficulties tells accept() which one
 * curSelected points into. Choices act through PlayState's statics and its current instance, so
 * they outlast this menu.
 */
#include "PauseSubState.h"

#include <algorithm>
#include <cctype>

#include "CoolUtil.h"
#include "CustomFadeTransition.h"
#include "Highscore.h"
#include "MusicBeatState.h"
#include "Paths.h"
#include "PlayState.h"
#include "StateLookup.h"
#include "Song.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// Shared by all pause menus; changeDifficulty() hands it to the fade just before resetting the
// state.
Ref<flixel::FlxCamera> PauseSubState::transCamera;

// Both numbers are ignored; the set-up happens in constructed().
PauseSubState::PauseSubState(double, double) {}

// Makes a 32-point line fixed to the screen and adds it at once, so labels draw in the order they
// are made. The x of 20 is provisional: callers align to the right edge afterwards, once the font
// has settled the width.
Ref<flixel::text::FlxText> PauseSubState::label(double y, const std::string& text) {
  auto line = make<flixel::text::FlxText>(20, y, 0, text, 32);
  // modFolders() can return an untested path, so the file is checked on disk before it replaces
  // the bundled font.
  const std::string modFont = Paths::modFolders("fonts/vcr.ttf");
  line->setFormat(Paths::existsOnDisk(modFont) ? modFont : std::string("assets/fonts/vcr.ttf"), 32);
  line->scrollFactor->set(0, 0);
  line->updateHitbox();
  add(line);
  return line;
}

void PauseSubState::constructed() {
  MusicBeatSubstate::constructed();
  menuItemsOG = {"Resume", "Restart Song", "Change Difficulty", "Exit to menu"};
  if (CoolUtil::difficulties.size() < 2)
    menuItemsOG.erase(std::find(menuItemsOG.begin(), menuItemsOG.end(), "Change Difficulty"));
  if (PlayState::chartingMode) {
    // The positions are clamped because "Change Difficulty" may already be gone. With all four
    // entries the result is Resume, Restart Song, Toggle Practice Mode, Toggle Botplay, Change
    // Difficulty, Exit to menu.
    menuItemsOG.insert(menuItemsOG.begin() + std::min<size_t>(2, menuItemsOG.size()), "Toggle Practice Mode");
    menuItemsOG.insert(menuItemsOG.begin() + std::min<size_t>(3, menuItemsOG.size()), "Toggle Botplay");
  }
  menuItems = menuItemsOG;
  // The names keep the order of CoolUtil::difficulties and "BACK" goes last, so a row number is
  // also the difficulty index that accept() passes to changeDifficulty().
  for (const std::string& name : CoolUtil::difficulties) difficultyChoices.push_back(name);
  difficultyChoices.push_back("BACK");

  pauseMusic = make<flixel::system::FlxSound>();
  if (auto track = Paths::music("breakfast")) pauseMusic->loadEmbedded(Value(track), true, true);
  // Starts silent, as update() raises the volume. Playback begins at a random point in the first
  // half: a 60000 ms track starts somewhere from 0 to 30000 ms.
  pauseMusic->set_volume(0);
  const int32_t half = platform::rt::toInt32(pauseMusic->get_length() * 0.5);
  pauseMusic->play(false, FlxG::random ? FlxG::random->int_(0, std::max(0, half)) : 0);
  if (FlxG::sound) FlxG::sound->list->add(pauseMusic);

  auto backdrop = make<flixel::FlxSprite>();
  backdrop->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
  backdrop->set_alpha(0);
  backdrop->scrollFactor->set(0, 0);
  add(backdrop);

  const std::string songName = PlayState::SONG.isRecord() ? PlayState::SONG.get("song").asString() : "";
  auto song = label(15, songName);
  auto difficulty = label(47, CoolUtil::difficultyString());
  auto deaths = label(79, "Blueballed: " + std::to_string(PlayState::deathCounter));
  // Placed at its final spot and not faded in; only its visibility changes, here and when practice
  // mode is toggled.
  practiceText = label(116, "PRACTICE MODE");
  practiceText->set_x(FlxG::width - (practiceText->get_width() + 20));
  auto play = PlayState::get_instance();
  practiceText->set_visible(play && play->practiceMode);
  chartingText = label(116, "CHARTING MODE");
  chartingText->set_x(FlxG::width - (chartingText->get_width() + 20));
  chartingText->set_y(FlxG::height - (chartingText->get_height() + 20));
  chartingText->set_visible(PlayState::chartingMode);
  // Right-aligns with a 20 pixel margin: on a 1280 wide screen, a 300 wide label gets x = 960.
  // These positions, and the visibility of chartingText, must be set before lineRoomBeside() reads
  // them.
  for (flixel::text::FlxText* text : {song.get(), difficulty.get(), deaths.get()}) {
    text->set_alpha(0);
    text->set_x(FlxG::width - (text->get_width() + 20));
  }
  // Long items ("Toggle Practice Mode") would run into the labels or past the right edge.
  _lineRoom = lineRoomBeside({song.get(), difficulty.get(), deaths.get(), practiceText.get()});
  // Each tween lasts 0.4 seconds; the growing delays bring the labels in one after another, each
  // sliding down 5 pixels as it fades in.
  auto tween = [](const Ref<flixel::FlxSprite>& target, std::initializer_list<std::pair<std::string, Value>> to,
                  double delay) {
    auto options = platform::rt::Record::of(
        {{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::quartInOut)}, {"startDelay", Value(delay)}});
    flixel::tweens::FlxTween::tween(Value(target), platform::rt::Record::of(to), 0.4, options);
  };
  tween(backdrop, {{"alpha", Value(0.6)}}, 0);
  tween(song, {{"alpha", Value(1.0)}, {"y", Value(20.0)}}, 0.3);
  tween(difficulty, {{"alpha", Value(1.0)}, {"y", Value(difficulty->y + 5)}}, 0.5);
  tween(deaths, {{"alpha", Value(1.0)}, {"y", Value(deaths->y + 5)}}, 0.7);

  grpMenuShit = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpMenuShit);
  regenMenu();
  // The last camera in the list draws over the others, which puts the menu on top of the game.
  if (FlxG::cameras && FlxG::cameras->list && !FlxG::cameras->list->items.empty())
    set_cameras(flixel::FlxCameraList::of({FlxG::cameras->list->items.back()}));
}

void PauseSubState::regenMenu() {
  if (grpMenuShit)
    while (!grpMenuShit->members.empty()) {
      // Held apart from the list: removing it erases the list's own reference.
      Ref<Alphabet> first = grpMenuShit->members.front();
      // The second argument shortens the list. Without it the slot would stay behind as null and
      // this loop would never end.
      grpMenuShit->remove(first, true);
    }
  for (size_t i = 0; i < menuItems.size(); ++i) {
    // Starting heights are 30, 100, 170 and so on; targetY then holds the row relative to the
    // selection.
    auto line = make<Alphabet>(0, 70.0 * static_cast<double>(i) + 30, menuItems[i], true, false);
    line->isMenuItem = true;
    line->set_maxWidth(_lineRoom);
    line->targetY = static_cast<double>(i);
    grpMenuShit->add(line);
  }
  // The new list may be shorter than the old one, so the selection returns to the top. The call
  // without a step sets the rows and opacity, and also plays the scroll sound.
  curSelected = 0;
  changeSelection();
}

// Returns the widest a menu line may be, starting from Alphabet's own limit and narrowing it for
// each label. A top label at x = 900 leaves 900 - 20 - 50 = 830. Hidden top labels count too,
// since practiceText can be switched on while the menu is open.
double PauseSubState::lineRoomBeside(const std::vector<flixel::text::FlxText*>& topLabels) const {
  // The menu rule's slots: 90 from the left, 20 further right per row; the
  // second row above the selection stands beside the labels at the top
  // right, the second row below beside "CHARTING MODE" at the bottom right.
  constexpr double kSlotX = 90, kRowStep = 20, kGap = 20;
  double room = Alphabet::menuLineRoom();
  for (flixel::text::FlxText* label : topLabels)
    room = std::min(room, label->x - kGap - (kSlotX - 2 * kRowStep));
  // The lower row starts further right, at 130, so "CHARTING MODE" at x = 900 leaves 750. It
  // counts only when visible, as its visibility is set once in constructed().
  if (chartingText && chartingText->get_visible())
    room = std::min(room, chartingText->x - kGap - (kSlotX + 2 * kRowStep));
  return room;
}

// Moves the selection and refreshes every line; a step of 0 only refreshes.
void PauseSubState::changeSelection(int32_t change) {
  curSelected += change;
  if (FlxG::sound)
    if (auto sound = Paths::sound("scrollMenu")) FlxG::sound->play(Value(sound), 0.4);
  // Passing either end jumps to the opposite end, whatever the size of the step: with four items,
  // -1 becomes 3, and both 4 and 7 become 0.
  if (curSelected < 0) curSelected = static_cast<int32_t>(menuItems.size()) - 1;
  if (curSelected >= static_cast<int32_t>(menuItems.size())) curSelected = 0;
  if (!grpMenuShit) return;
  for (size_t i = 0; i < grpMenuShit->members.size(); ++i) {
    const Ref<Alphabet>& line = grpMenuShit->members[i];
    if (!line) continue;
    line->targetY = static_cast<double>(static_cast<int32_t>(i) - curSelected);
    // Only the selected line, at relative row 0, is fully opaque.
    line->set_alpha(line->targetY == 0 ? 1 : 0.6);
  }
}

void PauseSubState::update(double elapsed) {
  // Rises by 0.01 a second, so reaching 0.5 takes about 50 seconds.
  if (pauseMusic && pauseMusic->get_volume() < 0.5) pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);
  MusicBeatSubstate::update(elapsed);
  Ref<Controls> controls = get_controls();
  if (!controls) return;
  // All three are read before any is acted on. A move and an accept in the same frame apply the
  // move first, and up with down cancel out.
  const bool up = controls->get_UI_UP_P(), down = controls->get_UI_DOWN_P(), accepted = controls->get_ACCEPT();
  if (up) changeSelection(-1);
  if (down) changeSelection(1);
  if (accepted) accept();
}

void PauseSubState::accept() {
  // Covers an empty menuItems, where no row is valid.
  if (curSelected < 0 || curSelected >= static_cast<int32_t>(menuItems.size())) return;
  // A copy, because the branches below replace menuItems.
  const std::string choice = menuItems[static_cast<size_t>(curSelected)];
  // Handled first and always returns, so a difficulty's name is never taken for a main menu
  // command.
  if (showingDifficulties) {
    if (choice == "BACK") {
      menuItems = menuItemsOG;
      showingDifficulties = false;
      regenMenu();
    } else {
      changeDifficulty(curSelected);
    }
    return;
  }
  auto play = PlayState::get_instance();
  if (choice == "Change Difficulty") {
    menuItems = difficultyChoices;
    showingDifficulties = true;
    regenMenu();
  } else if (choice == "Exit to menu") {
    exitToMenu();
  } else if (choice == "Restart Song") {
    restartSong();
  } else if (choice == "Resume") {
    close();
  } else if (choice == "Toggle Botplay" && play) {
    // Both toggles take effect at once and leave the menu open; without a PlayState instance they
    // do nothing.
    play->cpuControlled = !play->cpuControlled;
    PlayState::changedDifficulty = true;
    if (play->botplayTxt) {
      play->botplayTxt->set_visible(play->cpuControlled);
      play->botplayTxt->set_alpha(1);
    }
    play->botplaySine = 0;
  } else if (choice == "Toggle Practice Mode" && play) {
    play->practiceMode = !play->practiceMode;
    PlayState::changedDifficulty = true;
    if (practiceText) practiceText->set_visible(play->practiceMode);
  }
}

// The lower-cased song name serves as the folder, and formatSong() combines it with the index into
// the chart's key.
void PauseSubState::changeDifficulty(int32_t index) {
  std::string name = PlayState::SONG.isRecord() ? PlayState::SONG.get("song").asString() : "";
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  const std::string key = Highscore::formatSong(name, index);
  Value song;
  // Loading comes before any PlayState change, so a failure leaves the current song and difficulty
  // as they were.
  try {
    song = Song::loadFromJson(key, name);
  } catch (const platform::rt::Error& e) {
    // A difficulty without a chart: back to the menu instead of out of the game.
    RT_TRACE("The chart \"" + key + "\" cannot be loaded: " + e.get_message());
    if (FlxG::sound)
      if (auto sound = Paths::sound("cancelMenu")) FlxG::sound->play(Value(sound));
    exitToMenu();
    return;
  }
  // The chart and index must be in place before the reset, since the restarted state plays from
  // them.
  PlayState::SONG = song;
  PlayState::storyDifficulty = index;
  CustomFadeTransition::nextCamera = transCamera;
  MusicBeatState::resetState();
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0);
  PlayState::changedDifficulty = true;
  PlayState::chartingMode = false;
}

// Clears the per-song counters and flags, so the next song starts without this one's deaths,
// charting mode or changed-difficulty mark. If the menu track cannot be loaded, the music is left
// alone.
void PauseSubState::exitToMenu() {
  PlayState::deathCounter = 0;
  PlayState::seenCutscene = false;
  StateLookup::switchTo(PlayState::isStoryMode ? "StoryMenuState" : "FreeplayState");
  if (FlxG::sound)
    if (auto menuMusic = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(menuMusic));
  PlayState::changedDifficulty = false;
  PlayState::chartingMode = false;
}

// Static and callable without an open pause menu, hence the null checks. Music and vocals are
// muted first so they are not heard during the transition.
void PauseSubState::restartSong(bool skipTransition) {
  auto play = PlayState::get_instance();
  if (play) play->paused = true;
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0);
  if (play && play->vocals) play->vocals->set_volume(0);
  if (!skipTransition) {
    MusicBeatState::resetState();
    return;
  }
  // The flag must be set before the reset, which would otherwise play the outgoing transition.
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  FlxG::resetState();
}

void PauseSubState::destroy() {
  // Ends the pause music with the menu. Clearing the reference lets update() and a repeated
  // destroy() skip it.
  if (pauseMusic) pauseMusic->destroy();
  pauseMusic = nullptr;
  MusicBeatSubstate::destroy();
}

// Registers members under the names used for access at run time; renaming a member in C++ must
// leave its string unchanged. The listed defaults apply to calls made this way, such as a step of
// 0 for changeSelection.
RT_REFLECT(PauseSubState, "PauseSubState") {
  using T = PauseSubState;
  c.constructor<double, double>({Value(0.0), Value(0.0)});
  c.field("grpMenuShit", &T::grpMenuShit);
  c.field("menuItems", &T::menuItems);
  c.field("menuItemsOG", &T::menuItemsOG);
  c.field("difficultyChoices", &T::difficultyChoices);
  c.field("curSelected", &T::curSelected);
  c.field("pauseMusic", &T::pauseMusic);
  c.field("practiceText", &T::practiceText);
  c.staticField("transCamera", &T::transCamera);
  c.staticMethod("restartSong", &T::restartSong, {Value(false)});
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
  c.method("regenMenu", &T::regenMenu);
  c.method("changeSelection", &T::changeSelection, {Value(0)});
}
