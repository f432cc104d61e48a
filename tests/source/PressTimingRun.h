#pragma once
// Lane keys sent at known moments of the music into song play as the game
// runs it: the real event loop, the real clock and the music on the output
// (the null or wave driver of OpenAL), frames made slow on purpose, and an
// X client of its own that sends each key with XTest from another thread.
// Each press carries what the music's position was when the key's request
// left and when the server had answered it (the key went down in between),
// the offset the judge gave it, and how long the press waited before a
// frame delivered it. The server's clock may be stepped between phases
// (what KeyTimes then reads), to show the mapping follows.
//
// Needs the X11 video driver (a display such as Xvfb) and XTest; without
// them `run` says why in `skipped`.

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ClientPrefs.h"
#include "Judge.h"
#include "Note.h"
#include "PlayState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/KeyTimes.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/app/WindowListener.h"
#include "platform/media/SoundChannel.h"
#include "platform/runtime/Json.h"

// Last: Xlib's macros (None, Status, Bool) stay out of the headers above.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace press_timing {

struct Plan {
  // Frames per second asked of the game, and the work each frame does
  // besides its own (a sleep drawn evenly from this range, ms).
  double frameRate = 60;
  double workFromMs = 20, workToMs = 40;
  // Presses in each phase, a note every `spacingMs`; each is sent off its
  // note by up to `spreadMs` either way, so the judged offsets differ.
  int32_t presses = 12;
  double spacingMs = 500;
  double spreadMs = 30;
  // A phase after the first for each: the server's clock stepped by this
  // much (relative to the true one) before it starts.
  std::vector<int32_t> serverSteps;
};

struct Press {
  int32_t phase = 0;
  double noteMs = 0;
  // The music's position (song ms) when the request left and when the
  // server had answered: the key went down in between.
  double sentFromMs = 0, sentToMs = 0;
  // Press time as judged minus the note's time (ms); none if not judged.
  std::optional<double> judgedMs;
  // From the answer to the frame that delivered the key (ms).
  double deliveredAfterMs = 0;
  double trueOffsetMs() const { return (sentFromMs + sentToMs) / 2 - noteMs; }
  double sentWithinMs() const { return sentToMs - sentFromMs; }
};

struct Result {
  std::string skipped;  // why nothing ran, if so
  std::string failed;   // what went wrong during the run
  std::vector<Press> presses;
  int32_t serverClockRestarts = 0;
  bool probing = false;
};

