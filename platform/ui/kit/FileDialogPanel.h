#pragma once
// The game's own open and save dialog: a panel of kit widgets on a camera of
// its own, opened as an overlay (substate) over the deepest open screen, so
// the screens beneath see no key and no click while it is up; the game keeps
// running and drawing. It holds a path field (folder + name), the folder's
// sub-folders and its files (when opening, those the filters match), "Up",
// shortcuts to the data folder, "mods/" and the current mod folder, and the
// action and "Cancel" buttons, and "New folder" with its name field. Enter
// acts, Escape cancels.
//
// A typed path is read against the folder shown ("../x.json" is the file
// beside that folder, "/abs/x.json" stands as typed). Saving writes only
// inside the offered roots (the data folder, mods/ and the current mod's
// folder, which the dialog names): a path leaving them is refused with a
// message, as is an empty or over-long name or one with characters other
// systems refuse, and a folder that cannot be written into. Missing folders
// of a typed path are made after asking "Create <folder>?"; saving over an
// existing file asks "Replace <name>?" first, and the saving editor may put
// a question of its own about the path (FileReference::set_saveQuestion)
// before the file is written. Messages show in the dialog,
// which stays open.
//
// FileDialogPanel::Backend is the file reference's default dialog; the
// desktop's own (NativeFileDialog) is used only when the player asks for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSubState.h"
#include "platform/display/FileDialogBackend.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/FlxUIText.h"

namespace flixel {
class FlxCamera;
}

namespace flixel::addons::ui {

class FileDialogPanel : public flixel::FlxSubState {
  RT_DECLARE_CLASS(FileDialogPanel, flixel::FlxSubState)
 public:
  static constexpr int32_t ROWS = 12;
  static constexpr int32_t WIDTH = 640;
  static constexpr int32_t HEIGHT = 440;

  FileDialogPanel(platform::rt::Ref<platform::display::FileReference> file, bool saving, std::string suggestedName,
                  std::vector<platform::rt::Ref<platform::display::FileFilter>> filters);
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // Where the dialogs open first: ${XDG_DATA_HOME:-$HOME/.local/share}/drumvale/editor-files/.
  static std::string defaultFolder();
  // The current mod folder's name ("" for none); the game points it at its own setting.
  static std::function<std::string()> currentModFolder;
  // The panel open now, or null (tests drive it through this).
  static FileDialogPanel* get_open();

  // What the panel shows and does, for the buttons and for tests.
  const std::string& get_folder() const { return _folder; }
  std::string get_pathText() const;
  void set_pathText(const std::string& text);
  const std::vector<std::string>& get_entries() const { return _entries; }
  // A question is open ("Replace <name>?", "Create <folder>?", or the saving
  // editor's own about the path); Enter answers yes.
  bool get_confirming() const { return _ask != Ask::None; }
  // The title line: "Save file", "Open file" or the open question.
  std::string get_title() const;
  // The last message of the dialog ("" when none): why it did not act.
  const std::string& get_message() const { return _messageText; }
  // The folders saving writes into (absolute, ending in "/").
  static std::vector<std::string> writableRoots();
  // Whether `path` lies inside one of `roots` (symbolic links resolved as far as they exist).
  static bool insideRoots(const std::string& path, const std::vector<std::string>& roots);
  // What is wrong with a file or folder name, "" when nothing.
  static std::string nameFault(const std::string& name);
  // The typed text read against the folder shown, made plain ("a/../b" is "b").
  std::string resolveTyped(const std::string& typed) const;
  // Makes a sub-folder of the folder shown and opens it; false (with a message) when it cannot.
  bool makeFolder(const std::string& name);
  void set_newFolderText(const std::string& text);
  void openFolder(const std::string& folder);
  void pickEntry(int32_t index);
  void goUp();
  void act();
  void cancel();

  // The file reference's default dialog: opens a panel per request.
  class Backend : public platform::display::FileDialogBackend {
   public:
    void browse(const platform::rt::Ref<platform::display::FileReference>& file,
                const std::vector<platform::rt::Ref<platform::display::FileFilter>>& filters) override;
    void save(const platform::rt::Ref<platform::display::FileReference>& file,
              const std::string& suggestedName) override;
  };

 private:
  enum class Ask { None, Replace, CreateFolders, Caller };

  void listFolder();
  // Opens at `folder`, or at its nearest existing parent with `folder` typed.
  void openSuggested(const std::string& folder);
  void showRows();
  void finish();
  void say(const std::string& message);
  void ask(Ask question, const std::string& title, const std::string& action);
  void dropQuestion();
  void actOpen(const std::string& path);
  void actSave(const std::string& path);
  void makeTypedFolder();
  platform::rt::Ref<FlxUIButton> makeButton(double x, double y, const std::string& text, double w,
                                            platform::rt::Callable onClick);

  platform::rt::Ref<platform::display::FileReference> _file;
  bool _saving;
  std::string _name;
  std::vector<platform::rt::Ref<platform::display::FileFilter>> _filters;
  std::string _folder;
  std::vector<std::string> _entries;  // folders end in "/"
  int32_t _scroll = 0;
  Ask _ask = Ask::None;
  std::string _askedPath;
  bool _answered = false;
  std::string _messageText;

  platform::rt::Ref<flixel::FlxCamera> _camera;
  platform::rt::Ref<FlxUIGroup> _box;
  platform::rt::Ref<FlxUIText> _title;
  platform::rt::Ref<FlxUIInputText> _path;
  platform::rt::Ref<FlxUIInputText> _newFolder;
  platform::rt::Ref<FlxUIText> _message;
  platform::rt::Ref<FlxUIText> _rootsCaption;
  std::vector<platform::rt::Ref<FlxUIButton>> _rows;
  platform::rt::Ref<FlxUIButton> _action;
};

}  // namespace flixel::addons::ui
