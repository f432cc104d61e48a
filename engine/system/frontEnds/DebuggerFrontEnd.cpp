/*
 * Publishes the debugger controls to reflection. The two switches go through their accessors, the
 * two signals through signalField, and everything else is bound directly to the members.
 */
#include "engine/system/frontEnds/DebuggerFrontEnd.h"

#include "engine/debug/TrackerProfile.h"
#include "engine/util/SignalField.h"
#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::DebuggerFrontEnd, "flixel.system.frontEnds.DebuggerFrontEnd") {
  using D = flixel::system::frontEnds::DebuggerFrontEnd;
  using platform::rt::Value;
  c.constructor<>();
  c.field("precision", &D::precision);
  c.field("toggleKeys", &D::toggleKeys);
  c.property("drawDebug", &D::get_drawDebug, &D::set_drawDebug, &D::drawDebug);
  c.property("visible", &D::get_visible, &D::set_visible, &D::visible);
  flixel::util::signalField(c, "drawDebugChanged", &D::drawDebugChanged);
  flixel::util::signalField(c, "visibilityChanged", &D::visibilityChanged);
  // The listed values fill the trailing parameters a reflective caller leaves out, mirroring the
  // defaults in the class; for addButton these are the last two of five.
  c.method("track", &D::track, {Value("")});
  c.method("setLayout", &D::setLayout);
  c.method("addButton", &D::addButton, {Value(false), Value(false)});
  c.method("removeButton", &D::removeButton, {Value(true)});
  c.method("resetLayout", &D::resetLayout);
  c.method("addTrackerProfile", &D::addTrackerProfile);
}
