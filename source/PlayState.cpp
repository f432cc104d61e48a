/*
 * Runs the playing of one song: it builds the cameras, stage, characters, HUD and notes, then
 * advances them frame by frame until the song ends, is paused or is left for an editor. create
 * turns the shared chart in SONG into that set-up in a fixed order, and update then moves the
 * camera, clock, notes and events forward, while stepHit and beatHit handle the musical grid. Much
 * of the work is passed on to part objects for notes, hits, clock, cut-scenes and ending, and this
 * class holds the state they share. Scripts are told of the main moments through raise and publish
 * and can veto some of them. The table at the end gives scripts access to fields and methods by
 * name.
 */
#include "PlayState.h"

#include <algorithm>
#include <cmath>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "EventValue.h"
#include "CoolUtil.h"
#include "CustomFadeTransition.h"
#include "GameOverSubstate.h"
#include "Highscore.h"
#include "ModchartSprite.h"
#include "LoadingState.h"
#include "PauseSubState.h"
#include "ScriptTime.h"
#include "StateLookup.h"
#include "SongAchievements.h"
#include "SongPictures.h"
#include "SongPlayHelpers.h"
#include "StoryMenuState.h"
#include "ModsList.h"
#include "Paths.h"
#include "SectionNote.h"
#include "Song.h"
#include "SongChart.h"
#include "StageData.h"
#include "TitleState.h"
#include "WeekData.h"
#include "stages/LimoStage.h"
#include "stages/PhillyStage.h"
#include "stages/SpookyStage.h"
#include "shaders/ChromaticAberrationEffect.h"
#include "shaders/WiggleEffect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/ScratchList.h"
#include "Conductor.h"
#include "DialogueBox.h"
#include "DialogueDocument.h"
#include "FlxVideo.h"
#include "DebugLuaText.h"
#include "DiscordClient.h"
#include "PlayerSettings.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/PartField.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/app/Lib.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/FlxSave.h"
#include "engine/math/FlxRect.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxRandom.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/gl/ShaderFilter.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "engine/graphics/frames/FlxFrame.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// These statics belong to no single song play: they keep their values when one state is destroyed
// and the next is made. What has to start afresh with a song must therefore be reset by code,
// since constructing a new PlayState does not touch them.
Ref<Array> PlayState::ratingStuff;
// Held weakly, so this pointer never keeps a finished song play alive. create sets it and destroy
// clears it, so code that runs outside those two calls must expect null.
platform::rt::WeakRef<PlayState> PlayState::instance;
// The chart as a dynamic record. A null value means that no song was chosen, which loadChart
// answers by loading the tutorial; readers elsewhere test isRecord before they take a field.
Value PlayState::SONG;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int32_t PlayState::storyDifficulty = 1;
int32_t PlayState::campaignScore = 0;
int32_t PlayState::campaignMisses = 0;
bool PlayState::seenCutscene = false;
int32_t PlayState::deathCounter = 0;
double PlayState::daPixelZoom = 6;
size_t PlayState::maxPopUps = PlayState::DEFAULT_MAX_POP_UPS;
bool PlayState::isPixelStage = false;
std::string PlayState::curStage;
bool PlayState::chartingMode = false;
bool PlayState::changedDifficulty = false;
// The camera target and the follow object handed from one song to the next. create takes them over
// and sets both back to null, so a handover is used once.
Ref<flixel::math::FlxPoint> PlayState::prevCamFollow;
Ref<flixel::FlxObject> PlayState::prevCamFollowPos;
std::string PlayState::othersCodeName = "otherAchievements";

PlayState::PlayState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), wiggleShit(make<WiggleEffect>()) {
  // The hooks are set in the constructor, before create or update can run, so the note field has
  // its callbacks by the time it first reports a note.
  wireNoteField();
}

// Builds a fresh table of two-element rows, a name and an upper figure, in rising order of the
// figure. They are ordinary dynamic arrays because the table is registered for scripts as
// ratingStuff. A new array comes back from every call, so edits to one do not reach another.
Ref<Array> PlayState::defaultRatingStuff() {
  auto row = [](const char* name, double bound) { return Value(Array::of({Value(name), Value(bound)})); };
  return Array::of({row("You Suck!", 0.2), row("Shit", 0.4), row("Bad", 0.5), row("Bruh", 0.6), row("Meh", 0.69),
                    row("Nice", 0.7), row("Good", 0.8), row("Great", 0.9), row("Sick!", 1.0),
                    row("Perfect!!", 1.0)});
}

// Stops a running fade of the music and forgets its tween, so the fade cannot go on changing the
// volume after the song has been left. Does nothing without a sound system or music. The editor
// openers call it before they switch state.
void PlayState::cancelMusicFadeTween() {
  if (!FlxG::sound || !FlxG::sound->music) return;
  auto& music = FlxG::sound->music;
  if (music->fadeTween) music->fadeTween->cancel();
  music->fadeTween = nullptr;
}

// -- Life cycle ------------------------------------------------------------------

// -- Set-up ---------------------------------------------------------------------

namespace {

// A name from a chart that becomes part of a path: one plain name only.
bool isPlainName(const std::string& name, const char* what) {
  // Keeps separators and parent steps in chart text out of script and data paths. The caller
  // decides what a refusal means: a character falls back to the default, a stage to the default
  // stage data, and a named script is skipped.
  if (ModsList::isPlainFolderName(name)) return true;
  RT_TRACE(std::string("The ") + what + " \"" + name + "\" is refused: it is not a plain name");
  return false;
}

// Reads a text field without failing: a value that is no record, a missing key and a value of
// another type all give the empty string. Callers can thus treat empty as "not given", as create
// does for the stage and gfVersion.
std::string textField(const Value& record, std::string_view key) {
  Value v = record.isRecord() ? record.get(key) : Value();
  return v.isString() ? v.asString() : "";
}

// Reads one coordinate from a list in the stage data. With a list of [770, "x"], index 0 gives 770
// and index 1 gives the fallback, so one bad entry does not discard the other.
double slot(const Value& pair, int32_t index, double fallback) {
  if (!pair.isArray()) return fallback;
  Value v = platform::rt::Reflection::getIndex(pair, index);
  return v.isNumber() ? v.asFloat() : fallback;
}

Ref<flixel::FlxCameraList> cameraList(const Ref<flixel::FlxCamera>& camera) {
  return flixel::FlxCameraList::of({camera});
}

}  // namespace

std::string PlayState::stageOfSong(const std::string& songPath) {
  // Built on the first call and kept. The match is exact, so the argument has to be in the path
  // form that songPathOf gives: "winter-horrorland" finds "mallEvil", while "Winter Horrorland"
  // would end at the default "stage".
  static const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
      {{"spookeez", "south", "monster"}, "spooky"},
      {{"pico", "blammed", "philly", "philly-nice"}, "philly"},
      {{"milf", "satin-panties", "high"}, "limo"},
      {{"cocoa", "eggnog"}, "mall"},
      {{"winter-horrorland"}, "mallEvil"},
      {{"senpai", "roses"}, "school"},
      {{"thorns"}, "schoolEvil"},
  };
  for (const auto& [songs, stage] : table)
    if (std::find(songs.begin(), songs.end(), songPath) != songs.end()) return stage;
  return "stage";
}

// The girlfriend for charts that name none. It goes by the stage, not the song, so a chart that
// sets its own stage gets the girlfriend that matches it.
std::string PlayState::girlfriendOfStage(const std::string& stage) {
  if (stage == "limo") return "gf-car";
  if (stage == "mall" || stage == "mallEvil") return "gf-christmas";
  if (stage == "school" || stage == "schoolEvil") return "gf-pixel";
  return "gf";
}

bool PlayState::loadChart() {
  // A chart that is already set is kept as it is, and the tutorial is loaded just when SONG is
  // null. If loading throws, the assignment never happens, SONG stays null and the false result
  // makes create leave for the title screen.
  if (!SONG.isNull()) return true;
  try {
    SONG = Song::loadFromJson("tutorial", "tutorial");
    return true;
  } catch (const platform::rt::Error& e) {
    RT_TRACE("No chart to play, and \"tutorial\" cannot be loaded: " + e.get_message());
    return false;
  }
}

void PlayState::readKeyLists() {
  // Fetches one binding by name as a list of key codes. With no bindings loaded, or an entry that
  // is no array, the list is empty and the action simply has no keys.
  auto bound = [](const char* name) {
    Value keys = ClientPrefs::keyBinds ? ClientPrefs::keyBinds->get(name) : Value();
    std::vector<int32_t> list;
    if (keys.isArray())
      for (const Value& key : keys.asArray()->items) list.push_back(key.asInt());
    return ClientPrefs::copyKey(list);
  };
  debugKeysChart = bound("debug_1");
  debugKeysCharacter = bound("debug_2");
  // The position in this list is the lane number: 0 left, 1 down, 2 up, 3 right. getKeyFromEvent
  // turns a key into a lane by it, so the order must not change.
  keysArray = {bound("note_left"), bound("note_down"), bound("note_up"), bound("note_right")};
  // One "not held" flag per lane, in the same order as keysArray. The flags are appended, so a
  // second call on the same state would leave eight of them.
  for (size_t i = 0; i < keysArray.size(); ++i) keysPressed->push(Value(false));
}

void PlayState::makeCameras() {
  camGame = make<flixel::FlxCamera>();
  camHUD = make<flixel::FlxCamera>();
  camOther = make<flixel::FlxCamera>();
  // Clears the alpha byte and keeps the colour, which makes the background transparent. With an
  // opaque background these two cameras, drawn later, would cover the game camera beneath them.
  camHUD->bgColor &= 0x00FFFFFFu;
  camOther->bgColor &= 0x00FFFFFFu;
  // The order of adding is the order of drawing: the game lies lowest, the HUD over it, and
  // camOther on top for debug lines and transitions.
  FlxG::cameras->reset(camGame);
  FlxG::cameras->add(camHUD, true);
  FlxG::cameras->add(camOther, true);
  // Narrows the default to the game camera after the other two were added. A sprite that is given
  // no camera then shows in the game view, and HUD members have to be given camHUD explicitly, as
  // create does near its end.
  flixel::FlxCamera::set_defaultCameras(cameraList(camGame));
  CustomFadeTransition::nextCamera = camOther;
}

void PlayState::buildStage() {
  // curStage must be settled and the character groups made before this runs, because the props
  // receive this state and can reach both while they are created.
  _stage = StageProps::of(curStage, *this);
  _stage->create();
}

StageProps& PlayState::stageProps() {
  // Makes the props on demand without calling their create. A call that comes before buildStage,
  // or in a state that never built its stage, thus still has an object to answer it.
  if (!_stage) _stage = StageProps::of(curStage, *this);
  return *_stage;
}

// -- Camera aim ---------------------------------------------------------------------

void PlayState::snapCamFollowToPos(double x, double y) {
  // Moves the target and the follow object together, so the camera jumps there. Setting camFollow
  // alone makes update glide towards it over several frames.
  if (camFollow) camFollow->set(x, y);
  if (camFollowPos) camFollowPos->setPosition(x, y);
}

