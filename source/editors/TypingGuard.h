#pragma once
// The editors' guard while a field has the keyboard: the sound front end's
// mute and volume keys are off (new empty lists), and come back as copies
// of the title screen's lists once no field of the editor has the focus.
// The title screen's own lists are never touched.

#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/ui/kit/FlxUIInputText.h"

namespace editors {

class TypingGuard {
 public:
  using Field = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;

  // Call once per frame with the editor's `blockPressWhileTypingOn`;
  // answers the field that has the focus, or null.
  static flixel::addons::ui::FlxUIInputText* update(const std::vector<Field>& blockPressWhileTypingOn);
};

}  // namespace editors
