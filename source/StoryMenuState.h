#pragma once
// The story menu's statics that the title screen fills: the weeks the
// player has completed. The menu itself builds on them.

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class StoryMenuState : public platform::rt::Object {
  RT_DECLARE_CLASS(StoryMenuState, platform::rt::Object)
 public:
  // Week name to true once completed, as a string-keyed map.
  static platform::rt::Ref<platform::rt::Record> weekCompleted;
};
