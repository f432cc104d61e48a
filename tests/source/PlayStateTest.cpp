// Song play's statics and the fields notes and effects reach through
// `instance`, which never outlives its song play.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlayState.h"
#include "SongScript.h"
#include "engine/core/FlxSubState.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxTimer.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// Checks the statics twice, directly and by their string names through the class registry. A
// static that is renamed or left unregistered fails here even when the C++ that uses it still
// compiles.
TEST(PlayStateTest, TheStaticsHaveTheirValuesAndNames) {
  EXPECT_EQ(PlayState::daPixelZoom, 6);
  EXPECT_EQ(PlayState::STRUM_X, 42);
  EXPECT_EQ(PlayState::STRUM_X_MIDDLESCROLL, -278);
  EXPECT_FALSE(PlayState::isPixelStage);
  const platform::rt::ClassInfo* type = platform::rt::ClassRegistry::find("PlayState");
  ASSERT_TRUE(type);
  using platform::rt::Reflection;
  EXPECT_EQ(Reflection::getStaticPath(*type, "STRUM_X").asInt(), 42);
  EXPECT_EQ(Reflection::getStaticPath(*type, "STRUM_X_MIDDLESCROLL").asInt(), -278);
  EXPECT_EQ(Reflection::getStaticPath(*type, "daPixelZoom").asFloat(), 6);
  // The write goes in by name and is read back through the C++ static, which proves that both
  // reach the same storage.
  Reflection::setStaticPath(*type, "SONG", Value(platform::rt::Record::of({{"song", Value("Tutorial")}})));
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Tutorial");
  // SONG is static and outlives the test, so it goes back to null before other tests in the
  // process can see the record.
  PlayState::SONG = Value();
}

// Showing the state sets the instance, not constructing it, and switching to another state clears
// it. The local `play` still holds the old state at the last check, so the null comes from the
// switch and not from the object being freed.
TEST(PlayStateTest, InstanceLivesFromCreateToDestroy) {
  screentest::ScreenTestGame game;
  EXPECT_FALSE(PlayState::get_instance()) << "none before the first song play";
  auto play = make<PlayState>();
  EXPECT_FALSE(PlayState::get_instance()) << "constructed is not yet running";
  game.show(play);
  EXPECT_EQ(PlayState::get_instance().get(), play.get());
  EXPECT_EQ(play->songSpeed, 1);
  game.show(make<flixel::FlxState>());
  EXPECT_FALSE(PlayState::get_instance()) << "a finished song play is not reachable";
}

namespace {

using platform::rt::Array;

// A script that logs what reaches it and answers events from a table.
struct FakeScript : SongScript {
  // The log is borrowed: it must outlive the script or the script must be dropped first, because a
  // late call, set or stop still writes through the pointer.
  FakeScript(std::string name, std::vector<std::string>* log) : SongScript(std::move(name)), log(log) {}
  // A stopped script answers Function_Continue and logs nothing. A running one logs the event
  // first, then asks to be closed if this is its closing event, and still gives its table answer
  // in the same call.
  Value call(const std::string& event, const Ref<Array>&) override {
    if (stopped) return Value(Function_Continue);
    log->push_back(scriptName + ":" + event);
    if (event == closeOn) {
      // The script only flags and queues itself here and stays in luaArray. Taking itself out at
      // this point would change the array while callOnLuas is walking it.
      gonnaClose = true;
      if (owner) owner->closeLuas.push_back(Ref<SongScript>(this));
    }
    // An event missing from the table answers Function_Continue, while an event stored with a null
    // Value answers null. The fold test needs that difference to stand for a handler that returns
    // nothing.
    auto answer = answers.find(event);
    return answer == answers.end() ? Value(Function_Continue) : answer->second;
  }
  void set(const std::string& name, const Value& value) override {
    if (!stopped) log->push_back(scriptName + ":set " + name + "=" + value.toString());
  }
  // A second stop leaves no entry, so the log shows that a script was stopped and at which point,
  // not how often stop was called.
  void stop() override {
    if (!stopped) log->push_back(scriptName + ":stop");
    stopped = true;
  }
  bool get_closed() const override { return stopped; }
  std::vector<std::string>* log;
  std::map<std::string, Value> answers;
  std::string closeOn;
  bool stopped = false;
  // Set by addScript. While it is null, a closing event raises gonnaClose but queues nothing.
  PlayState* owner = nullptr;
};

// Puts the script straight into luaArray, past startScript and the loader. Scripts are asked in
// the order they were added, which the expected logs rely on.
Ref<FakeScript> addScript(PlayState& play, const std::string& name, std::vector<std::string>& log) {
  auto script = make<FakeScript>(name, &log);
  script->owner = &play;
  play.luaArray.push_back(script);
  return script;
}

}  // namespace

