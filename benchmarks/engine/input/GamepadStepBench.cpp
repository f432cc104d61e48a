// One input step with four controllers connected (SDL virtual pads): the
// gamepad manager's update, then what a screen and the game's controls ask
// per step: any button just pressed, START of the last active pad, two
// slot-bound digital bindings and one analog stick binding. A warm step
// must allocate nothing.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "platform/app/GameInput.h"

namespace {

using flixel::input::FlxInputState;
using flixel::input::actions::FlxActionInputAnalogGamepad;
using flixel::input::actions::FlxActionInputDigitalGamepad;
using G = flixel::input::gamepad::FlxGamepadInputID;
using platform::rt::make;
using platform::rt::Ref;

struct FourPads {
  FourPads() {
    platform::app::GameInput::start();
    for (int i = 0; i < 4; ++i) {
      int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
      if (index >= 0) joysticks.push_back(SDL_JoystickOpen(index));
    }
    platform::app::GameInput::pumpEvents();
    flixel::FlxG::gamepads = make<flixel::input::gamepad::FlxGamepadManager>();
    // A held button and a pushed stick on the first pad, as in play.
    SDL_JoystickSetVirtualButton(joysticks[0], SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joysticks[0], SDL_CONTROLLER_AXIS_LEFTX, 20000);
    platform::app::GameInput::pumpEvents();
  }
  std::vector<SDL_Joystick*> joysticks;
};

FourPads& fourPads() {
  static FourPads* instance = new FourPads();  // kept for the whole run
  return *instance;
}

void BM_GamepadStepFourPads(benchmark::State& state) {
  FourPads& pads = fourPads();
  auto& manager = *flixel::FlxG::gamepads;
  auto lane = make<FlxActionInputDigitalGamepad>(G::A, FlxInputState::PRESSED, 0);
  auto second = make<FlxActionInputDigitalGamepad>(G::DPAD_LEFT, FlxInputState::JUST_PRESSED, 1);
  auto stick = make<FlxActionInputAnalogGamepad>(G::LEFT_ANALOG_STICK, FlxInputState::PRESSED);
  int64_t answers = 0;
  auto step = [&] {
    manager.update();
    lane->update();
    second->update();
    stick->update();
    answers += manager.anyJustPressed(G::ANY) + lane->check(nullptr) + second->check(nullptr) +
               stick->check(nullptr);
    if (manager.lastActive) answers += manager.lastActive->justPressed->get_START();
  };
  for (int i = 0; i < 100; ++i) step();  // warm
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) step();
  int64_t allocated = bench::allocationsSoFar() - before;
  benchmark::DoNotOptimize(answers);
  state.counters["pads"] = static_cast<double>(manager.get_numActiveGamepads());
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  (void)pads;
}
BENCHMARK(BM_GamepadStepFourPads);

}  // namespace
