#pragma once
// Song play: the screen that plays one song. This class holds its statics
// (the song to play and the story campaign, carried from song to song), its
// instance fields and methods, whose names are an interface because scripts
// read, write and call them by name, its life cycle under overlays and the
// window focus, and the two broadcasts every script event goes through.
//
// `instance` is the song play running now: a weak link that its create
// sets and its destroy clears, so nothing (scripts, notes, overlays) reaches
// a finished song play.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "AttachedSprite.h"
#include "BGSprite.h"
#include "BackgroundDancer.h"
#include "BackgroundGirls.h"
#include "Boyfriend.h"
#include "CameraShaders.h"
#include "Character.h"
#include "ChartEventQueue.h"
#include "DialogueBox.h"
#include "DialogueBoxVeltrum.h"
#include "HealthIcon.h"
#include "Judge.h"
#include "MusicBeatState.h"
#include "Note.h"
#include "NoteField.h"
#include "NoteSplash.h"
#include "NoteStyle.h"
#include "ScorePopUps.h"
#include "SongChart.h"
#include "SongClock.h"
#include "SongCountdown.h"
#include "SongCutscenes.h"
#include "SongEnding.h"
#include "SongEvents.h"
#include "SongHits.h"
#include "SongHud.h"
#include "SongNotes.h"
#include "SongScript.h"
#include "SongScripts.h"
#include "StrumNote.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxTimer.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"
#include "stages/StageProps.h"


class PlayState : public MusicBeatState {
  RT_DECLARE_CLASS(PlayState, MusicBeatState)
 public:
  // What one chart may build (tests set small limits).
  using ChartLimits = SongNotes::Limits;
  static ChartLimits& chartLimits();

  template <class T>
  using R = platform::rt::Ref<T>;
  using Value = platform::rt::Value;
  using Map = R<platform::rt::Record>;
  using NoteRef = R<Note>;
  using NoteGroup = flixel::group::FlxTypedGroup<Note>;
  using StrumGroup = flixel::group::FlxTypedGroup<StrumNote>;
  using CharacterGroup = flixel::group::FlxSpriteGroup;

  static constexpr int32_t STRUM_X = 42;
  static constexpr int32_t STRUM_X_MIDDLESCROLL = -278;

  explicit PlayState(R<TransitionData> transIn = nullptr, R<TransitionData> transOut = nullptr);

  void create() override;
  void update(double elapsed) override;
  void destroy() override;
  void openSubState(R<flixel::FlxSubState> subState) override;
  void closeSubState() override;
  void onFocus() override;
  void onFocusLost() override;
  void stepHit() override;
  void beatHit() override;

  // -- Statics ----------------------------------------------------------------
  // Rows [name, upper bound] of the rating names by accuracy; scripts may edit it.
  static R<platform::rt::Array> ratingStuff;
  // The song play running now, or null.
  static R<PlayState> get_instance() { return instance.lock(); }
  static platform::rt::WeakRef<PlayState> instance;
  // The chart to play or edit: the parsed chart tree.
  static Value SONG;
  static bool isStoryMode;
  static int32_t storyWeek;
  static std::vector<std::string> storyPlaylist;
  // An index into CoolUtil::difficulties, set by the story and free-play menus.
  static int32_t storyDifficulty;
  static int32_t campaignScore;
  static int32_t campaignMisses;
  static bool seenCutscene;
  static int32_t deathCounter;
  static double daPixelZoom;
  static bool isPixelStage;
  static std::string curStage;
  static bool chartingMode;
  static bool changedDifficulty;
  // The camera target and follow object the previous song of a week hands over.
  static R<flixel::math::FlxPoint> prevCamFollow;
  static R<flixel::FlxObject> prevCamFollowPos;
  static std::string othersCodeName;

  // The rating table's ten rows.
  static R<platform::rt::Array> defaultRatingStuff();
  // Cancels the music's fade, if one runs, and forgets it.
  static void cancelMusicFadeTween();

  // -- Script tag maps ----------------------------------------------------------
  Map modchartTweens = platform::rt::Record::newMap();
  Map modchartSprites = platform::rt::Record::newMap();
  Map modchartTimers = platform::rt::Record::newMap();
  Map modchartSounds = platform::rt::Record::newMap();
  Map modchartTexts = platform::rt::Record::newMap();

  // -- Shader effects -------------------------------------------------------------
  R<platform::rt::Object> shader_chromatic_abberation;
  // The effects applied to each camera, in the order applied.
  std::vector<R<platform::rt::Object>> camGameShaders;
  std::vector<R<platform::rt::Object>> camHUDShaders;
  std::vector<R<platform::rt::Object>> camOtherShaders;
  // Called in order with each update's elapsed seconds, at its end.
  std::vector<platform::rt::Callable> shaderUpdates;

