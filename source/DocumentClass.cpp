/*
 * Joins the given container, runs the base set-up, then dispatches the added-to-stage event on
 * itself, in that order.
 */
#include "DocumentClass.h"

#include "platform/runtime/ClassBuilder.h"

DocumentClass::DocumentClass(platform::rt::Ref<platform::display::DisplayObjectContainer> current)
    : _container(std::move(current)) {}

void DocumentClass::constructed() {
  // The container is needed only here and is released next; without one the remaining steps still
  // run.
  if (_container) _container->addChild(platform::rt::Ref<DocumentClass>(this));
  _container = nullptr;
  Main::constructed();
  dispatchEvent(platform::rt::make<platform::display::Event>(platform::display::Event::ADDED_TO_STAGE));
}

RT_REFLECT(DocumentClass, "DocumentClass") {
  c.constructor<platform::rt::Ref<platform::display::DisplayObjectContainer>>({platform::rt::Value()});
}
