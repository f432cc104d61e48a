/*
 * Builds one centred text in create, then looks in update for a way back; a flag lets the switch
 * to the editors menu be requested only once.
 */
#include "editors/EditorPlaceholderState.h"

#include "Controls.h"
#include "Paths.h"
#include "editors/MasterEditorMenu.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/ClassBuilder.h"

namespace editors {

using flixel::FlxG;
using platform::rt::make;

EditorPlaceholderState::EditorPlaceholderState(std::string editorName) : _editorName(std::move(editorName)) {}

void EditorPlaceholderState::create() {
  // Half the height less 40 is the text's top edge, 320 on a screen 720 high.
  messageTxt = make<flixel::text::FlxText>(0, FlxG::height / 2.0 - 40, FlxG::width,
                                           _editorName + "\n" + MESSAGE + "\n\nPress Escape to go back");
  messageTxt->setFormat(Paths::font("vcr.ttf"), 32, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"));
  add(messageTxt);
  MusicBeatState::create();
}

void EditorPlaceholderState::update(double elapsed) {
  auto controls = get_controls();
  bool back = (FlxG::keys && FlxG::keys->justPressed->get_ESCAPE()) || (controls && controls->get_BACK());
  // The base update still runs after the request, so _leaving keeps a second press from asking for
  // another menu.
  if (back && !_leaving) {
    _leaving = true;
    MusicBeatState::switchState(make<MasterEditorMenu>());
  }
  MusicBeatState::update(elapsed);
}

}  // namespace editors

RT_REFLECT(editors::EditorPlaceholderState, "editors.EditorPlaceholderState") {
  using T = editors::EditorPlaceholderState;
  // The default name lets reflection build the state without arguments.
  c.constructor<std::string>({platform::rt::Value(std::string())});
  c.constant("MESSAGE", platform::rt::Value(T::MESSAGE));
  c.property("editorName", &T::get_editorName);
  c.field("messageTxt", &T::messageTxt);
}
