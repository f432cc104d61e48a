#pragma once
// The open or save dialog an editor follows, at most one at a time. The
// file reference lives in the editor's own `_file` (null while no dialog is
// open); the session listens to its three events and, at whichever outcome
// comes first, removes all three and clears `_file`. A chosen file is read
// and parsed here and handed to the editor once its check accepts it; load
// outcomes write the editors' trace lines, and a file that is refused is
// also said on the notice strip with its path; save outcomes report nothing
// (the dialog shows its own notice).
//
// The session also keeps the document's text as last saved or loaded, so
// the editor can tell unsaved changes when it is left.

#include <functional>
#include <string>

#include "platform/display/FileReference.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace editors {

class FileSession : public platform::rt::Object {
 public:
  // Why the editor refuses a parsed file, or "" when it takes it.
  using Check = std::function<std::string(const platform::rt::Value& parsed)>;
  // Takes an accepted file, with the name the trace line showed.
  using Take = std::function<void(const platform::rt::Value& parsed, const std::string& name)>;
  // The name shown for a loaded file (by default without its last five characters).
  using NameRule = std::function<std::string(const std::string& fileName)>;

  // `slot` is the editor's `_file`, and must outlive the session.
  explicit FileSession(platform::rt::Ref<platform::display::FileReference>& slot) : _slot(slot) {}

  // The open dialog with the one filter "JSON" / "json". `refused`, when
  // given, runs whenever a chosen file is not taken.
  void load(Check check, Take take, NameRule shownName = {}, std::function<void()> refused = {});
  // The save dialog with `data`, proposing `suggestedName` in `folder`
  // (see modFolder; "" opens where the dialogs opened last); the game's
  // dialog asks `question` about the chosen path before writing, when it has one.
  void save(const std::string& data, const std::string& suggestedName, const std::string& folder = "",
            platform::display::FileReference::SaveQuestion question = {});
  // The folder `relative` ("characters/") of the mod chosen in the editors
  // menu, absolute and ending in "/", where the game reads the file from;
  // "" when no mod is chosen.
  static std::string modFolder(const std::string& relative);

  // The document as it stands in its file (after a load, a save, or as made).
  void keep(const std::string& documentText) { _keptText = documentText; _kept = true; }
  void forget() { _kept = false; _keptText.clear(); }
  bool get_keeps() const { return _kept; }
  // Whether `documentText` differs from what was kept.
  bool unsaved(const std::string& documentText) const { return _kept && documentText != _keptText; }
  // What the editor loads ("dialogue"): a refused file is said on screen
  // as "Not a dialogue file: <path> (<why>)"; "" says "Could not load".
  std::string documentKind;
  // The path of the last file taken ("" before one).
  const std::string& get_loadedPath() const { return _loadedPath; }
  // Runs after every save that completes, with the file's path.
  std::function<void(const std::string& path)> saved;
  // Runs once after the next save that completes (none after a cancel or a failure).
  void afterNextSave(std::function<void()> then) { _afterSave = std::move(then); }

  // The dialog's outcomes.
  void onLoadComplete(platform::rt::Value event);
  void onLoadCancel(platform::rt::Value event);
  void onLoadError(platform::rt::Value event);
  void onSaveComplete(platform::rt::Value event);
  void onSaveCancel(platform::rt::Value event);
  void onSaveError(platform::rt::Value event);

 private:
  void listen(bool load, bool on);
  // Stops listening and clears the slot; the reference that was open.
  platform::rt::Ref<platform::display::FileReference> finish(bool load);
  // The file's parsed text once the check accepts it; the reason traced otherwise.
  bool read(const platform::display::FileReference& file, platform::rt::Value& parsed, std::string& name) const;
  void refusedNotice(const std::string& path, const std::string& reason) const;

  platform::rt::Ref<platform::display::FileReference>& _slot;
  Check _check;
  Take _take;
  NameRule _shownName;
  std::function<void()> _refused;
  std::string _savingText;
  std::string _loadedPath;
  std::string _keptText;
  bool _kept = false;
  std::function<void()> _afterSave;
};

}  // namespace editors
