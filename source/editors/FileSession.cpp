/*
 * Runs an editor's load and save dialogs one at a time, with _slot holding the open dialog's file
 * reference. Starting either one fills the slot and adds listeners; the first outcome goes through
 * finish, which undoes both before any callback runs. A chosen file is then parsed and checked
 * before the editor receives it, and a completed save hands its text to keep before the follow-up
 * action runs.
 */
#include "editors/FileSession.h"

#include <exception>
#include <utility>

#include "Paths.h"
#include "editors/FileEvents.h"
#include "platform/display/FileFilter.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"
#include "platform/ui/kit/FileDialogNotice.h"

namespace editors {

using platform::display::FileReference;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Cuts by length without looking at the extension: "bf.json" becomes "bf", and a name shorter than
// five characters becomes empty.
std::string withoutLastFive(const std::string& name) { return name.substr(0, name.size() >= 5 ? name.size() - 5 : 0); }

}  // namespace

// The load flag must be the same when adding and removing, since each kind of dialog has its own
// three handlers. Loading ends at SELECT because read fetches the content from the path itself.
void FileSession::listen(bool load, bool on) {
  if (load)
    listenFileEvents(_slot.get(), this, on,
                     {{FileReference::SELECT, &FileSession::onLoadComplete},
                      {FileReference::CANCEL, &FileSession::onLoadCancel},
                      {FileReference::IO_ERROR, &FileSession::onLoadError}});
  else
    listenFileEvents(_slot.get(), this, on,
                     {{FileReference::COMPLETE, &FileSession::onSaveComplete},
                      {FileReference::CANCEL, &FileSession::onSaveCancel},
                      {FileReference::IO_ERROR, &FileSession::onSaveError}});
}

Ref<FileReference> FileSession::finish(bool load) {
  // This reference keeps the file alive for the caller once the slot is emptied. Listeners must go
  // first, because listen works on _slot.
  Ref<FileReference> file = _slot;
  listen(load, false);
  _slot = nullptr;
  return file;
}

void FileSession::load(Check check, Take take, NameRule shownName, std::function<void()> refused) {
  if (_slot) return;  // a dialog is open already: its answer would land on the new reference
  _check = std::move(check);
  _take = std::move(take);
  _shownName = shownName ? std::move(shownName) : NameRule(withoutLastFive);
  _refused = std::move(refused);
  _slot = make<FileReference>();
  listen(true, true);
  Ref<FileReference> file = _slot;
  // An event may already have finished this dialog during browse, and its callback may even have
  // opened another. Only a slot that still holds this same file is cleaned up.
  if (!file->browse({make<platform::display::FileFilter>("JSON", "json")}) && _slot == file) finish(true);
}

std::string FileSession::modFolder(const std::string& relative) {
  const std::string& mod = Paths::currentModDirectory;
  // A mod name that is empty, contains a slash or contains ".." gives no folder, so the path stays
  // directly under mods.
  if (mod.empty() || mod.find('/') != std::string::npos || mod.find("..") != std::string::npos) return "";
  std::string folder = platform::rt::FileSystem::absolutePath("mods/" + mod + "/" + relative);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void FileSession::save(const std::string& data, const std::string& suggestedName, const std::string& folder,
                       FileReference::SaveQuestion question) {
  if (_slot) return;  // a dialog is open already
  _savingText = data;
  _slot = make<FileReference>();
  _slot->set_suggestedFolder(folder);
  _slot->set_saveQuestion(std::move(question));
  listen(false, true);
  Ref<FileReference> file = _slot;
  if (!file->save(data, suggestedName) && _slot == file) {
    // No event will follow a dialog that did not open, so the follow-up is dropped here and cannot
    // run after some later save.
    finish(false);
    _afterSave = nullptr;
  }
}

// Use parsed and name only when this returns true; parsed may already be filled when the check
// refuses the document.
bool FileSession::read(const FileReference& file, Value& parsed, std::string& name) const {
  std::string reason;
  try {
    parsed = platform::rt::Json::parse(platform::rt::FileSystem::getContent(file.get_path()));
    // A non-empty answer from the check is the reason for refusal. Throwing it sends it down the
    // same path as a parse error, to one trace and one notice.
    if (std::string fault = _check ? _check(parsed) : std::string(); !fault.empty()) throw platform::rt::Error(fault);
    name = _shownName(file.get_name());
    RT_VERBOSE("Successfully loaded file: " + name);
    return true;
  } catch (const platform::rt::Error& e) {
    reason = e.get_message();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  RT_TRACE("Problem loading file: " + reason);
  refusedNotice(file.get_path(), reason);
  return false;
}

void FileSession::refusedNotice(const std::string& path, const std::string& reason) const {
  const std::string text = documentKind.empty() ? "Could not load " + path + ": " + reason
                                                : "Not a " + documentKind + " file: " + path + " (" + reason + ")";
  flixel::addons::ui::FileDialogNotice::instance()->show(text, false);
}

void FileSession::onLoadComplete(Value) {
  // Finishing first leaves the slot free, so either callback below can open a new dialog.
  Ref<FileReference> file = finish(true);
  Value parsed;
  std::string name;
  if (!file || !read(*file, parsed, name)) {
    if (_refused) _refused();
    return;
  }
  // Set before _take runs, and left unchanged when a file is refused.
  _loadedPath = file->get_path();
  if (_take) _take(parsed, name);
}

void FileSession::onLoadCancel(Value) {
  finish(true);
  RT_VERBOSE("Cancelled file loading.");
}

void FileSession::onLoadError(Value) {
  Ref<FileReference> file = finish(true);
  RT_TRACE("Problem loading file");
  const std::string reason = file && !file->get_lastError().empty() ? file->get_lastError() : "the dialog failed";
  flixel::addons::ui::FileDialogNotice::instance()->show("Could not load a file: " + reason, false);
}

void FileSession::onSaveComplete(Value) {
  Ref<FileReference> file = finish(false);
  keep(_savingText);
  if (saved && file) saved(file->get_path());
  _savingText.clear();
  // Moved out and cleared before the call, so a follow-up that sets a new _afterSave does not have
  // it wiped on return.
  std::function<void()> then = std::move(_afterSave);
  _afterSave = nullptr;
  if (then) then();
}

void FileSession::onSaveCancel(Value) {
  finish(false);
  _savingText.clear();
  // Whatever was waiting for the save must not run when nothing was written.
  _afterSave = nullptr;
}

void FileSession::onSaveError(Value) {
  finish(false);
  _savingText.clear();
  _afterSave = nullptr;
}

}  // namespace editors
