#include "engine/system/frontEnds/SoundFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::frontEnds {

void SoundFrontEnd::update(double) {}
void SoundFrontEnd::destroy(bool) {}
void SoundFrontEnd::onFocus() {}
void SoundFrontEnd::onFocusLost() {}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::SoundFrontEnd, "flixel.system.frontEnds.SoundFrontEnd") {
  c.constructor<>();
  c.method("update", &SoundFrontEnd::update);
  c.method("destroy", &SoundFrontEnd::destroy, {false});
  c.method("onFocus", &SoundFrontEnd::onFocus);
  c.method("onFocusLost", &SoundFrontEnd::onFocusLost);
}
