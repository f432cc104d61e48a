#include "TitleState.h"

#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "Highscore.h"
#include "InputFormatter.h"
#include "PlayerSettings.h"
#include "StoryMenuState.h"
#include "options/GraphicsSettingsSubState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

// The built-in volume keys, until the settings apply the stored ones.
std::vector<int32_t> TitleState::muteKeys = {FlxKey::ZERO};
std::vector<int32_t> TitleState::volumeDownKeys = {FlxKey::NUMPADMINUS, FlxKey::MINUS};
std::vector<int32_t> TitleState::volumeUpKeys = {FlxKey::NUMPADPLUS, FlxKey::PLUS};

namespace {

constexpr double PULSE_SIZE = 120;
constexpr double PULSE_SCALE = 1.3;
// How fast the pulse settles back, per second.
constexpr double PULSE_DECAY = 8;

std::string laneKeys(const char* binding) {
  std::string text;
  for (int32_t key : ClientPrefs::keysOf(binding)) {
    if (key < 0) continue;
    if (!text.empty()) text += " / ";
    text += InputFormatter::getKeyName(key);
  }
  return text.empty() ? "---" : text;
}

}  // namespace

void TitleState::applyResolution() { options::GraphicsSettingsSubState::onChangeRes(); }

std::string TitleState::describeSettings() {
  std::string text = "Drumvale: Veltrum Engine\n\n";
  text += std::string("Scroll: ") + (ClientPrefs::downScroll ? "down" : "up") + "\n";
  text += "Frame rate: " + std::to_string(ClientPrefs::framerate) + "\n";
  text += "Note offset: " + std::to_string(ClientPrefs::noteOffset) + " ms\n";
  text += "Resolution: " + ClientPrefs::screenRes + "\n";
  text += "Scale mode: " + ClientPrefs::screenScaleMode + "\n\n";
  text += "Lanes: " + laneKeys("note_left") + "   " + laneKeys("note_down") + "   " + laneKeys("note_up") + "   " +
          laneKeys("note_right") + "\n\n";
  text += "Accept (" + laneKeys("accept") + ") reloads this screen";
  return text;
}

void TitleState::runFoundationSteps() {
  PlayerSettings::init();
  if (!FlxG::save) FlxG::save = make<flixel::util::FlxSave>();
  FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH));
  ClientPrefs::loadPrefs();
  applyResolution();
  Highscore::load();
  Ref<platform::rt::Record> data = FlxG::save->data;
  if (data && !data->get("weekCompleted").isNull()) {
    if (Ref<platform::rt::Record> weeks = data->get("weekCompleted").asRecord()) StoryMenuState::weekCompleted = weeks;
  }
}

void TitleState::create() {
  runFoundationSteps();
  MusicBeatState::create();
  // The beat goes on under the fades.
  persistentUpdate = true;
  Conductor::changeBPM(TITLE_BPM);
  Conductor::songPosition = 0;

  background = make<flixel::FlxSprite>();
  background->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(BACKGROUND));
  background->scrollFactor->set(0, 0);
  add(background);

  settingsText = make<flixel::text::FlxText>(80, 80, FlxG::width - 480, describeSettings(), 28);
  add(settingsText);

  pulse = make<flixel::FlxSprite>(FlxG::width - 320, FlxG::height / 2.0 - PULSE_SIZE / 2);
  pulse->makeGraphic(static_cast<int32_t>(PULSE_SIZE), static_cast<int32_t>(PULSE_SIZE),
                     flixel::util::FlxColor(0xFFF2C14Eu));
  add(pulse);
}

void TitleState::update(double elapsed) {
  // No music yet: the clock follows the frame time.
  Conductor::songPosition += elapsed * 1000;
  MusicBeatState::update(elapsed);
  if (pulse) {
    double s = 1 + (pulse->scale->x - 1) * std::exp(-PULSE_DECAY * elapsed);
    pulse->scale->set(s, s);
  }
  Ref<Controls> c = get_controls();
  if (!_leaving && c && c->get_ACCEPT()) {
    _leaving = true;
    MusicBeatState::resetState();
  }
}

void TitleState::beatHit() {
  MusicBeatState::beatHit();
  ++beatCount;
  if (pulse) pulse->scale->set(PULSE_SCALE, PULSE_SCALE);
}

void TitleState::destroy() {
  MusicBeatState::destroy();
  background = nullptr;
  settingsText = nullptr;
  pulse = nullptr;
}

RT_REFLECT(TitleState, "TitleState") {
  c.constructor<>();
  c.staticField("muteKeys", &TitleState::muteKeys);
  c.staticField("volumeDownKeys", &TitleState::volumeDownKeys);
  c.staticField("volumeUpKeys", &TitleState::volumeUpKeys);
  c.field("beatCount", &TitleState::beatCount);
  c.staticMethod("applyResolution", &TitleState::applyResolution);
}
