/*
 * Runs the title screen from game start-up to the main menu. `create` does the start-up work in a
 * fixed order and sets a one-second timer, which calls `startIntro` to build the sprites behind a
 * black cover. From then on `beatHit` counts beats and adds or clears intro lines, while `update`
 * turns an accept into either the end of the intro or the move to the menu. `skipIntro` is the one
 * place where the cover comes off, and it works once per instance. The statics `initialized` and
 * `closedState` outlive an instance, so a later visit starts with the intro already over.
 */
#include "TitleState.h"

#include <algorithm>
#include <cstdlib>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "FlashingState.h"
#include "Highscore.h"
#include "MainMenuState.h"
#include "ModsList.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "StoryMenuState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "options/GraphicsSettingsSubState.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::input::keyboard::FlxKey;
using platform::rt::Callable;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// These three lists hold until `reloadVolumeKeys` replaces them with the player's bindings.
std::vector<int32_t> TitleState::muteKeys = {FlxKey::ZERO};
std::vector<int32_t> TitleState::volumeDownKeys = {FlxKey::NUMPADMINUS, FlxKey::MINUS};
std::vector<int32_t> TitleState::volumeUpKeys = {FlxKey::NUMPADPLUS, FlxKey::PLUS};
// Set at the end of the first `startIntro`. On a later visit it keeps the music from being started
// again and ends the intro at once.
bool TitleState::initialized = false;
// Set when the main menu is entered and not reset here, so on later visits `beatHit` moves the
// logo and the dancer but no longer counts intro beats.
bool TitleState::closedState = false;

// These go below the line shown on beat 1, one row each. With the offset of 15 they stand at 285,
// 355 and 425; a fourth would stand at 495.
const std::vector<std::string> TitleState::CREDIT_LINES = {"The Drumvale team", "Veltrum contributors",
                                                           "and every modder"};
// The intro says the game is "not associated with" this: nothing it is part of.
const std::string TitleState::PARTNER_LINE = "any other game";

namespace {

// Outlives the state, so coming back to the title neither starts the presence again nor registers
// a second exit handler.
bool presenceStarted = false;

// `std::atexit` takes a plain function without arguments, hence this wrapper.
void shutDownPresence() { DiscordClient::shutdown(); }

// Makes a new sprite on each call. The background and the intro's cover may both be black
// rectangles, and they must be separate objects because the cover is removed on its own.
Ref<FlxSprite> blackRectangle() {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
  return sprite;
}

}  // namespace

// The order is the priority: the current mod, then the shared mods folder, then the game's assets.
// With the mod "foo", "a.png" gives "mods/foo/images/a.png", "mods/images/a.png" and
// "assets/images/a.png". Callers use the last entry as their fallback, so the asset path must stay
// at the end.
std::vector<std::string> TitleState::titleLookup(const std::string& file) {
  return {"mods/" + Paths::currentModDirectory + "/images/" + file, "mods/images/" + file, "assets/images/" + file};
}

Value TitleState::readTitleLayout() {
  std::vector<std::string> places = titleLookup("gfDanceTitle.json");
  // Starting from the asset path means that when no place has the file, the read below fails on
  // that path and the trace names it.
  std::string path = places.back();
  for (const std::string& p : places)
    if (FileSystem::exists(p)) {
      path = p;
      break;
    }
  // The title is the first screen: a broken or missing layout must not keep
  // the player from the menus (and the mods menu behind them).
  try {
    Value layout = platform::rt::Json::parse(FileSystem::getContent(path));
    // Valid JSON of another kind, such as an array, goes on to the trace and the empty record
    // below.
    if (layout.isRecord()) return layout;
    RT_TRACE("Title layout \"" + path + "\" is not a JSON object; using the built-in layout");
  } catch (const std::exception& e) {
    RT_TRACE("Title layout \"" + path + "\" cannot be read (" + e.what() + "); using the built-in layout");
  }
  // With an empty record every `layoutNumber` gives 0 and the background lookup finds no string,
  // which leads to the black rectangle.
  return Value(platform::rt::Record::of({}));
}

