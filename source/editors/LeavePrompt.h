#pragma once
// The question an editor asks when it is left with unsaved changes:
// "Leave without saving?" with Save, Leave and Stay. An overlay (substate)
// on a camera of its own over the editor, which sees no key or click while
// it is up. Escape is Stay. Leave and Stay close the question first, then
// run their answer; Save opens the save dialog over it and leaves once the
// file is written (a cancelled save comes back to the question).

#include <functional>
#include <string>

#include "engine/core/FlxSubState.h"
#include "platform/runtime/Ref.h"

namespace flixel {
class FlxCamera;
}

namespace editors {

class FileSession;

class LeavePrompt : public flixel::FlxSubState {
  RT_DECLARE_CLASS(LeavePrompt, flixel::FlxSubState)
 public:
  static constexpr const char* QUESTION = "Leave without saving?";

  LeavePrompt(std::function<void()> save, std::function<void()> leave);
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  void answerSave();
  void answerLeave();
  void answerStay();

  // Runs `leave` at once when `documentText` is what the session kept;
  // else asks, and Save runs `save` and leaves once that save completes.
  // True while asking.
  static bool leaveOrAsk(FileSession& session, const std::string& documentText, std::function<void()> save,
                         std::function<void()> leave);

  // Asks over the deepest screen: Save runs `save` (which leaves itself once
  // its file is written), Leave runs `leave`. False, with `leave` run at
  // once, when there is no screen to ask on. True while asking.
  static bool ask(std::function<void()> save, std::function<void()> leave);

  // A quit (window closed, or the game stopped from outside) with the
  // document `documentText`: true lets the game end. With unsaved changes
  // the close button is answered with the question (Leave ends the game);
  // a stop from outside cannot wait for an answer, and the trace says
  // plainly that the changes of `what` are not kept.
  static bool allowQuit(FileSession& session, const std::string& documentText, std::function<void()> save,
                        bool canAsk, const std::string& what);

  // The question open now over the deepest screen, or null.
  static LeavePrompt* get_open();
  // A question or a file dialog is up: editors that go on updating beneath
  // an overlay leave their keys alone meanwhile.
  static bool overlayOpen();

 private:
  void answer(const std::function<void()>& then);

  std::function<void()> _save;
  std::function<void()> _leave;
  bool _answered = false;
  bool _firstFrame = true;
  platform::rt::Ref<flixel::FlxCamera> _camera;
};

}  // namespace editors
