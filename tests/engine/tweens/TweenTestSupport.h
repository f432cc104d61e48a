#pragma once
// A private tween manager per test, wired to a fresh signal hub, and the
// global manager pointed at it (chains' pauses are made there).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

namespace tweentest {

struct TweenFixture : ::testing::Test {
  void SetUp() override {
    savedSignals = flixel::FlxG::signals;
    savedGlobal = flixel::tweens::FlxTween::globalManager;
    flixel::FlxG::signals = platform::rt::make<flixel::system::frontEnds::SignalFrontEnd>();
    manager = platform::rt::make<flixel::tweens::FlxTweenManager>();
    flixel::tweens::FlxTween::globalManager = manager;
  }
  void TearDown() override {
    manager->clear();
    manager->destroy();
    flixel::tweens::FlxTween::globalManager = savedGlobal;
    flixel::FlxG::signals = savedSignals;
  }

  // A callback that appends `tag` to `log`.
  static platform::rt::Callable logging(std::vector<std::string>& log, std::string tag) {
    return platform::rt::Callable::from([&log, tag](flixel::tweens::FlxTween*) { log.push_back(tag); });
  }
  // Options with all three callbacks logging into `log`.
  static platform::rt::Ref<platform::rt::Record> loggedOptions(std::vector<std::string>& log, int32_t type = 0) {
    auto options = platform::rt::Record::of({{"onStart", logging(log, "start")},
                                             {"onUpdate", logging(log, "update")},
                                             {"onComplete", logging(log, "complete")}});
    if (type) options->set("type", type);
    return options;
  }

  platform::rt::Ref<flixel::system::frontEnds::SignalFrontEnd> savedSignals;
  platform::rt::Ref<flixel::tweens::FlxTweenManager> savedGlobal;
  platform::rt::Ref<flixel::tweens::FlxTweenManager> manager;
};

// Collects trace lines while alive.
struct TraceCapture {
  TraceCapture() : previous(platform::rt::Trace::setSink(&capture)) { lines().clear(); }
  ~TraceCapture() { platform::rt::Trace::setSink(previous); }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> captured;
    return captured;
  }
  static void capture(const char*, int, std::string_view message) { lines().emplace_back(message); }
  platform::rt::Trace::Sink previous;
};

}  // namespace tweentest