// Splits the file into lines and each line at "--", so "a--b" followed by "c" on the next line
// gives {"a", "b"} and {"c"}. Blank lines count too: each becomes an entry with one empty string,
// and so does the end of a file that closes with a newline. Only a failed read gives an empty
// list.
std::vector<std::vector<std::string>> TitleState::getIntroTextShit() {
  std::string path = Paths::getPath("data/introText.txt", "TEXT");
  std::string text;
  try {
    text = FileSystem::getContent(path);
  } catch (const std::exception& e) {
    RT_TRACE("Intro text \"" + path + "\" cannot be read (" + e.what() + "); the intro has no random line");
    return {};
  }
  std::vector<std::vector<std::string>> entries;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
      size_t cut = line.find("--", at);
      parts.push_back(line.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
      if (cut == std::string::npos) break;
      // Steps over both dashes. In "a---b" the first two are the separator, so the parts are "a"
      // and "-b".
      at = cut + 2;
    }
    entries.push_back(std::move(parts));
    if (end == std::string::npos) break;
    // After a final newline this equals the text's length, which `substr` still accepts: it gives
    // one last empty line and the loop ends.
    start = end + 1;
  }
  return entries;
}

// A missing key and a value that is not a number both give 0, so "102" in quotes counts as 0. For
// "bpm" that means a title without beats.
double TitleState::layoutNumber(const char* key) const {
  Value v = titleJSON.isRecord() ? titleJSON.asRecord()->get(key) : Value();
  return v.isNumber() ? v.asFloat() : 0;
}

Ref<flixel::graphics::frames::FlxAtlasFrames> TitleState::titleAtlas(const std::string& name) const {
  std::vector<std::string> places = titleLookup(name + ".png");
  std::string path = places.back();
  for (const std::string& p : places)
    if (FileSystem::exists(p)) {
      path = p;
      break;
    }
  // Replaces the four characters of ".png", which `titleLookup` was given as the ending:
  // "assets/images/logoBumpin.png" becomes "assets/images/logoBumpin.xml". The description is
  // therefore looked for only beside the picture that was chosen.
  std::string description = path.substr(0, path.size() - 4) + ".xml";
  if (!FileSystem::exists(path) || !FileSystem::exists(description)) {
    RT_TRACE("Title atlas \"" + name + "\" is missing; that sprite stays empty");
    return nullptr;
  }
  try {
    auto bitmap = platform::display::BitmapData::fromFile(path);
    // A picture that gives no bitmap leaves the sprite empty too, here without a trace.
    if (!bitmap) return nullptr;
    return flixel::graphics::frames::FlxAtlasFrames::fromSparrow(bitmap, FileSystem::getContent(description));
  } catch (const std::exception& e) {
    RT_TRACE("Title atlas \"" + name + "\" cannot be read: " + e.what());
    return nullptr;
  }
}