void PlayState::moveCameraSection(std::optional<int32_t> sec) {
  // No section given means the first one. An index outside the chart, a missing section list or a
  // section that is no record leaves the camera where it was.
  const int32_t index = sec.value_or(0);
  Value sections = SONG.isRecord() ? SONG.get("notes") : Value();
  if (!sections.isArray() || index < 0 || index >= sections.asIArray()->get_length()) return;
  Value section = platform::rt::Reflection::getIndex(sections, index);
  if (!section.isRecord() || !camFollow) return;
  // A girlfriend section wins over mustHitSection. If the song has no girlfriend, the test falls
  // through and the camera goes to the opponent or the player as usual.
  if (section.get("gfSection").truthy() && gf) {
    auto mid = gf->getMidpoint();
    const auto& offset = gf->cameraPosition;
    camFollow->set(mid->x + (offset.size() > 0 ? offset[0] : 0), mid->y + (offset.size() > 1 ? offset[1] : 0));
    // Midpoints come from a shared pool. After put the point may be handed out again with other
    // values, so its coordinates have to be read before this line.
    mid->put();
    tweenCamIn();
    raise("onMoveCamera", {Value("gf")});
    return;
  }
  if (!section.get("mustHitSection").truthy()) {
    moveCamera(true);
    raise("onMoveCamera", {Value("dad")});
  } else {
    moveCamera(false);
    raise("onMoveCamera", {Value("boyfriend")});
  }
}

void PlayState::moveCamera(bool isDad) {
  if (!camFollow) return;
  auto offset = [](const Character& character, size_t i) {
    return i < character.cameraPosition.size() ? character.cameraPosition[i] : 0.0;
  };
  if (isDad) {
    if (!dad) return;
    auto mid = dad->getMidpoint();
    // The opponent's target is the midpoint moved right by 150 and up by 100, plus the character's
    // own offset. A midpoint of (300, 400) with an offset of (20, -10) gives (470, 290).
    camFollow->set(mid->x + 150 + offset(*dad, 0), mid->y - 100 + offset(*dad, 1));
    mid->put();
    tweenCamIn();
    return;
  }
  if (!boyfriend) return;
  auto mid = boyfriend->getMidpoint();
  // The shift towards the player comes from the stage, since stages frame the player differently.
  // The coordinates are copied out before the pooled midpoint is given back.
  const auto [shiftX, shiftY] = stageProps().playerCameraShift();
  const double x = mid->x + shiftX, y = mid->y + shiftY;
  mid->put();
  // The x offset is subtracted here, while the opponent's is added, so a positive x offset moves
  // the view left for the player. With x = 800, y = 400 and an offset of (10, 20) the target is
  // (790, 420).
  camFollow->set(x - offset(*boyfriend, 0), y + offset(*boyfriend, 1));
  zoomTutorialCamera(1);
}

void PlayState::tweenCamIn() { zoomTutorialCamera(1.3); }

void PlayState::zoomTutorialCamera(double zoom) {
  // Acts in the tutorial alone and runs one tween at a time: a request made while cameraTwn is set
  // is dropped, not queued. A zoom that is already reached starts nothing, which matters because
  // beatHit may aim the camera again on every beat.
  if (song_play::songPathOf(SONG) != "tutorial" || cameraTwn || !camGame || camGame->get_zoom() == zoom) return;
  // The callback clears cameraTwn, and until it does no further zoom is possible. It holds the
  // state weakly, so a tween that outlives the song play neither keeps it alive nor touches a
  // destroyed one.
  auto options = platform::rt::Record::of(
      {{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::elasticInOut)},
       {"onComplete", platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(this)](Value) {
          if (auto play = weak.lock()) play->cameraTwn = nullptr;
        })}});
  // Four steps, turned from milliseconds into seconds: a stepCrochet of 150 gives a tween of 0.6
  // seconds.
  cameraTwn = flixel::tweens::FlxTween::tween(Value(camGame), platform::rt::Record::of({{"zoom", Value(zoom)}}),
                                              Conductor::stepCrochet * 4 / 1000, options);
}

// -- Scripts of the set-up -----------------------------------------------------------

void PlayState::startScriptsIn(const std::vector<std::string>& folders) { songScripts->startScriptsIn(folders); }

std::vector<std::string> PlayState::scriptFolders(const std::string& under) { return SongScripts::scriptFolders(under); }

std::optional<std::string> PlayState::contentScript(const std::string& relative) {
  return SongScripts::contentScript(relative);
}

void PlayState::startNamedScripts(const char* folder, const Map& names, const char* what) {
  // Starts the script belonging to each name in the map, if there is one. A null map, a name that
  // is not plain and a name without a script file are passed over; none of them stops the song.
  if (!names) return;
  for (const std::string& name : names->keys()) {
    if (!isPlainName(name, what)) continue;
    if (auto path = contentScript(std::string(folder) + name + ".lua")) startScript(*path);
  }
}

void PlayState::startCharacterLua(const std::string& name) {
  if (!isPlainName(name, "character")) return;
  std::optional<std::string> path = contentScript("characters/" + name + ".lua");
  if (!path) return;
  // Several characters can share one file, for instance when the player and the opponent are the
  // same character. This check keeps the script from being started twice and so from answering
  // every event twice.
  if (songScripts->isRunning(*path)) return;
  startScript(*path);
}

void PlayState::startCharacterPos(const Ref<Character>& character, bool gfCheck) {
  if (!character) return;
  // Matches by prefix, so "gf", "gf-car" and "gf-christmas" all qualify. Such an opponent is put
  // in the girlfriend's place, with her scroll factor, before its own offset is added.
  if (gfCheck && character->curCharacter.rfind("gf", 0) == 0) {
    character->set_x(GF_X);
    character->set_y(GF_Y);
    character->scrollFactor->set(0.95, 0.95);
  }
  // The offset is added to the present position, so this is to be called once per character: from
  // x = 100 with an offset of -20 the first call gives 80 and a second would give 60.
  const auto& offset = character->positionArray;
  character->set_x(character->x + (offset.size() > 0 ? offset[0] : 0));
  character->set_y(character->y + (offset.size() > 1 ? offset[1] : 0));
}

// Works through three sources in turn: the named character, the default character's file, and last
// the built-in default. Errors of the first two are traced and swallowed, so a damaged mod file
// changes who appears and set-up continues.
Ref<Character> PlayState::makeCharacter(const std::string& name, bool player) {
  // A name that is not plain loads the default character, as a missing file does.
  const std::string& safe = isPlainName(name, "character") ? name : Character::DEFAULT_CHARACTER;
  try {
    return buildCharacter(safe, player);
  } catch (const std::exception& e) {
    // A broken character file costs its character, never the song.
    RT_TRACE("Character \"" + safe + "\" is replaced by the default character: " + e.what());
  }
  try {
    return buildCharacter(Character::DEFAULT_CHARACTER, player);
  } catch (const std::exception& e) {
    RT_TRACE("The default character's file is broken too, the built-in one is used: " + std::string(e.what()));
  }
  // The scope object has to be alive while the character is built, which is why it is a named
  // local: it ends after the return value has been made. The last attempt is not guarded, so an
  // exception here reaches the caller.
  Character::BuiltInDefaultScope builtIn;
  return buildCharacter(Character::DEFAULT_CHARACTER, player);
}

Ref<Character> PlayState::buildCharacter(const std::string& name, bool player) {
  // The player must be made as a Boyfriend: create casts the result of a player request to that
  // type.
  if (player) return make<Boyfriend>(0, 0, name);
  return make<Character>(0, 0, name);
}

void PlayState::addCharacterToList(const std::string& newCharacter, int32_t type) {
  // The type number picks the map and the group together: 0 the player, 1 the opponent, 2 the
  // girlfriend. Another number leaves both null, and the next line then returns without doing
  // anything.
  Map map = type == 0 ? boyfriendMap : type == 1 ? dadMap : type == 2 ? gfMap : nullptr;
  Ref<CharacterGroup> group = type == 0 ? boyfriendGroup : type == 1 ? dadGroup : type == 2 ? gfGroup : nullptr;
  // A name already in the map was prepared earlier. Returning here avoids building a second copy
  // that would stay in the group unseen.
  if (!map || !group || map->find(newCharacter)) return;
  Ref<Character> character = makeCharacter(newCharacter, type == 0);
  if (type == 2) character->scrollFactor->set(0.95, 0.95);
  map->set(newCharacter, Value(character));
  group->add(character);
  // The girlfriend check is asked for the opponent alone, as create does for the first opponent,
  // so a character swapped in later stands where an initial one would.
  startCharacterPos(character, type == 1);
  // Almost but not quite transparent. The engine does not draw a sprite whose alpha is exactly 0,
  // so this value keeps the waiting character drawn while nobody can see it.
  character->set_alpha(0.00001);
  startCharacterLua(character->curCharacter);
}

// -- The HUD --------------------------------------------------------------------

void PlayState::reloadHealthBarColors() {
  // Needs both characters because the bar shows a colour for each side. A call made before create
  // has both of them changes nothing.
  if (!dad || !boyfriend) return;
  hud.reloadHealthBarColors(*dad, *boyfriend);
}

// -- create ------------------------------------------------------------------------

