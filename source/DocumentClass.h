#pragma once
// The document class the display kit's start-up would create: a Main that
// adds itself to a container and then announces it is on the stage. It is
// registered by name only; the start-up path adds a Main through Main::main.

#include "Main.h"
#include "platform/display/DisplayObjectContainer.h"

class DocumentClass : public Main {
  RT_DECLARE_CLASS(DocumentClass, Main)
 public:
  explicit DocumentClass(platform::rt::Ref<platform::display::DisplayObjectContainer> current = nullptr);
  void constructed() override;

 private:
  platform::rt::Ref<platform::display::DisplayObjectContainer> _container;
};