void TitleState::create() {
  // 1. The first enabled mod.
  if (FileSystem::exists(ModsList::FILE_NAME)) {
    // Must come before the layout is read, because `titleLookup` builds its first path from
    // `Paths::currentModDirectory`. An empty folder name leaves the directory as it was.
    std::string folder = ModsList::load()->startupFolder();
    if (!folder.empty()) Paths::currentModDirectory = folder;
  }
  // 2. The layout.
  titleJSON = readTitleLayout();
  // 3. Frame rate when unfocused, volume keys, default-blocked keys.
  if (FlxG::game) FlxG::game->focusLostFramerate = 60;
  // The sound front end has its own key lists, so they are handed over here; later changes reach
  // it through `reloadVolumeKeys`.
  if (FlxG::sound) {
    FlxG::sound->muteKeys = muteKeys;
    FlxG::sound->volumeDownKeys = volumeDownKeys;
    FlxG::sound->volumeUpKeys = volumeUpKeys;
  }
  if (FlxG::keys) FlxG::keys->preventDefaultKeys = {FlxKey::TAB};
  // 4-6.
  PlayerSettings::init();
  auto entries = getIntroTextShit();
  // Without entries `curWacky` stays empty, and `beatHit` shows empty lines in its place.
  if (!entries.empty() && FlxG::random) curWacky = FlxG::random->getObject(entries);
  swagShader = make<ColorSwap>();
  // 7.
  MusicBeatState::create();
  // 8-10. The settings slot, settings, resolution, scores, completed weeks.
  if (!FlxG::save) FlxG::save = make<flixel::util::FlxSave>();
  // The slot is bound before anything is read from it: the completed weeks and the flashing answer
  // below come from this slot's data.
  FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH));
  ClientPrefs::loadPrefs();
  options::GraphicsSettingsSubState::onStartUpRes();
  Highscore::load();
  Ref<platform::rt::Record> data = FlxG::save->data;
  // A slot without completed weeks leaves the map that `StoryMenuState` already has.
  if (data && !data->get("weekCompleted").isNull()) {
    if (Ref<platform::rt::Record> weeks = data->get("weekCompleted").asRecord()) StoryMenuState::weekCompleted = weeks;
  }
  // 11.
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
  // 12. The first run asks about flashing lights first.
  if ((!data || data->get("flashing").isNull()) && !FlashingState::leftState) {
    // The switch happens while this state is still being created, so both transitions are skipped
    // for it.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    MusicBeatState::switchState(make<FlashingState>());
    // Returning here leaves the timer unset, so this instance builds no title. Once
    // `FlashingState::leftState` is set, a later `create` gets past the question even if the slot
    // still holds no answer.
    return;
  }
  // 13.
  if (!presenceStarted) {
    presenceStarted = true;
    DiscordClient::initialize();
    std::atexit(&shutDownPresence);
  }
  // Runs once, after one second. `update` may already see an accept in that time; `skipIntro` then
  // only remembers it.
  make<flixel::util::FlxTimer>()->start(1, Callable::bind(this, &TitleState::startIntro), 1);
}

