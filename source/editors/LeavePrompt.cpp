#include "editors/LeavePrompt.h"

#include <utility>

#include "QuitGuard.h"
#include "editors/FileSession.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxBGSprite.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/kit/FileDialogPanel.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUIText.h"

namespace editors {

using flixel::addons::ui::FlxUIButton;
using platform::rt::Callable;
using platform::rt::make;

namespace {
LeavePrompt* openPrompt = nullptr;
constexpr double kPromptWidth = 360;
constexpr double kPromptHeight = 100;
}  // namespace

LeavePrompt::LeavePrompt(std::function<void()> save, std::function<void()> leave)
    : FlxSubState(0x80000000u), _save(std::move(save)), _leave(std::move(leave)) {}

LeavePrompt* LeavePrompt::get_open() { return openPrompt; }

bool LeavePrompt::overlayOpen() { return openPrompt || flixel::addons::ui::FileDialogPanel::get_open(); }

void LeavePrompt::create() {
  openPrompt = this;
  _camera = make<flixel::FlxCamera>(0, 0, flixel::FlxG::width, flixel::FlxG::height);
  _camera->bgColor = 0;
  flixel::FlxG::cameras->add(_camera, false);
  // The dimming on the question's own camera, the last drawn: it lies over
  // every camera of the editor (panels and texts on cameras of their own
  // included), not only over the first.
  if (_bgSprite) _bgSprite->set_camera(_camera);
  auto box = make<flixel::addons::ui::FlxUIGroup>((flixel::FlxG::width - kPromptWidth) / 2,
                                                  (flixel::FlxG::height - kPromptHeight) / 2);
  auto back = make<flixel::FlxSprite>(0, 0);
  back->makeGraphic(static_cast<int32_t>(kPromptWidth), static_cast<int32_t>(kPromptHeight),
                    flixel::util::FlxColor(0xFF303030u));
  box->add(back);
  box->add(make<flixel::addons::ui::FlxUIText>(10, 14, kPromptWidth - 20, std::string(QUESTION), 16));
  const double y = kPromptHeight - 34;
  int32_t at = 0;
  for (auto [text, method] : {std::pair{"Save", &LeavePrompt::answerSave}, std::pair{"Leave", &LeavePrompt::answerLeave},
                              std::pair{"Stay", &LeavePrompt::answerStay}}) {
    auto button = make<FlxUIButton>(20 + 112.0 * at++, y, std::string(text), Callable::bind(this, method));
    button->broadcastToFlxUI = false;
    button->resize(96, FlxUIButton::DEFAULT_HEIGHT);
    box->add(button);
  }
  box->set_camera(_camera);
  add(box);
}

bool LeavePrompt::ask(std::function<void()> save, std::function<void()> leave) {
  if (openPrompt) return true;  // asked already
  // Over the deepest screen that stays: a file dialog that just answered
  // is closing, and would take the question with it.
  platform::rt::Ref<flixel::FlxState> over = flixel::FlxG::get_state();
  while (over && over->get_subState() && !over->get_subStateClosing()) over = over->get_subState();
  if (!over) {
    if (leave) leave();
    return false;
  }
  over->openSubState(make<LeavePrompt>(std::move(save), std::move(leave)));
  return true;
}

bool LeavePrompt::leaveOrAsk(FileSession& session, const std::string& documentText, std::function<void()> save,
                             std::function<void()> leave) {
  if (openPrompt) return true;  // asked already
  if (!session.unsaved(documentText)) {
    if (leave) leave();
    return false;
  }
  platform::rt::Ref<FileSession> keep(&session);
  auto saveThenLeave = [keep, save, leave]() {
    keep->afterNextSave(leave);
    if (save) save();
  };
  return ask(saveThenLeave, leave);
}

bool LeavePrompt::allowQuit(FileSession& session, const std::string& documentText, std::function<void()> save,
                            bool canAsk, const std::string& what) {
  if (!session.unsaved(documentText)) return true;
  if (!canAsk) {
    RT_TRACE("The game was stopped with unsaved changes in the " + what + ": they are not kept");
    return true;
  }
  leaveOrAsk(session, documentText, std::move(save), [] { QuitGuard::quitNow(); });
  return false;
}

void LeavePrompt::answer(const std::function<void()>& then) {
  if (_answered) return;
  _answered = true;
  std::function<void()> run = then;  // the prompt may go once closed
  if (openPrompt == this) openPrompt = nullptr;
  close();
  if (run) run();
}

// The question stays up under the save dialog (which opens over it): a
// cancelled or failed save comes back to it, a completed one leaves.
void LeavePrompt::answerSave() {
  if (_answered) return;
  std::function<void()> save = _save;
  if (save) save();
}
void LeavePrompt::answerLeave() { answer(_leave); }
void LeavePrompt::answerStay() { answer(nullptr); }

void LeavePrompt::update(double elapsed) {
  FlxSubState::update(elapsed);
  // The Escape that asked is still "just pressed" in the frame the question
  // opens over an editor that goes on updating beneath: it is not the answer.
  if (_firstFrame) {
    _firstFrame = false;
    return;
  }
  if (!_answered && flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_ESCAPE()) answerStay();
}

void LeavePrompt::destroy() {
  if (openPrompt == this) openPrompt = nullptr;
  if (_camera && flixel::FlxG::cameras) flixel::FlxG::cameras->remove(_camera, true);
  _camera = nullptr;
  _save = nullptr;
  _leave = nullptr;
  FlxSubState::destroy();
}

}  // namespace editors

RT_REFLECT(editors::LeavePrompt, "editors.LeavePrompt") {
  using T = editors::LeavePrompt;
  c.method("answerSave", &T::answerSave);
  c.method("answerLeave", &T::answerLeave);
  c.method("answerStay", &T::answerStay);
}
