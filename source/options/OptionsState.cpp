#include "options/OptionsState.h"

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "StateLookup.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "options/ControlsSubState.h"
#include "options/GameplaySettingsSubState.h"
#include "options/GraphicsSettingsSubState.h"
#include "options/VisualsUISubState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

int32_t OptionsState::curSelected = 0;

namespace {

}  // namespace

OptionsState::OptionsState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      options{"Note Colors", "Controls", "Adjust Delay and Combo", "Graphics", "Visuals and UI", "Gameplay"} {}

void OptionsState::create() {
  DiscordClient::changePresence("Options Menu", std::nullopt);

  bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->set_color(FlxColor(0xFFEA71FDu));
  bg->setGraphicSize(platform::rt::toInt32(bg->get_width() * 1.1 * scaleRatio));
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);

  grpOptions = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpOptions);
  const double n = static_cast<double>(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    auto line = make<Alphabet>(0, 0, options[i], true);
    // Room for the selectors on both sides: "Adjust Delay and Combo" is
    // wider than that in our sprite font and is drawn smaller.
    line->set_maxWidth(FlxG::width - 2 * SELECTOR_ROOM);
    line->screenCenter();
    line->set_y(line->y + (100 * (static_cast<double>(i) - n * 0.5)) + 50);
    grpOptions->add(line);
  }
  selectorLeft = make<Alphabet>(0, 0, std::string(">"), true);
  add(selectorLeft);
  selectorRight = make<Alphabet>(0, 0, std::string("<"), true);
  add(selectorRight);

  changeSelection();
  ClientPrefs::saveSettings();
  MusicBeatState::create();
}

void OptionsState::changeSelection(int32_t change) {
  const int32_t count = static_cast<int32_t>(options.size());
  curSelected += change;
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  int32_t k = 0;
  for (const Ref<Alphabet>& line : grpOptions->members) {
    line->targetY = k++ - curSelected;
    line->set_alpha(0.6);
    if (line->targetY == 0) {
      line->set_alpha(1);
      selectorLeft->setPosition(line->x - 63, line->y);
      selectorRight->setPosition(line->x + line->get_width() + 15, line->y);
    }
  }
  CoolUtil::playMenuSound("scrollMenu");
}

void OptionsState::openSelectedSubstate(const std::string& label) {
  if (label == "Adjust Delay and Combo") {
    if (auto next = StateLookup::newState("options.NoteOffsetState"))
      MusicBeatState::switchState(LoadingState::getNextState(next, false));
  } else if (label == "Controls") {
    openSubState(make<ControlsSubState>());
  } else if (label == "Gameplay") {
    openSubState(make<GameplaySettingsSubState>());
  } else if (label == "Graphics") {
    openSubState(make<GraphicsSettingsSubState>());
  } else if (label == "Note Colors") {
    if (auto page = StateLookup::newSubState("options.NotesSubState")) openSubState(page);
  } else if (label == "Visuals and UI") {
    openSubState(make<VisualsUISubState>());
  }
}

void OptionsState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  Ref<Controls> c = get_controls();
  if (!c) return;
  if (c->get_UI_UP_P()) changeSelection(-1);
  if (c->get_UI_DOWN_P()) changeSelection(1);
  if (c->get_BACK()) {
    CoolUtil::playMenuSound("cancelMenu");
    MusicBeatState::switchState(make<MainMenuState>());
  }
  if (c->get_ACCEPT()) openSelectedSubstate(options[static_cast<size_t>(curSelected)]);
}

void OptionsState::closeSubState() {
  MusicBeatState::closeSubState();
  ClientPrefs::saveSettings();
}

void OptionsState::destroy() {
  grpOptions = nullptr;
  selectorLeft = selectorRight = nullptr;
  bg = nullptr;
  MusicBeatState::destroy();
}

}  // namespace options

RT_REFLECT(options::OptionsState, "options.OptionsState") {
  using T = options::OptionsState;
  using R = platform::rt::Ref<flixel::addons::transition::TransitionData>;
  c.constructor<R, R>({platform::rt::Value(), platform::rt::Value()});
  c.staticField("curSelected", &T::curSelected);
  c.field("options", &T::options);
  c.field("grpOptions", &T::grpOptions);
  c.field("selectorLeft", &T::selectorLeft);
  c.field("selectorRight", &T::selectorRight);
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("openSelectedSubstate", &T::openSelectedSubstate);
  c.method("closeSubState", &T::closeSubState);
}