// Sprites are added from back to front: background, dancer, logo, prompt, then `credGroup` with
// its black cover, then the partner logo. Moving `credGroup` earlier would let the title show
// through during the intro.
void TitleState::startIntro(Value timer) {
  (void)timer;
  if (!initialized && FlxG::sound && !FlxG::sound->music) {
    // Starts silent and fades to 0.7 over four seconds. Music that is already playing, as on a
    // return from the menu, is left alone.
    FlxG::sound->playMusic(Value(Paths::music("freakyMenu")), 0);
    if (FlxG::sound->music) FlxG::sound->music->fadeIn(4, 0, 0.7);
  }
  double bpm = layoutNumber("bpm");
  // A tempo of 0 or less is not passed to `Conductor`; `beatHit` then does nothing of its own, and
  // the intro ends on accept alone.
  _hasBeats = bpm > 0;
  if (_hasBeats) Conductor::changeBPM(bpm);
  persistentUpdate = true;

  Value background = titleJSON.isRecord() ? titleJSON.asRecord()->get("backgroundSprite") : Value();
  Ref<FlxSprite> bg;
  // An empty string, "none" and anything that is not a string all choose the black rectangle.
  if (background.isString() && !background.asString().empty() && background.asString() != "none") {
    bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image(background.asString()));
  } else {
    bg = blackRectangle();
  }
  add(bg);

  logoBl = make<FlxSprite>(layoutNumber("titlex"), layoutNumber("titley"));
  // The atlas has to be set before the animations are added, since `addByPrefix` looks for its
  // frames by name in the sprite's atlas.
  if (auto atlas = titleAtlas("logoBumpin")) logoBl->set_frames(atlas);
  logoBl->antialiasing = ClientPrefs::globalAntialiasing;
  logoBl->animation->addByPrefix("bump", "logo bumpin", 24, false);
  logoBl->animation->play(std::string("bump"));
  logoBl->updateHitbox();

  // This is the instance whose shader the dancer gets, and so the one whose hue `update` has to
  // change.
  swagShader = make<ColorSwap>();
  gfDance = make<FlxSprite>(layoutNumber("gfx"), layoutNumber("gfy"));
  if (auto atlas = titleAtlas("mainMenu")) gfDance->set_frames(atlas);
  std::vector<int32_t> left, right;
  // The one "mainMenu idle" animation is cut into two halves of 13 frames, 0 to 12 and 13 to 25,
  // which `beatHit` plays in turn. At 24 frames a second a half lasts about 0.54 seconds.
  for (int32_t i = 0; i <= 12; ++i) left.push_back(i);
  for (int32_t i = 13; i <= 25; ++i) right.push_back(i);
  gfDance->animation->addByIndices("danceLeft", "mainMenu idle", left, "", 24, false);
  gfDance->animation->addByIndices("danceRight", "mainMenu idle", right, "", 24, false);
  gfDance->antialiasing = ClientPrefs::globalAntialiasing;
  add(gfDance);
  gfDance->shader = swagShader->shader;
  add(logoBl);
  // The layout's "gfy" is not the final position: a value of 200 puts the dancer at 70.
  gfDance->y -= 130;

  titleText = make<FlxSprite>(layoutNumber("startx"), layoutNumber("starty"));
  if (auto atlas = titleAtlas("titleEnter")) titleText->set_frames(atlas);
  titleText->animation->addByPrefix("idle", "Press Enter to Begin", 24);
  titleText->animation->addByPrefix("press", "ENTER PRESSED", 24);
  titleText->antialiasing = ClientPrefs::globalAntialiasing;
  titleText->animation->play(std::string("idle"));
  titleText->updateHitbox();
  add(titleText);

  credGroup = make<flixel::group::FlxTypedGroup<FlxSprite>>();
  add(credGroup);
  // Not added to the state, so it draws nothing. It holds the same lines as `credGroup`, but
  // without the cover, which lets them be counted and cleared on their own.
  textGroup = make<flixel::group::FlxTypedGroup<Alphabet>>();
  blackScreen = blackRectangle();
  // The cover is the group's first member, so lines added later are drawn over it.
  credGroup->add(blackScreen);

  partnerLogo = make<FlxSprite>(0, FlxG::height * 0.52);
  partnerLogo->loadGraphic(Paths::image(PARTNER_LOGO));
  add(partnerLogo);
  partnerLogo->set_visible(false);
  // The order matters: the picture is scaled to 80 percent, the hitbox takes the new size, and
  // only then can centring use the right width.
  partnerLogo->setGraphicSize(static_cast<int32_t>(partnerLogo->get_width() * 0.8));
  partnerLogo->updateHitbox();
  partnerLogo->screenCenter(flixel::util::FlxAxes::X);
  partnerLogo->antialiasing = true;

  // Set only when all sprites exist, because `skipIntro` removes some of them and relies on this
  // flag.
  _introBuilt = true;
  // A later visit goes straight to the title; the first one only records that the title has been
  // built.
  if (initialized)
    skipIntro();
  else
    initialized = true;
  // An accept pressed before the title existed ends the intro now.
  if (_acceptWaiting) {
    // On a later visit the intro is already over by now, and the second `skipIntro` returns at
    // once.
    _acceptWaiting = false;
    skipIntro();
  }
}

// Rows count from 0 whatever is on screen, so this is for an empty screen. With an offset of -40,
// two lines stand at 160 and 230.
void TitleState::createCoolText(const std::vector<std::string>& textArray, double offset) {
  for (size_t i = 0; i < textArray.size(); ++i) {
    auto line = introLine(textArray[i], static_cast<double>(i), offset);
    if (credGroup && textGroup) {
      credGroup->add(line);
      textGroup->add(line);
    }
  }
}

void TitleState::addMoreText(const std::string& text, double offset) {
  if (!credGroup || !textGroup) return;
  // The row is the number of lines already shown, read before this one is added. After two lines
  // with an offset of -40, the third stands at 300.
  auto line = introLine(text, static_cast<double>(textGroup->get_length()), offset);
  credGroup->add(line);
  textGroup->add(line);
}

Ref<Alphabet> TitleState::introLine(const std::string& text, double row, double offset) {
  constexpr double kSideMargin = 40;
  auto line = make<Alphabet>(0, 0, text, true, false);
  // The width limit is set before centring, since it can change the line's width. On a screen 1280
  // wide it is 1200.
  line->set_maxWidth(FlxG::width - 2 * kSideMargin);
  line->screenCenter(flixel::util::FlxAxes::X);
  line->set_y(line->y + 200 + INTRO_ROW_PITCH * row + offset);
  return line;
}