namespace detail {

inline double now() { return platform::app::KeyTimes::now(); }

inline void sleepUntil(double at) {
  // Sleep most of the way, then spin the last two milliseconds.
  while (now() < at - 2) std::this_thread::sleep_for(std::chrono::microseconds(500));
  while (now() < at) {
  }
}

inline std::string chartText(const Plan& plan, std::vector<double>& noteTimes) {
  const int32_t phases = 1 + static_cast<int32_t>(plan.serverSteps.size());
  double at = 3000;
  for (int32_t p = 0; p < phases; ++p) {
    for (int32_t i = 0; i < plan.presses; ++i, at += plan.spacingMs) noteTimes.push_back(at);
    at += 1500;  // room for the step to be seen before the next phase
  }
  std::string notes;
  for (size_t i = 0; i < noteTimes.size(); ++i)
    notes += (i ? ", [" : "[") + std::to_string(noteTimes[i]) + ", " + std::to_string(i % 4) + ", 0]";
  return "{\"song\": \"Lantern Steps\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"stage\": \"stage\","
         " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"validScore\": false,"
         " \"notes\": [{\"sectionNotes\": [" + notes + "], \"mustHitSection\": true, \"lengthInSteps\": 16}]}";
}

// The loop's side: slow frames, the music's position after each frame,
// the moment each key reached the game.
struct Shared {
  std::mutex lock;
  std::vector<std::pair<double, double>> music;  // (our clock, song ms)
  std::vector<double> keyDeliveries;
  std::atomic<bool> injectorDone{false};
  std::string injectorError;
  std::vector<Press> sent;
};

struct SlowFrames : platform::app::WindowListener {
  explicit SlowFrames(const Plan& plan, Shared& shared) : plan(plan), shared(shared), random(92) {}
  void onWindowEvent(const platform::app::WindowEvent& e) override {
    if (e.type == platform::app::WindowEventType::KeyDown && !e.repeat) {
      std::lock_guard<std::mutex> lock(shared.lock);
      shared.keyDeliveries.push_back(now());
    }
    if (e.type != platform::app::WindowEventType::Frame) return;
    std::uniform_real_distribution<double> work(plan.workFromMs, plan.workToMs);
    const double until = now() + work(random);
    while (now() < until) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const Plan& plan;
  Shared& shared;
  std::mt19937 random;
};

struct MusicSampler : platform::app::WindowListener {
  MusicSampler(platform::app::Application& app, Shared& shared) : app(app), shared(shared) {}
  void onWindowEvent(const platform::app::WindowEvent& e) override {
    if (e.type != platform::app::WindowEventType::Frame) return;
    const double t = now();
    auto music = flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr;
    auto play = PlayState::get_instance();
    if (music && music->get_channel() && music->get_playing() && play && !play->startingSong) {
      const double position = music->get_channel()->get_position();
      std::lock_guard<std::mutex> lock(shared.lock);
      shared.music.emplace_back(t, position);
    }
    if (shared.injectorDone && doneAt < 0) doneAt = t;
    // The last press is judged within a frame or two; the limit guards a run that stalled.
    if ((doneAt >= 0 && t > doneAt + 500) || t > startedAt + limitMs) app.quit();
  }
  platform::app::Application& app;
  Shared& shared;
  double startedAt = now();
  double limitMs = 120000;
  double doneAt = -1;
};

// The music's position at our moment `t`, from the frames' readings around it.
inline std::optional<double> musicAt(const std::vector<std::pair<double, double>>& music, double t) {
  std::vector<double> offsets;
  for (const auto& [at, position] : music)
    if (std::abs(at - t) <= 1000) offsets.push_back(position - at);
  if (offsets.empty()) return std::nullopt;
  std::nth_element(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2), offsets.end());
  return t + offsets[offsets.size() / 2];
}

inline void inject(const Plan& plan, const std::vector<double>& noteTimes, Shared& shared,
                   platform::app::KeyTimes* keyTimes, ::Window window) {
  auto fail = [&shared](const std::string& why) {
    std::lock_guard<std::mutex> lock(shared.lock);
    shared.injectorError = why;
    shared.injectorDone = true;
  };
  Display* d = XOpenDisplay(nullptr);
  if (!d) return fail("no X connection for XTest");
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    XCloseDisplay(d);
    return fail("no XTest");
  }
  const KeyCode lanes[4] = {XKeysymToKeycode(d, XK_Left), XKeysymToKeycode(d, XK_Down), XKeysymToKeycode(d, XK_Up),
                            XKeysymToKeycode(d, XK_Right)};
  // The keys go to the game's window once it shows.
  for (int i = 0; i < 200; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XSetInputFocus(d, window, RevertToParent, CurrentTime);
  XSync(d, False);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-plan.spreadMs, plan.spreadMs);
  size_t next = 0;
  const double giveUp = now() + 90000;
  for (int32_t phase = 0; next < noteTimes.size(); ++phase) {
    if (phase > 0) keyTimes->set_serverStep(plan.serverSteps[static_cast<size_t>(phase - 1)]);
    for (int32_t i = 0; i < plan.presses && next < noteTimes.size(); ++i, ++next) {
      const double noteMs = noteTimes[next];
      const double aimMs = noteMs + spread(random);
      // The moment the music reaches the aim, from its latest readings.
      double target = 0;
      for (;;) {
        std::optional<double> position;
        {
          std::lock_guard<std::mutex> lock(shared.lock);
          if (!shared.music.empty()) position = musicAt(shared.music, shared.music.back().first);
          if (position) target = shared.music.back().first + (aimMs - *position);
        }
        if (position && target - now() < 300) break;
        if (now() > giveUp) {
          XCloseDisplay(d);
          return fail("the song did not reach its notes");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (target < now() + 2) continue;  // missed by the planning itself: not sent
      sleepUntil(target);
      Press press;
      press.phase = phase;
      press.noteMs = noteMs;
      const double from = now();
      XTestFakeKeyEvent(d, lanes[next % 4], True, CurrentTime);
      XSync(d, False);
      const double to = now();
      press.sentFromMs = from;  // our clock for now; song time after the run
      press.sentToMs = to;
      {
        std::lock_guard<std::mutex> lock(shared.lock);
        shared.sent.push_back(press);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      XTestFakeKeyEvent(d, lanes[next % 4], False, CurrentTime);
      XSync(d, False);
    }
  }
  XCloseDisplay(d);
  shared.injectorDone = true;
}

}  // namespace detail

inline Result run(const Plan& plan) {
  using namespace platform;
  Result result;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
  std::vector<double> noteTimes;
  PlayState::SONG = rt::Json::parse(detail::chartText(plan, noteTimes));
  PlayState::isStoryMode = false;
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  const bool autoPause = flixel::FlxG::autoPause;
  flixel::FlxG::autoPause = false;

  app::ApplicationConfig config;
  config.window.width = 1280;
  config.window.height = 720;
  auto application = rt::make<app::Application>(config);
  auto stage = display::Stage::createFor(*application);
  app::KeyTimes* keyTimes = application->get_keyTimes();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const bool x11 = keyTimes && keyTimes->get_serverTimes() &&
                   SDL_GetWindowWMInfo(application->get_window()->sdlWindow(), &info) &&
                   info.subsystem == SDL_SYSWM_X11;
  std::map<double, double> judged;
  if (!x11) {
    result.skipped = "needs the X11 video driver";
  } else {
    detail::Shared shared;
    detail::SlowFrames slow(plan, shared);
    detail::MusicSampler sampler(*application, shared);
    // The frame's extra work comes before the game's own.
    stage->detach();
    application->addListener(&slow);
    stage->attach(*application);
    application->addListener(&sampler);
    auto game = rt::make<flixel::FlxGame>(1280, 720, &PlayState::static_class(), 1.0, static_cast<int32_t>(plan.frameRate),
                                          static_cast<int32_t>(plan.frameRate), true);
    app::Lib::get_current()->addChild(game);
    stage->set_frameRate(plan.frameRate);
    Judge::Observer previousObserver =
        Judge::setObserver([&judged](const Note& note, double offsetMs) { judged[note.strumTime] = offsetMs; });
    const ::Window window = info.info.x11.window;
    std::thread injector([&] { detail::inject(plan, noteTimes, shared, keyTimes, window); });
    application->exec();
    shared.injectorDone = true;
    injector.join();
    Judge::setObserver(previousObserver);
    keyTimes->set_serverStep(0);
    result.probing = keyTimes->get_probing();
    result.serverClockRestarts = keyTimes->serverClockRestarts();
    result.failed = shared.injectorError;

    // Each press on the music's clock, with its judgement and its delivery.
    for (size_t i = 0; i < shared.sent.size(); ++i) {
      Press press = shared.sent[i];
      const double to = press.sentToMs;
      std::optional<double> from = detail::musicAt(shared.music, press.sentFromMs);
      std::optional<double> until = detail::musicAt(shared.music, press.sentToMs);
      if (!from || !until) continue;
      press.sentFromMs = *from;
      press.sentToMs = *until;
      // Notes sit where the chart put them, moved by the player's note offset.
      auto found = judged.lower_bound(press.noteMs + ClientPrefs::noteOffset - 0.5);
      if (found != judged.end() && found->first < press.noteMs + ClientPrefs::noteOffset + 0.5) {
        press.judgedMs = found->second;
        press.noteMs = found->first;
      }
      for (double delivered : shared.keyDeliveries)
        if (delivered >= to) {
          press.deliveredAfterMs = delivered - to;
          break;
        }
      result.presses.push_back(press);
    }

    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    application->removeListener(&slow);
    application->removeListener(&sampler);
  }
  app::Lib::set_current(nullptr);
  stage->detach();
  PlayState::SONG = rt::Value();
  flixel::FlxG::autoPause = autoPause;
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
  std::filesystem::current_path(previous);
  return result;
}

}  // namespace press_timing