  // -- Characters -------------------------------------------------------------------
  Map boyfriendMap = platform::rt::Record::newMap();
  Map dadMap = platform::rt::Record::newMap();
  Map gfMap = platform::rt::Record::newMap();
  double BF_X = 770, BF_Y = 100;
  double DAD_X = 100, DAD_Y = 100;
  double GF_X = 400, GF_Y = 130;
  R<CharacterGroup> boyfriendGroup, dadGroup, gfGroup;
  R<Boyfriend> boyfriend;
  R<Character> dad;
  R<Character> gf;
  bool isCameraOnForcedPos = false;

  // -- Song, notes and strums ---------------------------------------------------------
  R<flixel::tweens::FlxTween> songSpeedTween;
  // The scroll speed after the user's modifiers; writes by name go through set_songSpeed.
  double songSpeed = 1;
  std::string songSpeedType = "multiplicative";
  R<flixel::system::FlxSound> vocals;
  R<NoteGroup> notes;
  std::vector<NoteRef> unspawnNotes;
  // The chart as song play read it when it made the notes, and the look it
  // gave them.
  R<SongChart> songChart;
  R<NoteStyle> noteStyle;
  // Pending chart events: [time ms, name, value 1, value 2], by time.
  ChartEventQueue eventNotes;
  R<flixel::FlxSprite> strumLine;
  R<StrumGroup> strumLineNotes, opponentStrums, playerStrums;
  R<flixel::group::FlxTypedGroup<NoteSplash>> grpNoteSplashes;
  std::string curSong;
  bool generatedMusic = false;
  bool startingSong = false;
  bool endingSong = false;
  bool updateTime = true;
  double songLength = 0;
  double songTime = 0;
  double songPercent = 0;
  int32_t previousFrameTime = 0;
  int32_t lastReportedPlayheadPosition = 0;
  Map noteTypeMap = platform::rt::Record::newMap();
  Map eventPushedMap = platform::rt::Record::newMap();
  std::vector<std::string> singAnimations = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
  std::vector<std::vector<int32_t>> keysArray;
  R<platform::rt::Array> keysPressed = platform::rt::make<platform::rt::Array>();
  std::vector<int32_t> debugKeysChart;
  std::vector<int32_t> debugKeysCharacter;
  int32_t debugNum = 0;

  // -- Cameras and display ---------------------------------------------------------------
  R<flixel::FlxCamera> camGame, camHUD, camOther;
  R<flixel::math::FlxPoint> camFollow;
  R<flixel::FlxObject> camFollowPos;
  bool camZooming = false;
  double defaultCamZoom = 1.05;
  double cameraSpeed = 1;
  R<flixel::tweens::FlxTween> cameraTwn;
  // The bars, icons and texts over the stage; the names below are its own,
  // kept here as the names scripts and the rest of song play use.
  SongHud hud;
  R<AttachedSprite>& healthBarBG = hud.healthBarBG;
  R<AttachedSprite>& timeBarBG = hud.timeBarBG;
  R<flixel::ui::FlxBar>& healthBar = hud.healthBar;
  R<flixel::ui::FlxBar>& timeBar = hud.timeBar;
  R<HealthIcon>& iconP1 = hud.iconP1;
  R<HealthIcon>& iconP2 = hud.iconP2;
  R<flixel::text::FlxText>& scoreTxt = hud.scoreTxt;
  R<flixel::text::FlxText>& timeTxt = hud.timeTxt;
  R<flixel::text::FlxText>& botplayTxt = hud.botplayTxt;
  R<flixel::tweens::FlxTween>& scoreTxtTween = hud.scoreTxtTween;
  double& botplaySine = hud.botplaySine;
  R<flixel::FlxSprite> countdownReady, countdownSet, countdownGo;
  R<flixel::group::FlxTypedGroup<flixel::text::FlxText>> luaDebugGroup;

  // -- Score, health and rating ---------------------------------------------------------------
  double health = 1;
  double healthGain = 1, healthLoss = 1;
  int32_t combo = 0;
  int32_t songScore = 0, songHits = 0, songMisses = 0;
  int32_t sicks = 0, goods = 0, bads = 0, shits = 0;
  int32_t totalPlayed = 0;
  double totalNotesHit = 0;
  std::string ratingName = "?";
  double ratingPercent = 0;
  std::optional<std::string> ratingFC;
  int32_t gfSpeed = 1;
  bool instakillOnMiss = false, practiceMode = false, cpuControlled = false;