void PlayState::create() {
  // Set-up depends on its order: chart, stage data, groups, stage, general and stage scripts,
  // characters, notes, HUD, song scripts, and last the key listeners. Scripts run in the middle of
  // it, so what they can reach depends on where in this sequence they are started.
  Paths::clearStoredMemory();
  // Before anything else: what create builds may already look for it.
  instance = this;
  readKeyLists();
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();

  auto setting = [](const char* name, Value fallback) { return ClientPrefs::getGameplaySetting(name, fallback); };
  // The player's modifiers are read once per song, each with a neutral fallback: a factor of 1 for
  // gain and loss, and off for the switches. Changing a setting later has no effect on these
  // copies.
  healthGain = setting("healthgain", Value(1.0)).asFloat();
  healthLoss = setting("healthloss", Value(1.0)).asFloat();
  instakillOnMiss = setting("instakill", Value(false)).truthy();
  practiceMode = setting("practice", Value(false)).truthy();
  cpuControlled = setting("botplay", Value(false)).truthy();

  shader_chromatic_abberation = make<ChromaticAberrationEffect>();

  makeCameras();
  grpNoteSplashes = make<flixel::group::FlxTypedGroup<NoteSplash>>();
  persistentUpdate = true;
  persistentDraw = true;

  if (!loadChart()) {
    // Nothing to play: back to the first screen instead of a state without a chart.
    MusicBeatState::create();
    // This early return comes before strumLineNotes is made. update recognises such a half-built
    // state by that null pointer and runs just the base and the effects until the title screen
    // takes over.
    MusicBeatState::switchState(make<TitleState>());
    return;
  }
  Conductor::mapBPMChanges(SONG);
  Conductor::changeBPM(Song::numberOf(SONG, "bpm"));

  // The index is shared between songs while the list of difficulties can change, so both ends are
  // checked. An index outside the list gives an empty label.
  storyDifficultyText = storyDifficulty >= 0 && storyDifficulty < static_cast<int32_t>(CoolUtil::difficulties.size())
                            ? CoolUtil::difficulties[static_cast<size_t>(storyDifficulty)]
                            : "";
  if (isStoryMode) {
    Ref<WeekData> week = WeekData::getCurrentWeek();
    detailsText = "Story Mode: " + (week && week->weekName ? *week->weekName : std::string(""));
  } else {
    detailsText = "Freeplay";
  }
  detailsPausedText = "Paused - " + detailsText;
  // Done before the first script starts, so nothing that a script sets for the game-over screen
  // afterwards is wiped by this reset.
  GameOverSubstate::resetVariables();

  const std::string songName = song_play::songPathOf(SONG);
  curStage = textField(SONG, "stage");
  // The stage in the chart comes first, and the table by song name fills in when it is empty.
  // curStage has to be final here because the stage data, the girlfriend and the stage script are
  // chosen by it.
  if (curStage.empty()) curStage = stageOfSong(songName);
  // A stage name that is not plain has no file and no script: the defaults hold.
  const bool stageIsPlain = isPlainName(curStage, "stage");
  Ref<platform::rt::Record> stageData =
      stageIsPlain ? StageData::stageFileOrDefault(curStage) : StageData::defaultStageFile();
  Value data(stageData);
  // Stage data can be written by hand, so a value that is no number falls back to 0.9. update
  // draws the camera back to this zoom after each bump.
  defaultCamZoom = data.get("defaultZoom").isNumber() ? data.get("defaultZoom").asFloat() : 0.9;
  isPixelStage = data.get("isPixelStage").truthy();
  // The fallback positions apply to each coordinate on its own. The groups below are made at these
  // points, and startCharacterPos reuses GF_X and GF_Y for an opponent who takes the girlfriend's
  // place.
  BF_X = slot(data.get("boyfriend"), 0, 770);
  BF_Y = slot(data.get("boyfriend"), 1, 100);
  GF_X = slot(data.get("girlfriend"), 0, 400);
  GF_Y = slot(data.get("girlfriend"), 1, 130);
  DAD_X = slot(data.get("opponent"), 0, 100);
  DAD_Y = slot(data.get("opponent"), 1, 100);
  // From here the song's pictures decode on worker threads while set-up
  // goes on in its own order; the workers are gone when create returns.
  std::unique_ptr<platform::display::PngPrefetch> decoding =
      SongPictures::decodeAhead(SongPictures::keysFor(SONG, curStage, isPixelStage, ClientPrefs::lowQuality));

  boyfriendGroup = make<CharacterGroup>(BF_X, BF_Y);
  dadGroup = make<CharacterGroup>(DAD_X, DAD_Y);
  gfGroup = make<CharacterGroup>(GF_X, GF_Y);

  // Comes after the groups are made and before they are added. Members draw in the order in which
  // they were added, so what the stage adds now lies under the characters.
  buildStage();
  if (isPixelStage) introSoundsSuffix = "-pixel";

  // Back to front: girlfriend, the stage's middle layer, opponent, player, the stage's front
  // layer. Moving one of these calls changes who covers whom.
  add(gfGroup);
  _stage->addOverGirlfriend();
  add(dadGroup);
  add(boyfriendGroup);
  _stage->addOverCharacters();

  luaDebugGroup = make<flixel::group::FlxTypedGroup<flixel::text::FlxText>>();
  luaDebugGroup->set_cameras(cameraList(camOther));
  add(luaDebugGroup);

  // The song's refusals of scripts show where the modder looks.
  songScripts->onNotice = [self = platform::rt::WeakRef<PlayState>(this)](const std::string& line) {
    RT_TRACE(line);
    if (auto play = self.lock()) play->addTextToDebug(line);
  };
  startScriptsIn(scriptFolders("scripts/"));
  if (stageIsPlain)
    if (auto path = contentScript("stages/" + curStage + ".lua")) startScript(*path);

  // Runs after the general and stage scripts, because one of them may have made its own
  // "blammedLightsBlack" sprite, which is then used in place of a new one.
  placeBlammedLights();

  std::string gfVersion = textField(SONG, "gfVersion");
  if (gfVersion.empty()) {
    gfVersion = girlfriendOfStage(curStage);
    // Written back into the chart, so later readers of SONG, and a restart with the same chart,
    // find the girlfriend chosen here.
    SONG.set("gfVersion", Value(gfVersion));
  }
  gf = makeCharacter(gfVersion, false);
  startCharacterPos(gf);
  gf->scrollFactor->set(0.95, 0.95);
  gfGroup->add(gf);
  startCharacterLua(gf->curCharacter);

  // An opponent whose name begins with "gf" is moved to the girlfriend's place by the second
  // argument. The real girlfriend is hidden for that case further down.
  dad = makeCharacter(textField(SONG, "player2"), false);
  startCharacterPos(dad, true);
  dadGroup->add(dad);
  startCharacterLua(dad->curCharacter);

  boyfriend = makeCharacter(textField(SONG, "player1"), true).cast<Boyfriend>();
  startCharacterPos(boyfriend);
  boyfriendGroup->add(boyfriend);
  startCharacterLua(boyfriend->curCharacter);

  // The opening view is centred on the girlfriend. It is taken before the visibility change below
  // and used much later, when the follow objects exist.
  auto camPos = gf->getGraphicMidpoint();
  const double camX = camPos->x + (gf->cameraPosition.size() > 0 ? gf->cameraPosition[0] : 0);
  const double camY = camPos->y + (gf->cameraPosition.size() > 1 ? gf->cameraPosition[1] : 0);
  camPos->put();

  if (dad->curCharacter.rfind("gf", 0) == 0) {
    // Sets the position outright, which also removes the offset that startCharacterPos had added.
    // Both figures would otherwise stand in one spot, so the girlfriend is hidden.
    dad->setPosition(GF_X, GF_Y);
    gf->set_visible(false);
  }
  _stage->createPost();

  cutscenes.readDialogue(songName);

  // A start well below zero keeps the song position ahead of the first notes until the countdown
  // and the song clock take over.
  Conductor::songPosition = -5000;
  strumLine = make<flixel::FlxSprite>(ClientPrefs::middleScroll ? STRUM_X_MIDDLESCROLL : STRUM_X, 50);
  strumLine->makeGraphic(FlxG::width, 10);
  // With notes running downwards the line sits 150 pixels above the bottom edge: on a screen 720
  // high that is y = 570 in place of 50.
  if (ClientPrefs::downScroll) strumLine->set_y(FlxG::height - 150);
  strumLine->scrollFactor->set(0, 0);

  updateTime = hud.buildTimeBar(*this, Value(Ref<PlayState>(this)), SONG.get("song").asString());
  strumLineNotes = make<StrumGroup>();
  add(strumLineNotes);
  add(grpNoteSplashes);
  if (ClientPrefs::timeBarType == "Song Name") {
    timeTxt->set_size(24);
    timeTxt->set_y(timeTxt->y + 3);
  }
  // One unseen splash, so that the splash images load before play.
  auto splash = make<NoteSplash>(100, 100, 0);
  splash->set_alpha(0);
  grpNoteSplashes->add(splash);
  opponentStrums = make<StrumGroup>();
  playerStrums = make<StrumGroup>();

  // Has to come before the two steps below: preparePopUps reads unspawnNotes, and the script loops
  // read the note types and events found in the chart.
  generateSong(SONG.get("song").asString());
  preparePopUps();
  startNamedScripts("custom_notetypes/", noteTypeMap, "note type");
  startNamedScripts("custom_events/", eventPushedMap, "event");
  // Both maps serve just to choose the scripts above. From here on they are null, and code that
  // reads them, scripts included, must allow for that.
  noteTypeMap = nullptr;
  eventPushedMap = nullptr;

  camFollow = flixel::math::FlxPoint::get();
  camFollowPos = make<flixel::FlxObject>(0, 0, 1, 1);
  snapCamFollowToPos(camX, camY);
  // A view handed over by the previous song replaces the one just set, so the camera carries on
  // from where it was and does not jump back to the girlfriend.
  if (prevCamFollow) {
    camFollow = prevCamFollow;
    prevCamFollow = nullptr;
  }
  if (prevCamFollowPos) {
    camFollowPos = prevCamFollowPos;
    prevCamFollowPos = nullptr;
  }
  add(camFollowPos);
  // The camera is locked to camFollowPos with no smoothing of its own. The glide comes from
  // update, which moves that object a part of the way towards camFollow every frame.
  camGame->follow(camFollowPos.get(), flixel::FlxCameraFollowStyle::LOCKON, 1);
  camGame->set_zoom(defaultCamZoom);
  camGame->focusOn(camFollow.get());
  FlxG::worldBounds->set(0, 0, FlxG::width, FlxG::height);
  FlxG::fixedTimestep = false;
  moveCameraSection(0);

  // Both characters must exist by now, since the bar takes their icons and colours from them.
  hud.buildHealthBar(*this, Value(Ref<PlayState>(this)), *boyfriend, *dad, cpuControlled);

  // From here to the end of create the name hud means this camera list and hides the member that
  // owns the bars. Calls to that member have to stand above this line.
  auto hud = cameraList(camHUD);
  for (flixel::FlxBasic* basic :
       std::initializer_list<flixel::FlxBasic*>{strumLineNotes.get(), grpNoteSplashes.get(), notes.get(), healthBar.get(),
                                                healthBarBG.get(), iconP1.get(), iconP2.get(), scoreTxt.get(),
                                                botplayTxt.get(), timeBar.get(), timeBarBG.get(), timeTxt.get(),
                                                pixelDialogueBox.get()})
    if (basic) basic->set_cameras(hud);

  startingSong = true;
  // The song's own scripts start after the characters, notes and HUD are in place and before the
  // opening begins, so they can change all of these before anything moves.
  startScriptsIn(scriptFolders("data/" + songName + "/"));
  cutscenes.startOpening();

  RecalculateRating();
  for (const char* miss : {"missnote1", "missnote2", "missnote3"}) CoolUtil::precacheSound(miss);

  DiscordClient::changePresence(detailsText, SONG.get("song").asString() + " (" + storyDifficultyText + ")",
                                iconP2->getCharacter());
  // In controller mode no keyboard listeners are attached. The flag records whether they were, so
  // destroy removes them just when there is something to remove, even if the setting has changed
  // since.
  if (!ClientPrefs::controllerMode) {
    if (auto* stage = FlxG::get_stage()) {
      stage->addEventListener(platform::app::KeyboardEvent::KEY_DOWN,
                              platform::rt::Callable::bind(this, &PlayState::onKeyPress));
      stage->addEventListener(platform::app::KeyboardEvent::KEY_UP,
                              platform::rt::Callable::bind(this, &PlayState::onKeyRelease));
      _keyListenersAdded = true;
    }
  }
  // Turns a number of frames, at 60 to the second, into milliseconds.
  Conductor::safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
  // The last script event of the set-up. Scripts from every group above hear it, so it is the
  // place for changes that need the whole scene.
  callOnLuas("onCreatePost", make<Array>());
  MusicBeatState::create();
  // Room in the draw order for every prepared pop-up at once.
  members.reserve(members.size() + get_popUpsPooled());
  // Ends the decoding workers before unused pictures are cleared, so none of them is still at work
  // on a picture while that happens.
  decoding.reset();
  Paths::clearUnusedMemory();
}

