/*
 * Hooks into the application's close request and passes the decision to the current state when
 * that state is a Holder.
 */
#include "QuitGuard.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/WindowEvent.h"
#include "platform/runtime/ClassBuilder.h"

bool QuitGuard::allowQuit(const platform::app::WindowEvent& close) {
  // The screens beneath the overlays hold the documents.
  platform::rt::Ref<flixel::FlxState> state = flixel::FlxG::get_state();
  // The cast gives null for a missing state as well as for one that is no Holder; both let the
  // game end.
  auto* holder = dynamic_cast<Holder*>(state.get());
  return !holder || holder->beforeQuit(close.askable);
}

void QuitGuard::quitNow() {
  if (platform::app::Application* app = platform::app::Lib::get_application()) app->quit(0);
}

RT_STATIC_INIT(QuitGuard_close, 0) { platform::app::Application::closeGuard = QuitGuard::allowQuit; }
