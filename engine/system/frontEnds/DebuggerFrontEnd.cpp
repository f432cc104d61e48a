#include "engine/system/frontEnds/DebuggerFrontEnd.h"

#include "engine/debug/TrackerProfile.h"
#include "platform/runtime/ClassBuilder.h"

namespace {
using flixel::system::frontEnds::DebuggerFrontEnd;

// A signal travels by name as the signal object behind it (read-only).
template <class S>
void signalField(platform::rt::ClassBuilder<DebuggerFrontEnd>& c, std::string name, S DebuggerFrontEnd::*member) {
  platform::rt::FieldInfo f;
  f.name = std::move(name);
  f.isProperty = true;
  f.get = [member](platform::rt::Object& o) {
    return platform::rt::Value((static_cast<DebuggerFrontEnd&>(o).*member).get_signal());
  };
  c.info().addField(std::move(f));
}
}  // namespace

RT_REFLECT(flixel::system::frontEnds::DebuggerFrontEnd, "flixel.system.frontEnds.DebuggerFrontEnd") {
  using D = flixel::system::frontEnds::DebuggerFrontEnd;
  using platform::rt::Value;
  c.constructor<>();
  c.field("precision", &D::precision);
  c.field("toggleKeys", &D::toggleKeys);
  c.property("drawDebug", &D::get_drawDebug, &D::set_drawDebug, &D::drawDebug);
  c.property("visible", &D::get_visible, &D::set_visible, &D::visible);
  signalField(c, "drawDebugChanged", &D::drawDebugChanged);
  signalField(c, "visibilityChanged", &D::visibilityChanged);
  c.method("track", &D::track, {Value("")});
  c.method("setLayout", &D::setLayout);
  c.method("addButton", &D::addButton, {Value(false), Value(false)});
  c.method("removeButton", &D::removeButton, {Value(true)});
  c.method("resetLayout", &D::resetLayout);
  c.method("addTrackerProfile", &D::addTrackerProfile);
}