// Compares by identity and gives the place in the draw order, or -1 for something that is not a
// member.
int32_t PlayState::memberIndex(const platform::rt::Ref<flixel::FlxBasic>& member) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].get() == member.get()) return static_cast<int32_t>(i);
  return -1;
}

void PlayState::placeBlammedLights() {
  if (!modchartSprites->find("blammedLightsBlack")) {
    // Twice the screen size and shifted by half a screen: at a width of 1280 it reaches from -640
    // to 1920. The margin keeps the view covered when the camera moves or zooms out.
    auto black = make<ModchartSprite>(FlxG::width * -0.5, FlxG::height * -0.5);
    black->wasAdded = true;
    black->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFF000000u));
    // Looks for a place under the characters. With the girlfriend's group at 3, the opponent's at
    // 5 and the player's at 6, the black sprite is inserted at 3 and the groups move up by one.
    int32_t position = memberIndex(gfGroup);
    if (memberIndex(boyfriendGroup) < position) position = memberIndex(boyfriendGroup);
    else if (memberIndex(dadGroup) < position) position = memberIndex(dadGroup);
    insert(position, black);
    modchartSprites->set("blammedLightsBlack", Value(black));
    // The stage's lights go directly above the black sprite and so still below the characters,
    // which lets them shine while the scenery is dark.
    if (auto lights = stageProps().overBlackOverlay()) insert(memberIndex(black) + 1, lights);
  } else if (auto lights = stageProps().overBlackOverlay()) {
    auto black = modchartSprites->get("blammedLightsBlack").as<flixel::FlxBasic>();
    insert(memberIndex(black) + 1, lights);
  }
  // Read back from the map so that the field is right in both cases, whether the sprite was made
  // here or by a script. It starts at alpha 0, so the scene looks normal until an event fades it
  // in.
  blammedLightsBlack = modchartSprites->get("blammedLightsBlack").as<flixel::FlxSprite>();
  if (blammedLightsBlack) blammedLightsBlack->set_alpha(0);
}

void PlayState::setClocksActive(bool active) {
  // Pausing and resuming go through the same list, which is what guarantees that whatever was
  // frozen runs again. A new timer or tween of song play has to be added here, or it goes on
  // running behind the pause menu. Finished timers are left alone so that they are not switched on
  // again.
  if (startTimer && !startTimer->finished) startTimer->active = active;
  if (finishTimer && !finishTimer->finished) finishTimer->active = active;
  for (auto* tween : {&songSpeedTween, &blammedLightsBlackTween, &phillyCityLightsEventTween})
    if (*tween) (*tween)->set_active(active);
  if (carTimer) carTimer->active = active;
  for (Character* character : {static_cast<Character*>(boyfriend.get()), gf.get(), dad.get()})
    if (character && character->colorTween) character->colorTween->set_active(active);
  for (const std::string& tag : modchartTweens->keys())
    if (auto tween = modchartTweens->get(tag).as<flixel::tweens::FlxTween>()) tween->set_active(active);
  for (const std::string& tag : modchartTimers->keys())
    if (auto timer = modchartTimers->get(tag).as<flixel::util::FlxTimer>()) timer->active = active;
}

void PlayState::openSubState(Ref<flixel::FlxSubState> subState) {
  // The clocks freeze just when paused was set beforehand, so a caller that wants a true pause
  // must set it before opening, as pauseSong does. Other overlays open over a running song.
  if (paused) {
    if (FlxG::sound && FlxG::sound->music) {
      FlxG::sound->music->pause();
      if (vocals) vocals->pause();
    }
    setClocksActive(false);
  }
  MusicBeatState::openSubState(std::move(subState));
}

void PlayState::updatePresenceForResume(bool withTimeLeft) {
  std::string song = SONG.isRecord() ? SONG.get("song").asString() : "";
  std::string state = song + " (" + storyDifficultyText + ")";
  std::optional<std::string> icon = iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt;
  if (withTimeLeft)
    DiscordClient::changePresence(detailsText, state, icon, true,
                                  songLength - Conductor::songPosition - ClientPrefs::noteOffset);
  else
    DiscordClient::changePresence(detailsText, state, icon);
}

void PlayState::closeSubState() {
  if (paused) {
    // While the song has not started yet there is nothing to line the vocals up with, so the
    // resync waits for startSong. The clocks are set going again in either case.
    if (FlxG::sound && FlxG::sound->music && !startingSong) resyncVocals();
    setClocksActive(true);
    // Cleared before the scripts are told, so a script that reads the field in onResume finds the
    // song running.
    paused = false;
    callOnLuas("onResume", make<Array>());
    updatePresenceForResume(startTimer && startTimer->finished);
  }
  MusicBeatState::closeSubState();
}

void PlayState::onFocus() {
  // A paused or dead player keeps the presence text that was set for that situation. Time left is
  // shown once the song position has passed zero.
  if (health > 0 && !paused) updatePresenceForResume(Conductor::songPosition > 0.0);
  MusicBeatState::onFocus();
}

void PlayState::onFocusLost() {
  if (health > 0 && !paused) {
    std::string song = SONG.isRecord() ? SONG.get("song").asString() : "";
    std::optional<std::string> icon = iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt;
    DiscordClient::changePresence(detailsPausedText, song + " (" + storyDifficultyText + ")", icon);
  }
  MusicBeatState::onFocusLost();
}

void PlayState::destroy() {
  // Set before the first script is called and left set, because scripts are about to be stopped
  // while their list is still being dealt with.
  preventLuaRemove = true;
  // A copy: a script's onDestroy may start or close scripts.
  std::vector<Ref<SongScript>> scripts = luaArray;
  auto noArgs = make<Array>();
  for (const Ref<SongScript>& script : scripts) {
    if (!script) continue;
    // The script hears onDestroy while it can still act, and is stopped straight after. One script
    // is finished completely before the next is told.
    script->call("onDestroy", noArgs);
    script->stop();
  }
  luaArray.clear();
  closeLuas.clear();
  if (_keyListenersAdded) {
    if (auto* stage = FlxG::get_stage()) {
      // The callables are made anew here, so the removal depends on a bound callable being matched
      // by its object and method. Use the same pair as in create.
      stage->removeEventListener(platform::app::KeyboardEvent::KEY_DOWN,
                                 platform::rt::Callable::bind(this, &PlayState::onKeyPress));
      stage->removeEventListener(platform::app::KeyboardEvent::KEY_UP,
                                 platform::rt::Callable::bind(this, &PlayState::onKeyRelease));
    }
    _keyListenersAdded = false;
  }
  // The follow object handed to the next song must outlive this state's members.
  if (prevCamFollowPos) remove(prevCamFollowPos, true);
  // Clears the pointer just when it still names this state, so another song play that has
  // registered itself in the meantime is not erased.
  if (instance.get() == this) instance = nullptr;
  MusicBeatState::destroy();
}

// -- Note and event lists ---------------------------------------------------------

int32_t PlayState::characterSlotOf(const std::string& value) {
  // Gives the slot used by addCharacterToList. "Dad" and "1" both give 1, unreadable text gives 0,
  // and a number outside 0 to 2, such as 7, gives -1.
  std::string key = EventValue::lowerTrimmed(value);
  if (key == "bf" || key == "boyfriend") return 0;
  if (key == "dad" || key == "opponent") return 1;
  if (key == "gf" || key == "girlfriend") return 2;
  // Text that is no number reads as 0, the player, as the switch reads it.
  int32_t slot = EventValue::integer(key).value_or(0);
  return slot >= 0 && slot <= 2 ? slot : -1;
}

std::optional<std::string> PlayState::noteTypeOf(const Value& entry) { return SectionNote::typeOf(entry); }

Ref<NoteStyle> PlayState::currentNoteStyle() { return SongNotes::currentStyle(); }

int32_t PlayState::sortByShit(const NoteRef& obj1, const NoteRef& obj2) {
  // Orders notes by rising time: negative when the first is earlier, 0 for equal times. A null
  // note counts as time 0, so a hole in the list does not fail the sort.
  double a = obj1 ? obj1->strumTime : 0, b = obj2 ? obj2->strumTime : 0;
  return a < b ? -1 : (b < a ? 1 : 0);
}

int32_t PlayState::sortByTime(const Value& obj1, const Value& obj2) {
  double a = SongNotes::timeOf(obj1), b = SongNotes::timeOf(obj2);
  return a < b ? -1 : (b < a ? 1 : 0);
}

double PlayState::eventNoteEarlyTrigger(const Value& event) {
  return songEvents().earlyTrigger(SongNotes::textOf(event, 1));
}

void PlayState::eventPushed(const Value& event) {
  // The texts of an event entry sit at positions 1 to 3. Position 1 is also what
  // eventNoteEarlyTrigger looks up, so both must read an entry in the same way.
  songEvents().pushed(SongNotes::textOf(event, 1), SongNotes::textOf(event, 2), SongNotes::textOf(event, 3));
}

// The song name is accepted and not used. The parameter stays part of the signature by which
// scripts call it.
void PlayState::generateSong(const std::string&) { _songNotes.generate(); }

PlayState::ChartLimits& PlayState::chartLimits() { return SongNotes::limits(); }

// Every change of speed has to pass through here so that the note list can react. The property
// table names this setter for that reason; writing the field directly would skip it.
double PlayState::set_songSpeed(double value) {
  _songNotes.setSpeed(value);
  return value;
}

void PlayState::KillNotes() { _songNotes.killAll(); }

void PlayState::checkEventNote() { _songNotes.checkEvents(); }


// -- Play: helpers -------------------------------------------------------------------

// The small reads that the parts of song play share.
using song_play::animName;
using song_play::endsWith;
using song_play::music;
using song_play::onGfBeat;
using song_play::options;
using song_play::singing;
using song_play::startsWith;

Value PlayState::raise(const char* event, std::initializer_list<Value> args) {
  // Without scripts the event costs nothing: no list is filled, and the answer is the same
  // "continue" that lets the caller go on.
  if (luaArray.empty()) return Value(SongScript::Function_Continue);
  // A script may trigger another event while it handles one, so every nesting level has its own
  // reusable argument list. An outer event at depth 0 uses list 0 and one raised from inside it
  // uses list 1, which leaves the outer arguments intact.
  const size_t depth = _scriptCallDepth;
  if (depth >= _scriptArgs.size()) _scriptArgs.push_back(platform::rt::make<Array>());
  // A list a script kept hold of stays its own.
  if (_scriptArgs[depth]->get_refCount() != 1) _scriptArgs[depth] = platform::rt::make<Array>();
  // A counted reference, not a reference into the vector: a nested call may append to _scriptArgs
  // and move its elements while this list is in use.
  Ref<Array> list = _scriptArgs[depth];
  list->items.assign(args);
  struct Nesting {
    size_t& depth;
    explicit Nesting(size_t& d) : depth(d) { ++depth; }
    // The destructor lowers the depth again even if a script call throws. Otherwise later events
    // would work at a level that is too deep.
    ~Nesting() { --depth; }
  } nesting(_scriptCallDepth);
  Value answer = callOnLuas(event, list);
  list->items.clear();  // lets go of the arguments, keeps the room
  return answer;
}