  // -- Flow and cut-scenes ---------------------------------------------------------------------
  bool paused = false;
  bool canPause = true;
  bool startedCountdown = false;
  bool skipCountdown = false;
  bool inCutscene = false;
  bool isDead = false;
  bool transitioning = false;
  R<flixel::util::FlxTimer> startTimer, finishTimer;
  std::string introSoundsSuffix;
  // The dialogue, the story openings and the videos; the names below are its
  // own, kept here as the names scripts and the rest of song play use.
  SongCutscenes cutscenes{*this};
  std::vector<std::string>& dialogue = cutscenes.dialogue;
  Value& dialogueJson = cutscenes.dialogueJson;
  int32_t& dialogueCount = cutscenes.dialogueCount;
  R<DialogueBoxVeltrum>& veltrumDialogue = cutscenes.veltrumDialogue;
  R<platform::rt::Object> achievementObj;
  std::string detailsText, detailsPausedText, storyDifficultyText;
  double boyfriendIdleTime = 0;
  bool boyfriendIdled = false;
  // The song's scripts, handed to the overlays; luaArray (running scripts, in
  // start order), closeLuas (removed at the end of the next callOnLuas) and
  // preventLuaRemove are its lists under the names scripts know.
  R<SongScripts> songScripts = platform::rt::make<SongScripts>();
  std::vector<R<SongScript>>& luaArray = songScripts->luaArray;
  std::vector<R<SongScript>>& closeLuas = songScripts->closeLuas;
  bool& preventLuaRemove = songScripts->preventLuaRemove;
  int32_t lastStepHit = -1, lastBeatHit = -1;
  // The script-debug lines, oldest first.
  std::vector<std::string> debugTexts;

  // -- Built-in stage props ----------------------------------------------------------------------
  R<BGSprite> halloweenBG, halloweenWhite;
  int32_t lightningStrikeBeat = 0;
  int32_t lightningOffset = 8;
  R<flixel::group::FlxTypedGroup<BGSprite>> phillyCityLights, phillyCityLightsEvent;
  R<BGSprite> phillyTrain;
  R<flixel::FlxSprite> blammedLightsBlack;
  R<flixel::tweens::FlxTween> blammedLightsBlackTween, phillyCityLightsEventTween;
  int32_t curLight = 0, curLightEvent = 0;
  R<flixel::system::FlxSound> trainSound;
  bool trainMoving = false, trainFinishing = false, startedMoving = false;
  double trainFrameTiming = 0;
  int32_t trainCars = 8;
  int32_t trainCooldown = 0;
  R<BGSprite> limo, limoMetalPole, limoLight, limoCorpse, limoCorpseTwo, bgLimo, fastCar;
  R<flixel::group::FlxTypedGroup<BGSprite>> grpLimoParticles;
  R<flixel::group::FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
  int32_t limoKillingState = 0;
  double limoSpeed = 0;
  bool fastCarCanDrive = true;
  R<flixel::util::FlxTimer> carTimer;
  R<BGSprite> upperBoppers, bottomBoppers, santa;
  double heyTimer = 0;
  R<BackgroundGirls> bgGirls;
  R<BGSprite> bgGhouls;
  R<platform::rt::Object> wiggleShit;
  // The stage of `curStage`, chosen at set-up (before it, one with no props built).
  StageProps& stageProps();
  // The chart events' effects.
  SongEvents& songEvents();

  // -- Scripts ---------------------------------------------------------------------------------
  // The event in every script, in start order; the last answer that is not
  // Function_Continue (a null answer counts as Function_Continue, so it
  // never undoes an earlier script's stop). Scripts that asked to close
  // meanwhile are removed and stopped after the walk.
  Value callOnLuas(const std::string& event, const R<platform::rt::Array>& args);
  void setOnLuas(const std::string& variable, const Value& value);
  // The script is taken out of luaArray (not while the state is destroyed).
  void removeLua(const R<SongScript>& script);
  // The script at `path` through the installed loader, added to luaArray.
  R<SongScript> startScript(const std::string& path);
  // One more line of the script-debug text.
  void addTextToDebug(const std::string& text);
  // The first player's control of that name.
  bool getControl(const std::string& key);
  // True when a fold's answer is a stop.
  static bool isStop(const Value& answer);
  // The script lists by name, for reflection.
  std::vector<R<SongScript>>& get_luaArray() { return luaArray; }
  void set_luaArray(std::vector<R<SongScript>> list) { luaArray = std::move(list); }
  std::vector<R<SongScript>>& get_closeLuas() { return closeLuas; }
  void set_closeLuas(std::vector<R<SongScript>> list) { closeLuas = std::move(list); }
  bool get_preventLuaRemove() const { return preventLuaRemove; }
  void set_preventLuaRemove(bool value) { preventLuaRemove = value; }

