#include "PlayState.h"

#include "platform/runtime/ClassBuilder.h"

int32_t PlayState::storyDifficulty = 1;

RT_REFLECT(PlayState, "PlayState") { c.staticField("storyDifficulty", &PlayState::storyDifficulty); }