void PlayState::publish(const char* variable, const Value& value) {
  // Skips the call when no script is running. A script that starts later does not receive the
  // values published before it, except as they are published again.
  if (!luaArray.empty()) setOnLuas(variable, value);
}

Ref<StrumNote> PlayState::strumAt(const Ref<StrumGroup>& group, int32_t lane) const {
  return NoteField::strumAt(group, lane);
}

void PlayState::removeNote(const NoteRef& note) { _field.removeNote(note); }

int32_t PlayState::noteIndex(const NoteRef& note) const { return _field.indexOf(note); }

// -- Countdown and song start ---------------------------------------------------------

void PlayState::startCountdown() { _countdown.startCountdown(); }

void PlayState::generateStaticArrows(int32_t player) { _countdown.generateStaticArrows(player); }


void PlayState::startSong() { _clock.startSong(); }

void PlayState::resyncVocals() { _clock.resyncVocals(); }


// -- Frame update ---------------------------------------------------------------------

void PlayState::update(double elapsed) {
  // The order within a frame is: scripts, stage, camera, base state, input for pause and editors,
  // song clock, death check, notes, events, held keys, and scripts again. Several steps return
  // early, and what follows them is then skipped for that frame.
  ScriptTime::frameDone(this, luaArray);
  if (!generatedMusic && !strumLineNotes) {
    // A song play that never set up (no chart): only the base and the effects run.
    MusicBeatState::update(elapsed);
    for (size_t i = 0; i < shaderUpdates.size(); ++i) {
      platform::rt::Callable update = shaderUpdates[i];
      if (update) update(elapsed);
    }
    return;
  }
  raise("onUpdate", {Value(elapsed)});
  updateStageProps(elapsed);

  if (!inCutscene && camFollowPos && camFollow) {
    // The share of the remaining way covered in this frame: 0.016 seconds at a cameraSpeed of 1
    // gives 0.0384, so a target 100 pixels away is approached by 3.84. The upper limit of 1 keeps
    // a long frame from overshooting.
    const double t = std::clamp(elapsed * 2.4 * cameraSpeed, 0.0, 1.0);
    camFollowPos->setPosition(camFollowPos->x + (camFollow->x - camFollowPos->x) * t,
                              camFollowPos->y + (camFollow->y - camFollowPos->y) * t);
    if (!startingSong && !endingSong && boyfriend && startsWith(animName(boyfriend.get()), "idle")) {
      // Adds up the time spent in an unbroken idle. After 0.15 seconds boyfriendIdled is set and
      // is not taken back here, while the counter restarts as soon as another animation plays.
      boyfriendIdleTime += elapsed;
      if (boyfriendIdleTime >= 0.15) boyfriendIdled = true;
    } else {
      boyfriendIdleTime = 0;
    }
  }

  MusicBeatState::update(elapsed);
  // The base update can run code that leaves the song. The rest of the frame would then work on a
  // state that is being replaced.
  if (_leftSong) {
    // Leaving: the effects still advance until the next screen takes over.
    for (size_t i = 0; i < shaderUpdates.size(); ++i) {
      platform::rt::Callable update = shaderUpdates[i];
      if (update) update(elapsed);
    }
    return;
  }

  updateScoreText();
  hud.pulseBotplay(elapsed);

  Ref<Controls> controls = get_controls();
  // Pausing needs a countdown that has begun, canPause, and no pause already in force. A script
  // can still refuse by its answer to onPause, and the frame then goes on normally.
  if (controls && controls->get_PAUSE() && startedCountdown && canPause && !paused) {
    if (!isStop(raise("onPause", {}))) {
      pauseSong();
      return;
    }
  }
  // Negative codes stand for unbound slots and are skipped. Status 2 is the engine's "just
  // pressed", so holding the key does not fire again.
  auto justPressedAny = [](const std::vector<int32_t>& keys) {
    if (!FlxG::keys) return false;
    for (int32_t key : keys)
      if (key >= 0 && FlxG::keys->checkStatus(key, 2)) return true;
    return false;
  };
  if (justPressedAny(debugKeysChart) && !endingSong && !inCutscene) {
    openChartEditor();
    // The editor may not be available, in which case song play continues. The flag tells the two
    // outcomes apart.
    if (_leftSong) return;
  }

  // Has to come before the death check and the note update: it also limits health to 2, so gains
  // made beyond a full bar are cut off a frame later.
  updateHealthIcons(elapsed);

  if (justPressedAny(debugKeysCharacter) && !endingSong && !inCutscene) {
    openCharacterEditor();
    if (_leftSong) return;
  }

  // spawnNotes, updateNotes and checkEventNote come after this, so they work with the position
  // this call leaves behind and agree on the time within a frame.
  updateSongClock();

  if (camZooming && camGame && camHUD) {
    // Lets the zoom added on beats die away. With 0.016 seconds the factor is 0.95, so a camera at
    // 0.915 with a default of 0.9 goes to 0.91425. The lower limit of 0 stops a frame longer than
    // 0.32 seconds from swinging past the default.
    const double t = std::clamp(1 - elapsed * 3.125, 0.0, 1.0);
    camGame->set_zoom(defaultCamZoom + (camGame->get_zoom() - defaultCamZoom) * t);
    camHUD->set_zoom(1 + (camHUD->get_zoom() - 1) * t);
  }

  if (!ClientPrefs::noReset && controls && controls->get_RESET() && !inCutscene && !endingSong) {
    // Resetting is done through health: the death check a few lines below sees 0 in the same frame
    // and takes the usual path.
    health = 0;
    RT_VERBOSE("RESET = True");
  }
  if (doDeathCheck()) return;

  spawnNotes();
  if (generatedMusic) updateNotes();
  checkEventNote();

  if (!inCutscene) {
    if (!cpuControlled) {
      // A human player's held keys are handled in the hits part. Under autoplay there are none, so
      // the branch below ends the singing pose once it has lasted long enough: a stepCrochet of
      // 150 and a singDuration of 4 give 0.6 seconds.
      keyShit();
    } else if (boyfriend && boyfriend->holdTimer > Conductor::stepCrochet * 0.001 * boyfriend->singDuration &&
               singing(boyfriend.get()) && !endsWith(animName(boyfriend.get()), "miss")) {
      boyfriend->dance();
    }
  }

  // One test around the group, so that the values are not wrapped for nobody. They are set before
  // onUpdatePost, whose handlers thus see this frame's figures.
  if (!luaArray.empty()) {
    setOnLuas("cameraX", Value(camFollowPos ? camFollowPos->x : 0.0));
    setOnLuas("cameraY", Value(camFollowPos ? camFollowPos->y : 0.0));
    setOnLuas("botPlay", Value(cpuControlled));
  }
  raise("onUpdatePost", {Value(elapsed)});
  updatePopUps(elapsed);
  // By index: an update function may register another.
  for (size_t i = 0; i < shaderUpdates.size(); ++i) {
    platform::rt::Callable update = shaderUpdates[i];
    if (update) update(elapsed);
  }
}

void PlayState::updateScoreText() {
  hud.showScore(songScore, songMisses, ratingName, ratingPercent, ratingFC.value_or(""));
}

void PlayState::updateHealthIcons(double elapsed) {
  hud.placeIcons(elapsed);
  // The limit stands between placing the icons and choosing their frames, so the frames never go
  // by a health above 2.
  if (health > 2) health = 2;
  hud.showIconFrames();
}

void PlayState::updateSongClock() { _clock.updateSongClock(); }

void PlayState::spawnNotes() { _field.spawn(Conductor::songPosition, songSpeed); }

void PlayState::updateNotes() {
  // Both may change between frames (scripts write them by name).
  _field.rules.autoplay = cpuControlled;
  _field.rules.pixelStage = isPixelStage;
  // Without a parsed chart the tempo passed on is 0.
  _field.update(Conductor::songPosition, songSpeed, songChart ? songChart->bpm : 0);
}

void PlayState::wireNoteField() {
  // The note field decides when something is due, and these hooks decide what it means. They
  // capture this state plainly, which holds because the field is a member and cannot outlive it.
  _field.hooks.opponentReached = [this](const NoteRef& note) { opponentNoteHit(note); };
  _field.hooks.autoplayDue = [this](const NoteRef& note) { goodNoteHit(note); };
  _field.hooks.passedUnhit = [this](const NoteRef& note) {
    // A note that slips by counts as a miss for a human player alone, and not if it is marked to
    // be ignored or the song is already ending.
    if (!cpuControlled && !note->ignoreNote && !endingSong) noteMiss(note);
  };
}

void PlayState::updatePopUps(double elapsed) { _scorePopUps.update(elapsed); }

void PlayState::stepHit() {
  MusicBeatState::stepHit();
  // The check is made on steps and not on frames, which limits how often the music and vocals are
  // set back in line.
  if (_clock.driftedFromMusic()) resyncVocals();
  // The same step can be reported again, for example after a resync. The comparison keeps the
  // stage and the scripts from reacting twice.
  if (curStep != lastStepHit) {
    lastStepHit = curStep;
    stageProps().stepHit(curStep);
    // Published before the event, so a script handling onStepHit reads the new step.
    publish("curStep", Value(curStep));
    raise("onStepHit", {});
  }
}

