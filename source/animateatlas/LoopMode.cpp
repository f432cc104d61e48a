/*
 * Defines the loop mode texts and publishes them to the runtime's reflection along with their
 * check.
 */
#include "animateatlas/LoopMode.h"

#include "platform/runtime/ClassBuilder.h"

namespace animateatlas {

// SpriteAnimationLibrary writes this same text as a literal into wrapped atlas pieces, so keep
// both equal.
const std::string LoopMode::LOOP = "loop";
const std::string LoopMode::PLAY_ONCE = "playonce";
const std::string LoopMode::SINGLE_FRAME = "singleframe";

}  // namespace animateatlas

RT_REFLECT(animateatlas::LoopMode, "animateatlas.LoopMode") {
  c.staticField("LOOP", &LoopMode::LOOP);
  c.staticField("PLAY_ONCE", &LoopMode::PLAY_ONCE);
  c.staticField("SINGLE_FRAME", &LoopMode::SINGLE_FRAME);
  c.staticMethod("isValid", &LoopMode::isValid);
}