// Each case gives one answer per script and checks two things: the value callOnLuas folds them
// into, and whether isStop reads that value as a veto. The log size shows that a stop from one
// script does not keep the later ones from being asked.
TEST(PlayStateTest, TheFoldKeepsTheLastAnswerThatIsNotContinue) {
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  struct Case {
    std::vector<Value> answers;
    Value folded;
    bool stop;
  };
  const Value stop(SongScript::Function_Stop), cont(SongScript::Function_Continue);
  // With {stop, cont} the later continue does not overwrite the stop, so the fold stays stop. With
  // {stop, 2} the later 2 does replace it, and as 2 is no stop, the veto is lifted. A lone true is
  // kept and read as a stop, while false followed by 0.0 folds to continue.
  const std::vector<Case> cases = {
      {{}, cont, false},
      {{stop, cont}, stop, true},
      {{cont, stop}, stop, true},
      // A handler without a return does not undo an earlier veto.
      {{stop, Value()}, stop, true},
      {{Value(true)}, Value(true), true},
      {{Value(false), Value(0.0)}, cont, false},
      {{stop, Value(2)}, Value(2), false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::string> log;
    // The state is shared by all cases, so the scripts of the case before must go first. They also
    // point at a log that ended with its loop pass.
    play->luaArray.clear();
    for (size_t s = 0; s < cases[i].answers.size(); ++s)
      addScript(*play, "s" + std::to_string(s), log)->answers["onPause"] = cases[i].answers[s];
    Value folded = play->callOnLuas("onPause", make<Array>());
    EXPECT_EQ(folded, cases[i].folded) << "case " << i;
    EXPECT_EQ(PlayState::isStop(folded), cases[i].stop) << "case " << i;
    EXPECT_EQ(log.size(), cases[i].answers.size()) << "every script is asked, case " << i;
  }
  // The last case's log is already gone while its scripts still point at it, so they are dropped
  // before anything can call them.
  play->luaArray.clear();
}

TEST(PlayStateTest, AScriptClosingItselfIsStoppedAfterTheWalk) {
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  std::vector<std::string> log;
  auto first = addScript(*play, "a", log);
  auto closing = addScript(*play, "b", log);
  auto last = addScript(*play, "c", log);
  closing->closeOn = "onBeatHit";
  play->callOnLuas("onBeatHit", make<Array>());
  // "b:stop" comes after "c:onBeatHit": callOnLuas finishes its walk before it empties closeLuas.
  // Removing b during the walk would move c into b's place and could skip it.
  EXPECT_EQ(log, (std::vector<std::string>{"a:onBeatHit", "b:onBeatHit", "c:onBeatHit", "b:stop"}));
  // The size is what proves the removal. A stopped FakeScript is silent anyway, so the log of
  // setOnLuas below would look the same if b were still in the array.
  EXPECT_EQ(play->luaArray.size(), 2u);
  EXPECT_TRUE(play->closeLuas.empty());
  log.clear();
  play->setOnLuas("curBeat", Value(4));
  EXPECT_EQ(log, (std::vector<std::string>{"a:set curBeat=4", "c:set curBeat=4"}));
  play->luaArray.clear();
}

// Destroy handles one script completely before the next, so "a:stop" comes before "b:onDestroy".
// It does not tell all of them first and stop them afterwards.
TEST(PlayStateTest, DestroyTellsEveryScriptOnceInStartOrderThenStopsIt) {
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  std::vector<std::string> log;
  // Script a asks to be closed while destroy is already walking the scripts. That request must
  // neither make b miss its event nor send a the event again.
  addScript(*play, "a", log)->closeOn = "onDestroy";
  addScript(*play, "b", log);
  play->destroy();
  EXPECT_EQ(log, (std::vector<std::string>{"a:onDestroy", "a:stop", "b:onDestroy", "b:stop"}));
  EXPECT_TRUE(play->luaArray.empty());
  // A null script on an already destroyed state has to be ignored; the check is simply that the
  // call returns.
  play->removeLua(nullptr);
}

TEST(PlayStateTest, NoScriptStartsWithoutALoader) {
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  // The loader is shared by the whole process, so one left installed by another test would make
  // the next expectation meaningless. The assert ends the test at once in that case.
  ASSERT_FALSE(SongScript::hasLoader());
  EXPECT_FALSE(play->startScript("scripts/a.lua"));
  std::vector<std::string> log, started;
  // The loader keeps references to `started` and `log`, so it may stay installed only as long as
  // these locals live. The path it receives becomes the script's name.
  SongScript::installLoader([&](const std::string& path) -> Ref<SongScript> {
    started.push_back(path);
    return make<FakeScript>(path, &log);
  });
  EXPECT_TRUE(play->startScript("scripts/a.lua"));
  EXPECT_EQ(started, (std::vector<std::string>{"scripts/a.lua"}));
  EXPECT_EQ(play->luaArray.size(), 1u);
  // Uninstalls the loader before the locals it refers to go out of scope. Scripts that are already
  // loaded stay in luaArray and still answer, as the next line shows.
  SongScript::installLoader(nullptr);
  EXPECT_EQ(play->callOnLuas("onCreatePost", make<Array>()), Value(SongScript::Function_Continue));
  play->luaArray.clear();
}

// Whether an overlay stops the clocks depends on `paused`, not on the overlay itself. The test
// opens and closes one with the flag off, then one with it on, and compares six clocks each time.
TEST(PlayStateTest, APausingOverlayFreezesTheClocksAndClosingItResumesThem) {
  std::vector<std::string> log;  // outlives the game, whose end destroys the state
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  addScript(*play, "a", log);
  auto timer = [](double seconds) {
    auto t = make<flixel::util::FlxTimer>();
    t->start(seconds);
    return t;
  };
  play->startTimer = timer(100);
  play->carTimer = timer(100);
  // This timer runs out within the three frames below, while the 100 second ones cannot. That
  // gives the test one finished timer, which resuming must leave alone.
  play->finishTimer = timer(0.01);
  game.frames(3);
  ASSERT_TRUE(play->finishTimer->finished);
  play->songSpeedTween = flixel::tweens::FlxTween::num(0, 1, 100);
  play->modchartTweens->set("t", Value(flixel::tweens::FlxTween::num(0, 1, 100)));
  play->modchartTimers->set("t", Value(timer(100)));
  // One digit per clock, in the order start timer, finish timer, speed tween, car timer, modchart
  // tween, modchart timer. The finished timer is second, so "101111" means that everything else is
  // running.
  auto clocks = [&] {
    std::string s;
    for (bool a : {play->startTimer->active, play->finishTimer->active, play->songSpeedTween->get_active(),
                   play->carTimer->active, play->modchartTweens->get("t").as<flixel::tweens::FlxTween>()->get_active(),
                   play->modchartTimers->get("t").as<flixel::util::FlxTimer>()->active})
      s += a ? '1' : '0';
    return s;
  };
  ASSERT_EQ(clocks(), "101111");

  // Not paused (a fade transition): nothing stops, nothing resumes.
  play->openSubState(make<flixel::FlxSubState>());
  game.frame();
  EXPECT_EQ(clocks(), "101111");
  play->closeSubState();
  game.frame();
  EXPECT_TRUE(log.empty()) << "no onResume without a pause";

  // The flag has to be set before openSubState, which reads it to decide whether to freeze the
  // clocks.
  play->paused = true;
  play->openSubState(make<flixel::FlxSubState>());
  EXPECT_EQ(clocks(), "000000");
  play->closeSubState();
  // Switching every clock back on without looking at `finished` would give "111111" and set a
  // completed timer going again.
  EXPECT_EQ(clocks(), "101111") << "a finished timer stays off";
  EXPECT_FALSE(play->paused);
  // Closing the overlay clears `paused` and sends onResume once. The unpaused round above added
  // nothing to this log.
  EXPECT_EQ(log, (std::vector<std::string>{"a:onResume"}));
  play->luaArray.clear();
}

// Scripts reach these members by string, so renaming one in C++ compiles and breaks them only at
// run time. A member that is renamed or dropped on purpose has to change in these lists too.
TEST(PlayStateTest, EveryNameScriptsUseResolvesByReflection) {
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  using platform::rt::Reflection;
  const Value self(play);
  const std::vector<std::string> fields = {
      "modchartTweens", "modchartSprites", "modchartTimers", "modchartSounds", "modchartTexts",
      "shader_chromatic_abberation", "camGameShaders", "camHUDShaders", "camOtherShaders", "shaderUpdates",
      "boyfriendMap", "dadMap", "gfMap", "BF_X", "BF_Y", "DAD_X", "DAD_Y", "GF_X", "GF_Y", "boyfriendGroup",
      "dadGroup", "gfGroup", "boyfriend", "dad", "gf", "isCameraOnForcedPos", "songSpeedTween",
      "songSpeedType", "vocals", "notes", "unspawnNotes", "eventNotes", "strumLine", "strumLineNotes",
      "opponentStrums", "playerStrums", "grpNoteSplashes", "curSong", "generatedMusic", "startingSong",
      "endingSong", "updateTime", "songLength", "songTime", "songPercent", "previousFrameTime",
      "lastReportedPlayheadPosition", "noteTypeMap", "eventPushedMap", "singAnimations", "keysArray",
      "keysPressed", "debugKeysChart", "debugKeysCharacter", "debugNum", "camGame", "camHUD", "camOther",
      "camFollow", "camFollowPos", "camZooming", "defaultCamZoom", "cameraSpeed", "cameraTwn", "healthBarBG",
      "timeBarBG", "healthBar", "timeBar", "iconP1", "iconP2", "scoreTxt", "timeTxt", "botplayTxt",
      "scoreTxtTween", "botplaySine", "countdownReady", "countdownSet", "countdownGo", "luaDebugGroup",
      "health", "healthGain", "healthLoss", "combo", "songScore", "songHits", "songMisses", "sicks", "goods",
      "bads", "shits", "totalPlayed", "totalNotesHit", "ratingName", "ratingPercent", "ratingFC", "gfSpeed",
      "instakillOnMiss", "practiceMode", "cpuControlled", "paused", "canPause", "startedCountdown",
      "skipCountdown", "inCutscene", "isDead", "transitioning", "startTimer", "finishTimer",
      "introSoundsSuffix", "dialogue", "dialogueJson", "dialogueCount", "veltrumDialogue", "achievementObj",
      "detailsText", "detailsPausedText", "storyDifficultyText", "boyfriendIdleTime", "boyfriendIdled",
      "luaArray", "closeLuas", "preventLuaRemove", "lastStepHit", "lastBeatHit", "halloweenBG",
      "halloweenWhite", "lightningStrikeBeat", "lightningOffset", "phillyCityLights", "phillyCityLightsEvent",
      "phillyTrain", "blammedLightsBlack", "blammedLightsBlackTween", "phillyCityLightsEventTween",
      "curLight", "curLightEvent", "trainSound", "trainMoving", "trainFinishing", "startedMoving",
      "trainFrameTiming", "trainCars", "trainCooldown", "limo", "limoMetalPole", "limoLight", "limoCorpse",
      "limoCorpseTwo", "bgLimo", "fastCar", "grpLimoParticles", "grpLimoDancers", "limoKillingState",
      "limoSpeed", "fastCarCanDrive", "carTimer", "upperBoppers", "bottomBoppers", "santa", "heyTimer",
      "bgGirls", "bgGhouls", "wiggleShit", "songSpeed"
  };
  const std::vector<std::string> methods = {
      "KillNotes", "RecalculateRating", "StrumPlayAnim", "achievementEnd", "addCharacterToList",
      "addShaderToCamera", "addTextToDebug", "callOnLuas", "checkEventNote", "checkForAchievement",
      "clearShaderFromCamera", "doDeathCheck", "endSong", "eventNoteEarlyTrigger", "eventPushed",
      "fastCarDrive", "finishSong", "generateSong", "generateStaticArrows", "getControl", "getKeyFromEvent",
      "goodNoteHit", "keyShit", "killHenchmen", "lightningStrikeShit", "moveCamera", "moveCameraSection",
      "noteMiss", "noteMissPress", "onKeyPress", "onKeyRelease", "openChartEditor", "opponentNoteHit",
      "popUpScore", "reloadHealthBarColors", "removeLua", "removeShaderFromCamera", "resetFastCar",
      "resetLimoKill", "resyncVocals", "schoolIntro", "setOnLuas", "skipDialogue", "snapCamFollowToPos",
      "sortByShit", "sortByTime", "spawnNoteSplash", "spawnNoteSplashOnNote", "startAchievement",
      "startCharacterLua", "startCharacterPos", "startCountdown", "startDialogue", "startNextDialogue",
      "startSong", "startVideo", "trainReset", "trainStart", "triggerEventNote", "tweenCamIn",
      "updateTrainPos", "set_songSpeed"
  };
  const std::vector<std::string> statics = {
      "ratingStuff", "SONG", "isStoryMode", "storyWeek", "storyPlaylist", "storyDifficulty", "campaignScore",
      "campaignMisses", "seenCutscene", "deathCounter", "daPixelZoom", "isPixelStage", "curStage",
      "chartingMode", "changedDifficulty", "prevCamFollow", "prevCamFollowPos", "othersCodeName", "instance",
      "STRUM_X", "STRUM_X_MIDDLESCROLL"
  };
  // Fields only need to resolve: many may hold null on a state that was never shown, so their
  // values are not checked. Methods must also be callable, so a plain field of the same name does
  // not pass.
  for (const std::string& name : fields) EXPECT_NO_THROW(Reflection::getMember(self, name)) << name;
  for (const std::string& name : methods) EXPECT_TRUE(Reflection::getMember(self, name).isCallable()) << name;
  const platform::rt::ClassInfo* type = platform::rt::ClassRegistry::find("PlayState");
  ASSERT_TRUE(type);
  // Statics are looked up on the class and not on the instance, and static methods have a lookup
  // of their own.
  for (const std::string& name : statics) EXPECT_TRUE(type->findStatic(name)) << name;
  EXPECT_TRUE(type->findStaticMethod("cancelMusicFadeTween"));

  // Writes reach the fields; the speed goes through its setter.
  struct Write {
    const char* name;
    Value value;
  };
  // Each value is written and read back by name. The C++ reads of songSpeed and BF_X after the
  // loop then show that the writes landed in the real members.
  for (const Write& w : std::vector<Write>{{"health", Value(1.5)},
                                           {"cpuControlled", Value(true)},
                                           {"curSong", Value("x")},
                                           {"BF_X", Value(12.0)},
                                           {"songSpeed", Value(2.5)},
                                           {"gfSpeed", Value(2)}}) {
    Reflection::setMember(self, w.name, w.value);
    EXPECT_EQ(Reflection::getMember(self, w.name), w.value) << w.name;
  }
  EXPECT_EQ(play->songSpeed, 2.5);
  EXPECT_EQ(play->BF_X, 12);
  // The order matters as well as the names: left, down, up, right.
  EXPECT_EQ(Reflection::getPath(self, "singAnimations").toString(), "[singLEFT,singDOWN,singUP,singRIGHT]");
  EXPECT_EQ(Reflection::getStaticPath(*type, "ratingStuff").asIArray()->get_length(), 10);
  EXPECT_EQ(Reflection::getStaticPath(*type, "othersCodeName").asString(), "otherAchievements");
  // Only the first element of each array is compared. The float 5.0 and the integer 5 count as
  // equal, and the differing "a" and "b" play no part, so the result is 0.
  Value sorted = Reflection::getMember(self, "sortByTime")
                     .asCallable()(Value(Array::of({Value(5.0), Value("a")})), Value(Array::of({Value(5), Value("b")})));
  EXPECT_EQ(sorted.asInt(), 0);
}