void PlayState::beatHit() {
  MusicBeatState::beatHit();
  // Beats count upwards only: a repeated beat and one from before a jump back are both ignored.
  // After a hit on beat 12, a report of 11 or 12 does nothing.
  if (lastBeatHit >= curBeat) return;
  // Sorted by height so that the drawing order of the notes fits the direction in which they run.
  if (generatedMusic && notes) _field.sortByY(ClientPrefs::downScroll);
  Value sections = SONG.isRecord() ? SONG.get("notes") : Value();
  // Sections are 16 steps long: step 35 belongs to section 2. The range is checked below, because
  // the music can run on past the last section.
  const int32_t index = static_cast<int32_t>(std::floor(curStep / 16.0));
  Value section;
  if (sections.isArray() && index >= 0 && index < sections.asIArray()->get_length())
    section = platform::rt::Reflection::getIndex(sections, index);
  if (section.isRecord()) {
    if (section.get("changeBPM").truthy() && section.get("bpm").isNumber()) {
      // The tempo is changed first and then published, since crochet and stepCrochet are derived
      // from it and scripts should receive the new lengths.
      Conductor::changeBPM(section.get("bpm").asFloat());
      publish("curBpm", Value(Conductor::bpm));
      publish("crochet", Value(Conductor::crochet));
      publish("stepCrochet", Value(Conductor::stepCrochet));
    }
    publish("mustHitSection", Value(section.get("mustHitSection").truthy()));
    publish("altAnim", Value(section.get("altAnim").truthy()));
    publish("gfSection", Value(section.get("gfSection").truthy()));
    // The camera is aimed again on every beat, not just when a section begins, so it also follows
    // a character that has moved. isCameraOnForcedPos lets a script or event hold it elsewhere.
    if (generatedMusic && !endingSong && !isCameraOnForcedPos) moveCameraSection(index);
  }
  // A small bump on beats 0, 4, 8 and so on. The limit is tested before adding, so 1.34 may still
  // become 1.355, and from 1.35 on nothing is added. update takes the bump back.
  if (camZooming && camGame && camHUD && camGame->get_zoom() < 1.35 && ClientPrefs::camZooms && curBeat % 4 == 0) {
    camGame->set_zoom(camGame->get_zoom() + 0.015);
    camHUD->set_zoom(camHUD->get_zoom() + 0.03);
  }
  hud.bumpIcons();
  // She dances at her own rate, set by gfSpeed. A singing pose, a stun or the lack of a current
  // animation holds her still, so the dance does not cut off something else.
  if (gf && onGfBeat(curBeat, gfSpeed) && !gf->stunned && !animName(gf.get()).empty() && !singing(gf.get()))
    gf->dance();
  // On even beats both sides dance. On odd beats this falls to an opponent whose idle has two
  // halves (danceIdle), unless it is a "gf" character.
  if (curBeat % 2 == 0) {
    if (boyfriend && !singing(boyfriend.get())) boyfriend->dance();
    if (dad && !singing(dad.get()) && !dad->stunned) dad->dance();
  } else if (dad && dad->danceIdle && !startsWith(dad->curCharacter, "gf") && !singing(dad.get()) && !dad->stunned) {
    dad->dance();
  }
  stageBeatHit();
  // Set after the work, so code called from this beat still finds the previous value. The number
  // is published before onBeatHit is raised.
  lastBeatHit = curBeat;
  publish("curBeat", Value(curBeat));
  raise("onBeatHit", {});
}

void PlayState::pauseSong() {
  persistentUpdate = false;
  persistentDraw = true;
  // Must be set before openSubState, which freezes the timers and tweens only when it finds the
  // state paused. The state keeps being drawn, so the song stays visible behind the menu.
  paused = true;
  if (auto m = music()) {
    m->pause();
    if (vocals) vocals->pause();
  }
  double x = 0, y = 0;
  if (boyfriend) {
    auto at = boyfriend->getScreenPosition();
    x = at->x;
    y = at->y;
    at->put();
  }
  // The position is read out and the pooled point given back before the overlay is made.
  openSubState(make<PauseSubState>(x, y));
  DiscordClient::changePresence(detailsPausedText, SONG.get("song").asString() + " (" + storyDifficultyText + ")",
                                iconP2 ? std::optional<std::string>(iconP2->getCharacter()) : std::nullopt);
}

void PlayState::openChartEditor() {
  // Looks for the editor under its full name first and then under the short one. Nothing has been
  // changed at this point, so a failure leaves the song running.
  Ref<flixel::FlxState> editor = StateLookup::newState("editors.ChartingState");
  if (!editor) editor = StateLookup::newState("ChartingState");
  if (!editor) return;  // traced; song play goes on unpaused
  persistentUpdate = false;
  paused = true;
  cancelMusicFadeTween();
  CustomFadeTransition::nextCamera = camOther;
  MusicBeatState::switchState(editor);
  // Marks that play came from the chart editor. The flag is static and therefore still holds in
  // the next song play.
  chartingMode = true;
  // Tells update to stop after this call, since the next screen has already been requested.
  _leftSong = true;
  DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true);
}

void PlayState::openCharacterEditor() {
  Ref<flixel::FlxState> editor;
  const std::string character = textField(SONG, "player2");
  for (const char* name : {"editors.CharacterEditorState", "CharacterEditorState"}) {
    // Asks the registry first, so a name that is not registered is skipped quietly. A class that
    // is found but fails in its constructor is traced, and the next name is tried.
    if (!platform::rt::ClassRegistry::find(name)) continue;
    try {
      Value args[] = {Value(character), Value(true)};
      editor = platform::rt::Reflection::createInstance(name, args).cast<flixel::FlxState>();
    } catch (const platform::rt::Error& e) {
      RT_TRACE(std::string("The character editor cannot be made: ") + e.get_message());
    }
    if (editor) break;
  }
  if (!editor) {
    RT_TRACE("The character editor is not built yet");
    return;
  }
  persistentUpdate = false;
  paused = true;
  cancelMusicFadeTween();
  CustomFadeTransition::nextCamera = camOther;
  // Unlike the chart editor this leaves chartingMode as it was.
  MusicBeatState::switchState(editor);
  _leftSong = true;
}

// -- Key input --------------------------------------------------------------------------

int32_t PlayState::getKeyFromEvent(int32_t key) { return NoteField::laneOfKey(keysArray, key); }

void PlayState::onKeyPress(const Ref<platform::app::KeyboardEvent>& event) { _hits.onKeyPress(event); }

void PlayState::onKeyRelease(const Ref<platform::app::KeyboardEvent>& event) { _hits.onKeyRelease(event); }

void PlayState::keyShit() { _hits.keyShit(); }

// -- Hits and misses ------------------------------------------------------------------------

void PlayState::goodNoteHit(const NoteRef& note) { _hits.goodNoteHit(note); }

void PlayState::opponentNoteHit(const NoteRef& note) { _hits.opponentNoteHit(note); }

void PlayState::noteMiss(const NoteRef& note) { _hits.noteMiss(note); }

void PlayState::noteMissPress(int32_t direction) { _hits.noteMissPress(direction); }

void PlayState::StrumPlayAnim(bool isDad, int32_t id, double time) { _field.flashReceptor(isDad, id, time); }

void PlayState::spawnNoteSplashOnNote(const NoteRef& note) { _field.splashOn(note); }

void PlayState::spawnNoteSplash(double x, double y, int32_t data, const NoteRef& note) {
  _field.splash(x, y, data, note);
}

// -- Judging and rating -----------------------------------------------------------------------

void PlayState::preparePopUps() { _scorePopUps.prepare(unspawnNotes); }

void PlayState::repackPopUpPictures() { _scorePopUps.repack(); }

// Judges at the current song position. scoreHit takes the time as an argument, so a hit can also
// be judged at a moment other than the frame's.
void PlayState::popUpScore(const NoteRef& note) { scoreHit(note, Conductor::songPosition); }

void PlayState::scoreHit(const NoteRef& note, double timeMs) {
  if (!note) return;
  if (vocals) vocals->set_volume(1);
  const Judge::Judgement judged = _judge.judge(*note, timeMs);
  const std::string judgement = Judge::nameOf(judged);
  const double weight = Judge::weightOf(judged);
  // The judgement's number is the index: value 2 raises bads. A judgement added to the enumeration
  // needs an entry here at the same place, or the index runs past the array.
  int32_t* const counters[] = {&sicks, &goods, &bads, &shits};  // in the order of the judgements
  ++*counters[static_cast<size_t>(judged)];
  if (judged == Judge::Judgement::Sick && !note->noteSplashDisabled) spawnNoteSplashOnNote(note);
  // The weight and the count of judged notes move together (also in
  // practice), so the accuracy stays an average; the bot adds neither.
  if (!cpuControlled) {
    totalNotesHit += weight;
    ++totalPlayed;
  }
  // Score and hit count stay still in practice and under autoplay, although the four judgement
  // counters above move in every mode. The points are the same for each judgement; the quality of
  // a hit shows in the accuracy.
  if (!practiceMode && !cpuControlled) {
    songScore += Judge::POINTS_PER_HIT;
    ++songHits;
    RecalculateRating();
    // The score text jumps to 1.075 of its size and shrinks back within 0.2 seconds.
    if (ClientPrefs::scoreZoom && scoreTxt) {
      scoreTxt->scale->set(1.075, 1.075);
      // One kept tween, started again on each hit: a hit makes no new tween.
      // It always runs from 1.075, so its start values stay right. A tween a
      // script cancelled has left its manager and is made anew.
      if (scoreTxtTween && scoreTxtTween->get_manager()) {
        scoreTxtTween->start();
      } else {
        // PERSIST keeps the tween after it finishes, which is what allows the next hit to start it
        // again.
        scoreTxtTween = flixel::tweens::FlxTween::tween(
            Value(scoreTxt->scale), platform::rt::Record::of({{"x", Value(1.0)}, {"y", Value(1.0)}}), 0.2,
            options({{"type", Value(flixel::tweens::FlxTween::PERSIST)}}));
      }
    }
  } else if (practiceMode && !cpuControlled) {
    RecalculateRating();
  }

  _scorePopUps.showHit(judgement, combo);
}

void PlayState::RecalculateRating() {
  // The raw figures go out before the event, so a script can work out its own rating from current
  // numbers.
  publish("score", Value(songScore));
  publish("misses", Value(songMisses));
  publish("hits", Value(songHits));
  // A script that stops the event keeps its own rating: the name, percentage and label are left as
  // they are, and the final publishing below sends out whatever it has set.
  if (!isStop(raise("onRecalculateRating", {}))) {
    // Before the first judged note there is nothing to divide by, so the name becomes "?" and the
    // percentage is left untouched.
    if (totalPlayed < 1) {
      ratingName = "?";
    } else {
      ratingPercent = Judge::accuracy(totalNotesHit, totalPlayed);
      // An edited table may name none: the name stays.
      if (std::optional<std::string> name = Judge::ratingName(ratingPercent, ratingStuff.get())) ratingName = *name;
    }
    ratingFC = Judge::comboLabel(sicks, goods, bads, shits, songMisses);
  }
  publish("rating", Value(ratingPercent));
  publish("ratingName", Value(ratingName));
  // No label is published as null, so scripts can tell "none" from an empty text.
  publish("ratingFC", ratingFC ? Value(*ratingFC) : Value());
}

// -- End of song and death ------------------------------------------------------------------------

bool PlayState::doDeathCheck(bool skipHealthCheck) { return _ending.doDeathCheck(skipHealthCheck); }

void PlayState::finishSong() { _ending.finishSong(); }

void PlayState::endSong() { _ending.endSong(); }

void PlayState::startAchievement(const std::string& achieve) { _ending.startAchievement(achieve); }

void PlayState::achievementEnd() { _ending.achievementEnd(); }

std::optional<std::string> PlayState::checkForAchievement(const std::vector<std::string>& achievesToCheck) {
  return _ending.checkForAchievement(achievesToCheck);
}

// -- Script services ------------------------------------------------------------------------------

// -- Scripts ------------------------------------------------------------------------

bool PlayState::isStop(const Value& answer) { return SongScripts::isStop(answer); }

Value PlayState::callOnLuas(const std::string& event, const Ref<Array>& args) {
  return songScripts->callOnLuas(event, args);
}

void PlayState::setOnLuas(const std::string& variable, const Value& value) { songScripts->setOnLuas(variable, value); }

