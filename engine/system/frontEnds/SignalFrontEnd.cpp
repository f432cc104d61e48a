#include "engine/system/frontEnds/SignalFrontEnd.h"

#include "engine/core/FlxState.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::frontEnds {
namespace {
using platform::rt::ClassBuilder;
using platform::rt::FieldInfo;
using platform::rt::Object;
using platform::rt::Value;

// A signal travels by name as the signal object behind it (read-only).
template <class S>
void signalField(ClassBuilder<SignalFrontEnd>& c, std::string name, S SignalFrontEnd::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.isProperty = true;
  f.get = [member](Object& o) { return Value((static_cast<SignalFrontEnd&>(o).*member).get_signal()); };
  c.info().addField(std::move(f));
}
}  // namespace
}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::SignalFrontEnd, "flixel.system.frontEnds.SignalFrontEnd") {
  c.constructor<>();
  signalField(c, "preStateSwitch", &SignalFrontEnd::preStateSwitch);
  signalField(c, "postStateSwitch", &SignalFrontEnd::postStateSwitch);
  signalField(c, "preStateCreate", &SignalFrontEnd::preStateCreate);
  signalField(c, "gameResized", &SignalFrontEnd::gameResized);
  signalField(c, "preGameReset", &SignalFrontEnd::preGameReset);
  signalField(c, "postGameReset", &SignalFrontEnd::postGameReset);
  signalField(c, "preGameStart", &SignalFrontEnd::preGameStart);
  signalField(c, "postGameStart", &SignalFrontEnd::postGameStart);
  signalField(c, "preUpdate", &SignalFrontEnd::preUpdate);
  signalField(c, "postUpdate", &SignalFrontEnd::postUpdate);
  signalField(c, "preDraw", &SignalFrontEnd::preDraw);
  signalField(c, "postDraw", &SignalFrontEnd::postDraw);
  signalField(c, "focusGained", &SignalFrontEnd::focusGained);
  signalField(c, "focusLost", &SignalFrontEnd::focusLost);
  // The older names read the same objects.
  signalField(c, "stateSwitched", &SignalFrontEnd::preStateSwitch);
  signalField(c, "gameStarted", &SignalFrontEnd::postGameStart);
}