void TitleState::deleteCoolText() {
  if (!credGroup || !textGroup) return;
  while (textGroup->get_length() > 0 && !textGroup->members.empty()) {
    Ref<Alphabet> first = textGroup->members[0];
    // The line must leave both groups, or it would stay on screen or be counted as a row. The
    // `true` takes the slot out of the list as well; without that the list would not get shorter
    // and this loop would not end. The cover stays, as it is not in `textGroup`.
    credGroup->remove(first, true);
    textGroup->remove(first, true);
  }
}

void TitleState::flashWhite(double duration) {
  // A player who switched flashing lights off gets no white flash.
  if (ClientPrefs::flashing && FlxG::camera) FlxG::camera->flash(0xFFFFFFFFu, duration);
}

// Reached from an accept, from beat 16 and from `startIntro`; the first call that finds the title
// built does the work and later ones return.
void TitleState::skipIntro() {
  if (skippedIntro) return;
  if (!_introBuilt) {
    _acceptWaiting = true;
    return;
  }
  remove(partnerLogo);
  flashWhite(4);
  remove(credGroup);
  skippedIntro = true;
}

void TitleState::confirm() {
  if (titleText) titleText->animation->play(std::string("press"));
  flashWhite(1);
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound("confirmMenu")), 0.7);
  // Stops further accepts from confirming again during the second before the menu opens.
  transitioning = true;
  make<flixel::util::FlxTimer>()->start(1, Callable::bind(this, &TitleState::toMainMenu), 1);
}

void TitleState::toMainMenu(Value timer) {
  (void)timer;
  MusicBeatState::switchState(make<MainMenuState>());
  closedState = true;
}

void TitleState::update(double elapsed) {
  // Set first, so that the base update at the end of this method works with this frame's music
  // time.
  if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();
  if (FlxG::keys && FlxG::keys->checkStatus(FlxKey::F, 2) && ClientPrefs::screenScaleMode != "ADAPTIVE")
    FlxG::set_fullscreen(!FlxG::get_fullscreen());

  Ref<Controls> c = get_controls();
  bool accept = (FlxG::keys && FlxG::keys->checkStatus(FlxKey::ENTER, 2)) || (c && c->get_ACCEPT());
  if (FlxG::gamepads && FlxG::gamepads->lastActive && FlxG::gamepads->lastActive->justPressed &&
      FlxG::gamepads->lastActive->justPressed->get_START())
    accept = true;

  // One press does one step. The press that ends the intro takes the second branch, so it cannot
  // also confirm in the same frame.
  if (!transitioning && skippedIntro && accept) {
    confirm();
  } else if (accept && !skippedIntro) {
    skipIntro();
  }
  if (swagShader && c) {
    // Scaled by the elapsed time, so the speed does not depend on the frame rate: holding the
    // control for one second shifts the hue by 0.1.
    if (c->get_UI_LEFT()) swagShader->set_hue(swagShader->get_hue() - elapsed * 0.1);
    if (c->get_UI_RIGHT()) swagShader->set_hue(swagShader->get_hue() + elapsed * 0.1);
  }
  MusicBeatState::update(elapsed);
}