void PlayState::removeLua(const Ref<SongScript>& script) { songScripts->removeLua(script); }

Ref<SongScript> PlayState::startScript(const std::string& path) { return songScripts->startScript(path); }

void PlayState::addTextToDebug(const std::string& text) {
  if (!luaDebugGroup) return;
  // New lines go in at the front, and living older ones move down by 20 pixels to make room.
  auto& lines = luaDebugGroup->members;
  for (const auto& line : lines)
    if (line && line->get_exists() && line->get_alive()) line->set_y(line->y + 20);
  // Expired lines leave empty places; they count towards the 35 too.
  if (lines.size() > 34 && lines[34]) {
    // A copy of the reference, so the object still exists when it is looked up for removal after
    // being destroyed.
    auto oldest = lines[34];
    oldest->destroy();
    luaDebugGroup->remove(oldest);
  }
  // Only empty places lie past the 35th: dropping them keeps the list from
  // growing by one with every line.
  while (lines.size() > 35 && !lines.back()) lines.pop_back();
  luaDebugGroup->insert(0, make<DebugLuaText>(text, luaDebugGroup));
}

bool PlayState::getControl(const std::string& key) {
  if (!PlayerSettings::player1 || !PlayerSettings::player1->controls) return false;
  try {
    // Looks up a member of the controls by the name the script gives. A boolean is taken as it is,
    // a number counts as pressed unless it is 0, and an unknown name or another type reads as not
    // pressed.
    Value v = platform::rt::Reflection::getMember(Value(PlayerSettings::player1->controls), key);
    return v.isBool() ? v.asBool() : (v.isNumber() && v.asFloat() != 0);
  } catch (const platform::rt::Error&) {
    return false;
  }
}

// -- Song speed ----------------------------------------------------------------------

// -- Dialogue cut-scenes -------------------------------------------------------------------------

void PlayState::startDialogue(const Value& dialogueFile, const std::optional<std::string>& song) {
  cutscenes.startDialogue(dialogueFile, song);
}

void PlayState::startNextDialogue() { cutscenes.startNextDialogue(); }

void PlayState::skipDialogue() { cutscenes.skipDialogue(); }

void PlayState::schoolIntro(const Ref<DialogueBox>& dialogueBox) { cutscenes.schoolIntro(dialogueBox); }

void PlayState::startVideo(const std::string& name) { cutscenes.startVideo(name); }

// -- Chart events ------------------------------------------------------------------------

SongEvents& PlayState::songEvents() {
  // Made on first use, because events can be pushed while the notes are being generated, before
  // anything else has asked for it.
  if (!_songEvents) _songEvents = make<SongEvents>(*this);
  return *_songEvents;
}

void PlayState::triggerEventNote(const std::string& eventName, const std::string& value1, const std::string& value2) {
  songEvents().trigger(eventName, value1, value2);
}

// -- Camera shaders ------------------------------------------------------------------------

void PlayState::addShaderToCamera(const std::string& cam, const Ref<platform::rt::Object>& effect) {
  _cameraShaders.add(cam, effect);
}

void PlayState::removeShaderFromCamera(const std::string& cam, const Ref<platform::rt::Object>& effect) {
  _cameraShaders.remove(cam, effect);
}

void PlayState::clearShaderFromCamera(const std::string& cam) { _cameraShaders.clear(cam); }

// -- Built-in stage props ----------------------------------------------------------------------

void PlayState::stageBeatHit() { stageProps().beatHit(curBeat); }

void PlayState::updateStageProps(double elapsed) { stageProps().update(elapsed); }

// The stage functions from here to trainReset are static and work on the fields of this state.
// They act whatever the current stage is, so a caller has to know that the props exist.
void PlayState::fastCarDrive() { LimoStage::fastCarDrive(*this); }

void PlayState::resetFastCar() { LimoStage::resetFastCar(*this); }

void PlayState::killHenchmen() { LimoStage::killHenchmen(*this); }

void PlayState::resetLimoKill() { LimoStage::resetLimoKill(*this); }

void PlayState::lightningStrikeShit() { SpookyStage::lightningStrike(*this); }

void PlayState::trainStart() { PhillyStage::trainStart(*this); }

void PlayState::updateTrainPos() { PhillyStage::updateTrainPos(*this); }

void PlayState::trainReset() { PhillyStage::trainReset(*this); }

// Fills the table once at start-up, before the first song. create does not refill it, so changes
// made by a script last into later songs.
RT_STATIC_INIT(PlayState_ratings, 0) { PlayState::ratingStuff = PlayState::defaultRatingStuff(); }

