/*
 * Finds the first focused field in list order and switches the sound front end's mute and volume
 * keys to match, on every call, so the keys return in the first frame without a focus.
 */
#include "editors/TypingGuard.h"

#include "TitleState.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"

namespace editors {

flixel::addons::ui::FlxUIInputText* TypingGuard::update(const std::vector<Field>& blockPressWhileTypingOn) {
  flixel::addons::ui::FlxUIInputText* focused = nullptr;
  for (const Field& field : blockPressWhileTypingOn) {
    if (field && field->get_hasFocus()) {
      focused = field.get();
      break;
    }
  }
  auto& sound = flixel::FlxG::sound;
  // Without a sound front end there are no keys to switch, but the caller still learns which field
  // is focused.
  if (!sound) return focused;
  if (focused) {
    // Fresh lists: clearing would empty whatever list they were copied from.
    sound->muteKeys = std::vector<int32_t>();
    sound->volumeDownKeys = std::vector<int32_t>();
    sound->volumeUpKeys = std::vector<int32_t>();
  } else {
    sound->muteKeys = TitleState::muteKeys;
    sound->volumeDownKeys = TitleState::volumeDownKeys;
    sound->volumeUpKeys = TitleState::volumeUpKeys;
  }
  return focused;
}

}  // namespace editors