void TitleState::beatHit() {
  MusicBeatState::beatHit();
  if (!_hasBeats) return;  // a layout without a tempo reports no beats
  if (logoBl) logoBl->animation->play(std::string("bump"), true);
  if (gfDance) {
    // Flipped before use: `danceLeft` starts false, so the first beat plays "danceRight".
    danceLeft = !danceLeft;
    gfDance->animation->play(std::string(danceLeft ? "danceRight" : "danceLeft"));
  }
  if (closedState) return;
  // Counts the beats this instance has received, not the song's own beat number. After an early
  // skip the count goes on, but its lines go into a `credGroup` that has left the state and are
  // not drawn.
  ++sickBeats;
  switch (sickBeats) {
    case 1: createCoolText({"Veltrum Engine by"}, 15); break;
    case 3:
      for (const std::string& line : CREDIT_LINES) addMoreText(line, 15);
      break;
    case 4: deleteCoolText(); break;
    case 5: createCoolText({"Not associated", "with"}, -40); break;
    case 7:
      addMoreText(PARTNER_LINE, -40);
      if (partnerLogo) partnerLogo->set_visible(true);
      break;
    case 8:
      deleteCoolText();
      if (partnerLogo) partnerLogo->set_visible(false);
      break;
    // An empty line is added even without a random text. It takes row 0, so the second part on
    // beat 11 still lands on row 1.
    case 9: createCoolText({curWacky.empty() ? std::string() : curWacky[0]}); break;
    case 11: addMoreText(curWacky.size() > 1 ? curWacky[1] : std::string()); break;
    case 12: deleteCoolText(); break;
    // The screen was cleared on beat 12, so these three lines build up on rows 0 to 2, at 200, 270
    // and 340.
    case 13: addMoreText("Tamberly"); break;
    case 14: addMoreText("Nocturo"); break;
    case 15: addMoreText("Groovak"); break;
    case 16: skipIntro(); break;
    default: break;
  }
}

void TitleState::destroy() {
  MusicBeatState::destroy();
  // The references are dropped after the base class has finished with its members. The intro and
  // beat code checks most of them for null.
  credGroup = nullptr;
  textGroup = nullptr;
  blackScreen = partnerLogo = logoBl = gfDance = titleText = nullptr;
  swagShader = nullptr;
}

// Static, because bindings can change when no title exists. If there is no sound front end yet,
// the lists are still kept and `create` hands them over.
void TitleState::reloadVolumeKeys() {
  muteKeys = ClientPrefs::copyKey(ClientPrefs::keysOf("volume_mute"));
  volumeDownKeys = ClientPrefs::copyKey(ClientPrefs::keysOf("volume_down"));
  volumeUpKeys = ClientPrefs::copyKey(ClientPrefs::keysOf("volume_up"));
  if (FlxG::sound) {
    FlxG::sound->muteKeys = muteKeys;
    FlxG::sound->volumeDownKeys = volumeDownKeys;
    FlxG::sound->volumeUpKeys = volumeUpKeys;
  }
}

// After the players' controls (PlayerSettings_bindings), as before.
RT_STATIC_INIT(TitleState_volumeKeys, 1) { ClientPrefs::addBindingApplier(&TitleState::reloadVolumeKeys); }

// The quoted names are the ones used for access by name, so they must stay the same when a C++
// member is renamed. The defaults given with the methods repeat those in the class declaration and
// have to change with them.
RT_REFLECT(TitleState, "TitleState") {
  using T = TitleState;
  c.constructor<>();
  c.staticField("muteKeys", &T::muteKeys);
  c.staticField("volumeDownKeys", &T::volumeDownKeys);
  c.staticField("volumeUpKeys", &T::volumeUpKeys);
  c.staticField("initialized", &T::initialized);
  c.staticField("closedState", &T::closedState);
  c.field("titleJSON", &T::titleJSON);
  c.field("curWacky", &T::curWacky);
  c.field("credGroup", &T::credGroup);
  c.field("textGroup", &T::textGroup);
  c.field("blackScreen", &T::blackScreen);
  c.field("partnerLogo", &T::partnerLogo);
  c.field("logoBl", &T::logoBl);
  c.field("gfDance", &T::gfDance);
  c.field("danceLeft", &T::danceLeft);
  c.field("titleText", &T::titleText);
  c.field("swagShader", &T::swagShader);
  c.field("sickBeats", &T::sickBeats);
  c.field("skippedIntro", &T::skippedIntro);
  c.field("transitioning", &T::transitioning);
  c.method("startIntro", &T::startIntro, {Value()});
  c.staticMethod("getIntroTextShit", &T::getIntroTextShit);
  c.method("createCoolText", &T::createCoolText, {Value(), 0.0});
  c.method("addMoreText", &T::addMoreText, {Value(), 0.0});
  c.method("deleteCoolText", &T::deleteCoolText);
  c.method("skipIntro", &T::skipIntro);
}