  // -- Song speed --------------------------------------------------------------------------------
  double get_songSpeed() const { return songSpeed; }
  // Scales every hold piece by the new speed over the old; a speed of 0 or
  // less on either side leaves their scale alone.
  double set_songSpeed(double value);

  // -- Filled by the parts of song play that own them ------------------------------------------
  void KillNotes();
  void RecalculateRating();
  void StrumPlayAnim(bool isDad, int32_t id, double time);
  void achievementEnd();
  void addCharacterToList(const std::string& newCharacter, int32_t type);
  void addShaderToCamera(const std::string& cam, const R<platform::rt::Object>& effect);
  void checkEventNote();
  std::optional<std::string> checkForAchievement(const std::vector<std::string>& achievesToCheck);
  void clearShaderFromCamera(const std::string& cam);
  bool doDeathCheck(bool skipHealthCheck = false);
  void endSong();
  double eventNoteEarlyTrigger(const Value& event);
  void eventPushed(const Value& event);
  void fastCarDrive();
  void finishSong();
  void generateSong(const std::string& dataPath);
  void generateStaticArrows(int32_t player);
  int32_t getKeyFromEvent(int32_t key);
  void goodNoteHit(const NoteRef& note);
  void keyShit();
  void killHenchmen();
  void lightningStrikeShit();
  void moveCamera(bool isDad);
  void moveCameraSection(std::optional<int32_t> sec = std::nullopt);
  void noteMiss(const NoteRef& note);
  void noteMissPress(int32_t direction = 1);
  void onKeyPress(const R<platform::app::KeyboardEvent>& event);
  void onKeyRelease(const R<platform::app::KeyboardEvent>& event);
  void openChartEditor();
  void opponentNoteHit(const NoteRef& note);
  void popUpScore(const NoteRef& note);
  void reloadHealthBarColors();
  void removeShaderFromCamera(const std::string& cam, const R<platform::rt::Object>& effect);
  void resetFastCar();
  void resetLimoKill();
  void resyncVocals();
  // Times the vocals and the song clock were put back on the music since
  // song play began.
  int32_t get_resyncCount() const { return _clock.get_resyncCount(); }
  void schoolIntro(const R<DialogueBox>& dialogueBox);
  void skipDialogue();
  void snapCamFollowToPos(double x, double y);
  int32_t sortByShit(const NoteRef& obj1, const NoteRef& obj2);
  int32_t sortByTime(const Value& obj1, const Value& obj2);
  void spawnNoteSplash(double x, double y, int32_t data, const NoteRef& note = nullptr);
  void spawnNoteSplashOnNote(const NoteRef& note);
  void startAchievement(const std::string& achieve);
  void startCharacterLua(const std::string& name);
  void startCharacterPos(const R<Character>& character, bool gfCheck = false);
  void startCountdown();
  void startDialogue(const Value& dialogueFile, const std::optional<std::string>& song = std::nullopt);
  void startNextDialogue();
  void startSong();
  void startVideo(const std::string& name);
  void trainReset();
  void trainStart();
  void triggerEventNote(const std::string& eventName, const std::string& value1, const std::string& value2);
  void tweenCamIn();
  void updateTrainPos();

 // -- Set-up tables -------------------------------------------------------------------
  // The stage of a chart without one, by its song path ("stage" for any other).
  static std::string stageOfSong(const std::string& songPath);
  // The girlfriend of a chart without one, by its stage.
  static std::string girlfriendOfStage(const std::string& stage);
  // The character slot a "Change Character" value names, for the preload and
  // the switch alike (0 player, 1 opponent, 2 girlfriend, -1 none): "bf",
  // "dad", "gf" and their long names in any case, else the number.
  static int32_t characterSlotOf(const std::string& value);
  // The note type of a chart note's fourth entry: text as it is, a number
  // as an index into the chart editor's list (none past its end).
  static std::optional<std::string> noteTypeOf(const Value& entry);
  // The look of notes, receptors and splashes for the chart in SONG on the
  // current stage, with the player's settings and this song's scroll speed.
  static R<NoteStyle> currentNoteStyle();

  // The pixel dialogue box made for every song (shown only for the pixel songs).
  R<DialogueBox>& pixelDialogueBox = cutscenes.pixelDialogueBox;

  // Lets the packed pop-up pictures go, with the pooled sprites showing
  // them: the next hit packs the pictures as they are then (after a script
  // drew on one, say).
  void repackPopUpPictures();

