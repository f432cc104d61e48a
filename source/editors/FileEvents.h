#pragma once
// The editors' save and open dialogs report through three events each; an
// editor listens to all three while a dialog is open and stops at its first
// outcome. Listeners are bound methods, removed by the same binding.

#include <initializer_list>
#include <utility>

#include "platform/display/FileReference.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Value.h"

namespace editors {

template <class Editor>
using FileEventHandler = void (Editor::*)(platform::rt::Value);

template <class Editor>
void listenFileEvents(platform::display::FileReference* file, Editor* editor, bool on,
                      std::initializer_list<std::pair<const char*, FileEventHandler<Editor>>> handlers) {
  if (!file) return;
  for (const auto& [type, method] : handlers) {
    if (on) file->addEventListener(type, platform::rt::Callable::bind(editor, method));
    else file->removeEventListener(type, platform::rt::Callable::bind(editor, method));
  }
}

}  // namespace editors
