#pragma once
// One file the user picks: `browse` shows the open dialog, `save` the save
// dialog. Outcomes arrive as events: "select" (then `name` and `path` tell
// the file), "cancel" and "ioError" for the open dialog; "complete",
// "cancel" and "ioError" for the save dialog. While a dialog of this
// reference is open, a second request is refused.
//
// The dialog itself is the backend's (FileDialogBackend): the kit's own
// panel in the game, a scripted double in tests. A save is written to a
// temporary file beside the target and renamed over it, so a failed write
// never leaves half a file; the outcome is also told to the notice handler
// ("Saved <path>" / "Could not save <path>: <reason>") and traced.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/FileFilter.h"
#include "platform/runtime/Value.h"

namespace platform::display {

class FileDialogBackend;

class FileReference : public EventDispatcher {
  RT_DECLARE_CLASS(FileReference, EventDispatcher)
 public:
  static constexpr const char* SELECT = "select";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* UNTITLED = "untitled.json";

  FileReference() = default;

  // False (and nothing shown) while a dialog of this reference is open.
  bool browse(const std::vector<platform::rt::Ref<FileFilter>>& filters = {});
  bool save(const std::string& data, const std::string& defaultFileName = "");
  // The same for script values (a filter array; any value as text).
  bool browseValues(const platform::rt::Value& filters);

  // The chosen file's name with its extension, and its full path.
  const std::string& get_name() const { return _name; }
  const std::string& get_path() const { return _path; }
  // Where the next dialog of this reference opens: the folder the file
  // belongs in (absolute, ending in "/"; it may not exist yet, the save
  // dialog then offers to make it). "" opens where the dialogs opened last.
  void set_suggestedFolder(const std::string& folder) { _suggestedFolder = folder; }
  const std::string& get_suggestedFolder() const { return _suggestedFolder; }
  // Why the last "ioError" came.
  const std::string& get_lastError() const { return _lastError; }
  // The saving editor's own question before the file is written at a path
  // ("" when it has none there): the game's dialog asks it before writing.
  using SaveQuestion = std::function<std::string(const std::string& path)>;
  void set_saveQuestion(SaveQuestion question) { _saveQuestion = std::move(question); }
  std::string saveQuestionFor(const std::string& path) const { return _saveQuestion ? _saveQuestion(path) : ""; }
  bool get_pending() const { return _pending != Pending::None; }

  // The backend's answers. A save's chosen path is written here.
  void answerSelected(const std::string& path);
  void answerSaveTo(const std::string& path);
  void answerCancelled();
  void answerFailed(const std::string& reason);

  // The suggested name as a plain file name: path separators, ".." and
  // control characters removed; nothing left gives "untitled.json".
  static std::string bareName(const std::string& suggested);
  // Writes through a temporary file in the same folder; the reason on failure, "" on success.
  static std::string writeFile(const std::string& path, std::string_view data);
  static std::string savedNotice(const std::string& path);
  static std::string failedNotice(const std::string& path, const std::string& reason);

  // The dialog backend every reference uses (null: every request fails).
  static void set_backend(std::shared_ptr<FileDialogBackend> backend);
  static std::shared_ptr<FileDialogBackend> get_backend();
  // Lets the backend deliver the answers of dialogs running beside the game.
  static void pollDialogs();
  // Where the dialogs open first: ${XDG_DATA_HOME:-$HOME/.local/share}/drumvale/editor-files/.
  static std::string defaultFolder();
  // The folder used last, or else the default one, created on demand; ends in "/".
  static std::string startFolder();
  // Told the notice text of every save outcome (the kit shows it on screen).
  using NoticeHandler = std::function<void(const std::string& text, bool ok)>;
  static void set_noticeHandler(NoticeHandler handler);
  // The folder the dialogs opened last in this run ("" before the first).
  static std::string lastFolder;

 private:
  enum class Pending { None, Open, Save };
  void finish(const char* type);

  Pending _pending = Pending::None;
  std::string _name;
  std::string _path;
  std::string _data;
  std::string _lastError;
  std::string _suggestedFolder;
  SaveQuestion _saveQuestion;
};

}  // namespace platform::display