  // The most judgement and digit pop-ups on screen at once: a burst of hits
  // past it retires the oldest early, so it costs what a few hits cost.
  // Real play, even a very dense chart, stays far below it.
  static size_t maxPopUps;
  static constexpr size_t DEFAULT_MAX_POP_UPS = 512;
  size_t get_popUpsShown() const { return _scorePopUps.get_shown(); }
  size_t get_popUpsPooled() const { return _scorePopUps.get_pooled(); }

 private:
  bool loadChart();
  void readKeyLists();
  void makeCameras();
  void buildStage();
  void placeBlammedLights();
  // The cut-scenes raise their script events as song play's own.
  friend class SongCutscenes;
  // So do the countdown, the clock, the ending and the hits, which also
  // reach the note field, the judge and one another.
  friend class SongCountdown;
  friend class SongClock;
  friend class SongEnding;
  friend class SongHits;
  // The tutorial's zoom tween towards `zoom`, unless one runs.
  void zoomTutorialCamera(double zoom);
  // The member's place in the draw order, -1 when it is not a member.
  int32_t memberIndex(const R<flixel::FlxBasic>& member) const;
  // Starts each ".lua" file of the folders once by file name, the first folder winning.
  void startScriptsIn(const std::vector<std::string>& folders);
  // The current mod's folder (when set), "mods/" and "assets/", each + `under`.
  static std::vector<std::string> scriptFolders(const std::string& under);
  // The mod file of `relative`, else the asset file, else none.
  static std::optional<std::string> contentScript(const std::string& relative);
  // The notes and events made from the chart.
  SongNotes _songNotes{*this};
  void startNamedScripts(const char* folder, const Map& names, const char* what);
  // The named character; one whose file is broken gives a trace line and
  // the default character (the built-in one when even that file is broken).
  R<Character> makeCharacter(const std::string& name, bool player);
  static R<Character> buildCharacter(const std::string& name, bool player);

  // Deactivates (false) or reactivates (true) what runs on its own clock.
  void setClocksActive(bool active);
  void updatePresenceForResume(bool withTimeLeft);
  bool _keyListenersAdded = false;

  // -- Chart events, camera shaders and stage props ------------------------------------------
  // The effects scripts put on the cameras.
  CameraShaders _cameraShaders{*this};
  // The built-in stages' work of every frame (before the camera eases).
  void updateStageProps(double elapsed);
  // The built-in stages' work of every beat.
  void stageBeatHit();
  R<StageProps> _stage;
  R<SongEvents> _songEvents;
  // The events raise and publish to the scripts as song play's own parts do.
  friend class SongEvents;
  // The argument lists of `raise`, kept between calls so a frame's events
  // build nothing once warm; one per nesting depth, as a handler may raise
  // another event.
  std::vector<R<platform::rt::Array>> _scriptArgs;
  size_t _scriptCallDepth = 0;

  // -- Play ------------------------------------------------------------------------------
  // A script event with these arguments; nothing is built when no script runs.
  Value raise(const char* event, std::initializer_list<Value> args);
  // A script variable; nothing is built when no script runs.
  void publish(const char* variable, const Value& value);
  R<StrumNote> strumAt(const R<StrumGroup>& group, int32_t lane) const;
  // Killed, taken out of `notes` (closing up) and destroyed.
  void removeNote(const NoteRef& note);
  int32_t noteIndex(const NoteRef& note) const;
  void updateScoreText();
  void updateHealthIcons(double elapsed);
  void updateSongClock();
  void spawnNotes();
  void updateNotes();
  // The field's moments handed to song play's hits and misses.
  void wireNoteField();
  void updatePopUps(double elapsed);
  void pauseSong();
  void openCharacterEditor();
  // goodNoteHit and popUpScore for a hit made at `timeMs`.
  void scoreHit(const NoteRef& note, double timeMs);
  void preparePopUps();

  // The countdown, the song clock, the end of the song and the player's
  // presses, hits and misses: the parts of song play that work on it.
  SongCountdown _countdown{*this};
  SongClock _clock{*this};
  SongEnding _ending{*this};
  SongHits _hits{*this};
  // Set once song play switched away: the rest of that update is skipped.
  bool _leftSong = false;
  // The notes on screen and the grading of hits, over the fields above.
  NoteField _field{notes, unspawnNotes, strumLineNotes, opponentStrums, playerStrums, grpNoteSplashes};
  Judge _judge;
  // The judgement and digit pop-ups of the player's hits.
  ScorePopUps _scorePopUps{*this};
};