// The strings are the names scripts use. If a C++ member is renamed, its string has to stay; a
// member left out of this table cannot be reached by name.
RT_REFLECT(PlayState, "PlayState") {
  using T = PlayState;
  using platform::rt::CoercingConversion;
  // Both transitions may be left out, in which case null is passed.
  c.constructor<Ref<TransitionData>, Ref<TransitionData>>({Value(), Value()});
  c.constant("STRUM_X", Value(T::STRUM_X));
  c.constant("STRUM_X_MIDDLESCROLL", Value(T::STRUM_X_MIDDLESCROLL));
  // Goes through a getter because the field itself is a weak reference.
  c.staticProperty("instance", &T::get_instance);
  c.staticField("ratingStuff", &T::ratingStuff);
  c.staticField("SONG", &T::SONG);
  c.staticField("isStoryMode", &T::isStoryMode);
  c.staticField("storyWeek", &T::storyWeek);
  c.staticField("storyPlaylist", &T::storyPlaylist);
  c.staticField("storyDifficulty", &T::storyDifficulty);
  c.staticField("campaignScore", &T::campaignScore);
  c.staticField("campaignMisses", &T::campaignMisses);
  c.staticField("seenCutscene", &T::seenCutscene);
  c.staticField("deathCounter", &T::deathCounter);
  c.staticField("daPixelZoom", &T::daPixelZoom);
  c.staticField("isPixelStage", &T::isPixelStage);
  c.staticField("curStage", &T::curStage);
  c.staticField("chartingMode", &T::chartingMode);
  c.staticField("changedDifficulty", &T::changedDifficulty);
  c.staticField("prevCamFollow", &T::prevCamFollow);
  c.staticField("prevCamFollowPos", &T::prevCamFollowPos);
  c.staticField("othersCodeName", &T::othersCodeName);
  c.staticMethod("cancelMusicFadeTween", &T::cancelMusicFadeTween);
  // Assignments from scripts and from tweens by name run set_songSpeed, so the notes follow the
  // new speed.
  c.property("songSpeed", &T::get_songSpeed, &T::set_songSpeed, &T::songSpeed);
  c.field("modchartTweens", &T::modchartTweens);
  c.field("modchartSprites", &T::modchartSprites);
  c.field("modchartTimers", &T::modchartTimers);
  c.field("modchartSounds", &T::modchartSounds);
  c.field("modchartTexts", &T::modchartTexts);
  c.field("shader_chromatic_abberation", &T::shader_chromatic_abberation);
  c.field("camGameShaders", &T::camGameShaders);
  c.field("camHUDShaders", &T::camHUDShaders);
  c.field("camOtherShaders", &T::camOtherShaders);
  c.field("shaderUpdates", &T::shaderUpdates);
  c.field("boyfriendMap", &T::boyfriendMap);
  c.field("dadMap", &T::dadMap);
  c.field("gfMap", &T::gfMap);
  c.field("BF_X", &T::BF_X);
  c.field("BF_Y", &T::BF_Y);
  c.field("DAD_X", &T::DAD_X);
  c.field("DAD_Y", &T::DAD_Y);
  c.field("GF_X", &T::GF_X);
  c.field("GF_Y", &T::GF_Y);
  c.field("boyfriendGroup", &T::boyfriendGroup);
  c.field("dadGroup", &T::dadGroup);
  c.field("gfGroup", &T::gfGroup);
  c.field("boyfriend", &T::boyfriend);
  c.field("dad", &T::dad);
  c.field("gf", &T::gf);
  c.field("isCameraOnForcedPos", &T::isCameraOnForcedPos);
  c.field("songSpeedTween", &T::songSpeedTween);
  c.field("songSpeedType", &T::songSpeedType);
  c.field("vocals", &T::vocals);
  c.field("notes", &T::notes);
  c.field("unspawnNotes", &T::unspawnNotes);
  c.field("eventNotes", &T::eventNotes);
  c.field("strumLine", &T::strumLine);
  c.field("strumLineNotes", &T::strumLineNotes);
  c.field("opponentStrums", &T::opponentStrums);
  c.field("playerStrums", &T::playerStrums);
  c.field("grpNoteSplashes", &T::grpNoteSplashes);
  c.field("curSong", &T::curSong);
  c.field("generatedMusic", &T::generatedMusic);
  c.field("startingSong", &T::startingSong);
  c.field("endingSong", &T::endingSong);
  c.field("updateTime", &T::updateTime);
  c.field("songLength", &T::songLength);
  c.field("songTime", &T::songTime);
  c.field("songPercent", &T::songPercent);
  c.field("previousFrameTime", &T::previousFrameTime);
  c.field("lastReportedPlayheadPosition", &T::lastReportedPlayheadPosition);
  c.field("noteTypeMap", &T::noteTypeMap);
  c.field("eventPushedMap", &T::eventPushedMap);
  c.field("singAnimations", &T::singAnimations);
  c.field("keysArray", &T::keysArray);
  c.field("keysPressed", &T::keysPressed);
  c.field("debugKeysChart", &T::debugKeysChart);
  c.field("debugKeysCharacter", &T::debugKeysCharacter);
  c.field("debugNum", &T::debugNum);
  c.field("camGame", &T::camGame);
  c.field("camHUD", &T::camHUD);
  c.field("camOther", &T::camOther);
  c.field("camFollow", &T::camFollow);
  c.field("camFollowPos", &T::camFollowPos);
  c.field("camZooming", &T::camZooming);
  c.field("defaultCamZoom", &T::defaultCamZoom);
  c.field("cameraSpeed", &T::cameraSpeed);
  c.field("cameraTwn", &T::cameraTwn);
  // These objects live in the HUD part but are registered under this class, so a lookup such as
  // "healthBar" on the state still works. The cut-scene fields further down are handled in the
  // same way.
  platform::rt::partField(T::static_class(), "healthBarBG", &T::hud, &SongHud::healthBarBG);
  platform::rt::partField(T::static_class(), "timeBarBG", &T::hud, &SongHud::timeBarBG);
  platform::rt::partField(T::static_class(), "healthBar", &T::hud, &SongHud::healthBar);
  platform::rt::partField(T::static_class(), "timeBar", &T::hud, &SongHud::timeBar);
  platform::rt::partField(T::static_class(), "iconP1", &T::hud, &SongHud::iconP1);
  platform::rt::partField(T::static_class(), "iconP2", &T::hud, &SongHud::iconP2);
  platform::rt::partField(T::static_class(), "scoreTxt", &T::hud, &SongHud::scoreTxt);
  platform::rt::partField(T::static_class(), "timeTxt", &T::hud, &SongHud::timeTxt);
  platform::rt::partField(T::static_class(), "botplayTxt", &T::hud, &SongHud::botplayTxt);
  platform::rt::partField(T::static_class(), "scoreTxtTween", &T::hud, &SongHud::scoreTxtTween);
  platform::rt::partField(T::static_class(), "botplaySine", &T::hud, &SongHud::botplaySine);
  c.field("countdownReady", &T::countdownReady);
  c.field("countdownSet", &T::countdownSet);
  c.field("countdownGo", &T::countdownGo);
  c.field("luaDebugGroup", &T::luaDebugGroup);
  c.field("health", &T::health);
  c.field("healthGain", &T::healthGain);
  c.field("healthLoss", &T::healthLoss);
  c.field("combo", &T::combo);
  c.field("songScore", &T::songScore);
  c.field("songHits", &T::songHits);
  c.field("songMisses", &T::songMisses);
  c.field("sicks", &T::sicks);
  c.field("goods", &T::goods);
  c.field("bads", &T::bads);
  c.field("shits", &T::shits);
  c.field("totalPlayed", &T::totalPlayed);
  c.field("totalNotesHit", &T::totalNotesHit);
  c.field("ratingName", &T::ratingName);
  c.field("ratingPercent", &T::ratingPercent);
  c.field("ratingFC", &T::ratingFC);
  c.field("gfSpeed", &T::gfSpeed);
  c.field("instakillOnMiss", &T::instakillOnMiss);
  c.field("practiceMode", &T::practiceMode);
  c.field("cpuControlled", &T::cpuControlled);
  c.field("paused", &T::paused);
  c.field("canPause", &T::canPause);
  c.field("startedCountdown", &T::startedCountdown);
  c.field("skipCountdown", &T::skipCountdown);
  c.field("inCutscene", &T::inCutscene);
  c.field("isDead", &T::isDead);
  c.field("transitioning", &T::transitioning);
  c.field("startTimer", &T::startTimer);
  c.field("finishTimer", &T::finishTimer);
  c.field("introSoundsSuffix", &T::introSoundsSuffix);
  platform::rt::partField(T::static_class(), "dialogue", &T::cutscenes, &SongCutscenes::dialogue);
  platform::rt::partField(T::static_class(), "dialogueJson", &T::cutscenes, &SongCutscenes::dialogueJson);
  platform::rt::partField(T::static_class(), "dialogueCount", &T::cutscenes, &SongCutscenes::dialogueCount);
  platform::rt::partField(T::static_class(), "veltrumDialogue", &T::cutscenes, &SongCutscenes::veltrumDialogue);
  c.field("achievementObj", &T::achievementObj);
  c.field("detailsText", &T::detailsText);
  c.field("detailsPausedText", &T::detailsPausedText);
  c.field("storyDifficultyText", &T::storyDifficultyText);
  c.field("boyfriendIdleTime", &T::boyfriendIdleTime);
  c.field("boyfriendIdled", &T::boyfriendIdled);
  // Reached through accessors, as the script lists do not have to be plain fields of this class.
  c.property("luaArray", &T::get_luaArray, &T::set_luaArray);
  c.property("closeLuas", &T::get_closeLuas, &T::set_closeLuas);
  c.property("preventLuaRemove", &T::get_preventLuaRemove, &T::set_preventLuaRemove);
  c.field("lastStepHit", &T::lastStepHit);
  c.field("lastBeatHit", &T::lastBeatHit);
  c.field("debugTexts", &T::debugTexts);
  c.field("halloweenBG", &T::halloweenBG);
  c.field("halloweenWhite", &T::halloweenWhite);
  c.field("lightningStrikeBeat", &T::lightningStrikeBeat);
  c.field("lightningOffset", &T::lightningOffset);
  c.field("phillyCityLights", &T::phillyCityLights);
  c.field("phillyCityLightsEvent", &T::phillyCityLightsEvent);
  c.field("phillyTrain", &T::phillyTrain);
  c.field("blammedLightsBlack", &T::blammedLightsBlack);
  c.field("blammedLightsBlackTween", &T::blammedLightsBlackTween);
  c.field("phillyCityLightsEventTween", &T::phillyCityLightsEventTween);
  c.field("curLight", &T::curLight);
  c.field("curLightEvent", &T::curLightEvent);
  c.field("trainSound", &T::trainSound);
  c.field("trainMoving", &T::trainMoving);
  c.field("trainFinishing", &T::trainFinishing);
  c.field("startedMoving", &T::startedMoving);
  c.field("trainFrameTiming", &T::trainFrameTiming);
  c.field("trainCars", &T::trainCars);
  c.field("trainCooldown", &T::trainCooldown);
  c.field("limo", &T::limo);
  c.field("limoMetalPole", &T::limoMetalPole);
  c.field("limoLight", &T::limoLight);
  c.field("limoCorpse", &T::limoCorpse);
  c.field("limoCorpseTwo", &T::limoCorpseTwo);
  c.field("bgLimo", &T::bgLimo);
  c.field("fastCar", &T::fastCar);
  c.field("grpLimoParticles", &T::grpLimoParticles);
  c.field("grpLimoDancers", &T::grpLimoDancers);
  c.field("limoKillingState", &T::limoKillingState);
  c.field("limoSpeed", &T::limoSpeed);
  c.field("fastCarCanDrive", &T::fastCarCanDrive);
  c.field("carTimer", &T::carTimer);
  c.field("upperBoppers", &T::upperBoppers);
  c.field("bottomBoppers", &T::bottomBoppers);
  c.field("santa", &T::santa);
  c.field("heyTimer", &T::heyTimer);
  c.field("bgGirls", &T::bgGirls);
  c.field("bgGhouls", &T::bgGhouls);
  c.field("wiggleShit", &T::wiggleShit);
  c.method<CoercingConversion>("KillNotes", &T::KillNotes);
  c.method<CoercingConversion>("RecalculateRating", &T::RecalculateRating);
  c.method<CoercingConversion>("StrumPlayAnim", &T::StrumPlayAnim);
  c.method<CoercingConversion>("achievementEnd", &T::achievementEnd);
  c.method<CoercingConversion>("addCharacterToList", &T::addCharacterToList);
  c.method<CoercingConversion>("addShaderToCamera", &T::addShaderToCamera);
  c.method<CoercingConversion>("addTextToDebug", &T::addTextToDebug);
  c.method<CoercingConversion>("callOnLuas", &T::callOnLuas);
  c.method<CoercingConversion>("checkEventNote", &T::checkEventNote);
  c.method<CoercingConversion>("checkForAchievement", &T::checkForAchievement);
  c.method<CoercingConversion>("clearShaderFromCamera", &T::clearShaderFromCamera);
  // The values in braces stand in for trailing arguments that a caller omits: here the health is
  // checked normally.
  c.method<CoercingConversion>("doDeathCheck", &T::doDeathCheck, {false});
  c.method<CoercingConversion>("endSong", &T::endSong);
  c.method<CoercingConversion>("eventNoteEarlyTrigger", &T::eventNoteEarlyTrigger);
  c.method<CoercingConversion>("eventPushed", &T::eventPushed);
  c.method<CoercingConversion>("fastCarDrive", &T::fastCarDrive);
  c.method<CoercingConversion>("finishSong", &T::finishSong);
  c.method<CoercingConversion>("generateSong", &T::generateSong);
  c.method<CoercingConversion>("generateStaticArrows", &T::generateStaticArrows);
  c.method<CoercingConversion>("getControl", &T::getControl);
  c.method<CoercingConversion>("getKeyFromEvent", &T::getKeyFromEvent);
  c.method<CoercingConversion>("goodNoteHit", &T::goodNoteHit);
  c.method<CoercingConversion>("keyShit", &T::keyShit);
  c.method<CoercingConversion>("killHenchmen", &T::killHenchmen);
  c.method<CoercingConversion>("lightningStrikeShit", &T::lightningStrikeShit);
  c.method<CoercingConversion>("moveCamera", &T::moveCamera);
  // Left out, the section is null, which moveCameraSection reads as section 0.
  c.method<CoercingConversion>("moveCameraSection", &T::moveCameraSection, {Value()});
  c.method<CoercingConversion>("noteMiss", &T::noteMiss);
  c.method<CoercingConversion>("noteMissPress", &T::noteMissPress, {1});
  c.method<CoercingConversion>("onKeyPress", &T::onKeyPress);
  c.method<CoercingConversion>("onKeyRelease", &T::onKeyRelease);
  c.method<CoercingConversion>("openChartEditor", &T::openChartEditor);
  c.method<CoercingConversion>("opponentNoteHit", &T::opponentNoteHit);
  c.method<CoercingConversion>("popUpScore", &T::popUpScore);
  c.method<CoercingConversion>("reloadHealthBarColors", &T::reloadHealthBarColors);
  c.method<CoercingConversion>("removeLua", &T::removeLua);
  c.method<CoercingConversion>("removeShaderFromCamera", &T::removeShaderFromCamera);
  c.method<CoercingConversion>("resetFastCar", &T::resetFastCar);
  c.method<CoercingConversion>("resetLimoKill", &T::resetLimoKill);
  c.method<CoercingConversion>("resyncVocals", &T::resyncVocals);
  c.method<CoercingConversion>("schoolIntro", &T::schoolIntro);
  c.method<CoercingConversion>("setOnLuas", &T::setOnLuas);
  c.method<CoercingConversion>("skipDialogue", &T::skipDialogue);
  c.method<CoercingConversion>("snapCamFollowToPos", &T::snapCamFollowToPos);
  c.method<CoercingConversion>("sortByShit", &T::sortByShit);
  c.method<CoercingConversion>("sortByTime", &T::sortByTime);
  // The single default belongs to the last parameter, the note; the position and the lane must be
  // given.
  c.method<CoercingConversion>("spawnNoteSplash", &T::spawnNoteSplash, {Value()});
  c.method<CoercingConversion>("spawnNoteSplashOnNote", &T::spawnNoteSplashOnNote);
  c.method<CoercingConversion>("startAchievement", &T::startAchievement);
  c.method<CoercingConversion>("startCharacterLua", &T::startCharacterLua);
  c.method<CoercingConversion>("startCharacterPos", &T::startCharacterPos, {false});
  c.method<CoercingConversion>("startCountdown", &T::startCountdown);
  c.method<CoercingConversion>("startDialogue", &T::startDialogue, {Value()});
  c.method<CoercingConversion>("startNextDialogue", &T::startNextDialogue);
  c.method<CoercingConversion>("startSong", &T::startSong);
  c.method<CoercingConversion>("startVideo", &T::startVideo);
  c.method<CoercingConversion>("trainReset", &T::trainReset);
  c.method<CoercingConversion>("trainStart", &T::trainStart);
  c.method<CoercingConversion>("triggerEventNote", &T::triggerEventNote);
  c.method<CoercingConversion>("tweenCamIn", &T::tweenCamIn);
  c.method<CoercingConversion>("updateTrainPos", &T::updateTrainPos);
}
