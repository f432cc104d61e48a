#include "StoryMenuState.h"

#include "platform/runtime/ClassBuilder.h"

platform::rt::Ref<platform::rt::Record> StoryMenuState::weekCompleted;

RT_STATIC_INIT(StoryMenuState_weeks, 0) { StoryMenuState::weekCompleted = platform::rt::Record::newMap(); }

RT_REFLECT(StoryMenuState, "StoryMenuState") { c.staticField("weekCompleted", &StoryMenuState::weekCompleted); }
