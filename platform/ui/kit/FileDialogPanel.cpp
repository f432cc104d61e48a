/*
 * Shows an open or save dialog inside the game, as a sub-state over the deepest screen, and hands
 * the outcome to the FileReference that asked. Backend makes a panel, create() builds its widgets
 * and opens a first folder, and openFolder() is the way to each later one. The action button and
 * Enter lead to act(), which opens a typed folder or goes on to actOpen() or actSave(). A save may
 * stop to ask a question and then waits in _ask and _askedPath for the next act(). _answered is
 * set before the file gets its answer, so later input and destroy() do not answer again.
 */
#include "platform/ui/kit/FileDialogPanel.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/FileFilter.h"
#include "platform/display/NativeFileDialog.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::addons::ui {

using platform::display::FileFilter;
using platform::display::FileReference;
using platform::rt::Callable;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;
namespace fs = std::filesystem;

// Gives the name of a folder under mods/, not a path. It may be unset or return an empty string;
// both mean no current mod, and the mod's shortcut and save root are then left out.
std::function<std::string()> FileDialogPanel::currentModFolder;

namespace {
// Does not own the panel. create() sets it, and finish() and destroy() clear it only while it
// still points at themselves, so an old panel going away cannot wipe out a newer one.
FileDialogPanel* openPanel = nullptr;

// An empty folder becomes "/", so callers with a folder that may be empty test for that first.
std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Bytes of one name the file systems we write to take at most.
constexpr size_t kLongestName = 255;
// Characters some systems refuse in a name; a mod is shared between systems.
constexpr const char* kRefusedCharacters = "<>:\"|?*\\";

std::string modsFolder() { return withSlash(FileSystem::absolutePath("mods")); }

// The path as far as it exists with its links resolved, and the rest as typed.
fs::path plain(const std::string& path) {
  // The error code overload does not report a failed lookup by throwing; the path as given is then
  // used, only tidied by lexically_normal().
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
  return (ec ? fs::path(path) : resolved).lexically_normal();
}

// The deepest open screen: the panel goes over it.
Ref<flixel::FlxState> deepestState() {
  Ref<flixel::FlxState> state = flixel::FlxG::get_state();
  while (state && state->get_subState()) state = state->get_subState();
  return state;
}

void openOver(const Ref<FileReference>& file, bool saving, const std::string& name,
              const std::vector<Ref<FileFilter>>& filters) {
  Ref<flixel::FlxState> state = deepestState();
  // The file is answered at once here, since no panel will exist to do it later.
  if (!state) {
    file->answerFailed("No screen to show the file dialog on");
    return;
  }
  state->openSubState(make<FileDialogPanel>(file, saving, name, filters));
}
}  // namespace

void FileDialogPanel::Backend::browse(const Ref<FileReference>& file, const std::vector<Ref<FileFilter>>& filters) {
  openOver(file, false, "", filters);
}

void FileDialogPanel::Backend::save(const Ref<FileReference>& file, const std::string& suggestedName) {
  openOver(file, true, suggestedName, {});
}

// Only stores the request. Widgets, camera and openPanel wait for create(), so the accessors have
// to cope with null widgets until then.
FileDialogPanel::FileDialogPanel(Ref<FileReference> file, bool saving, std::string suggestedName,
                                 std::vector<Ref<FileFilter>> filters)
    : FlxSubState(0), _file(std::move(file)), _saving(saving), _name(std::move(suggestedName)),
      _filters(std::move(filters)) {}

FileDialogPanel* FileDialogPanel::get_open() { return openPanel; }

std::string FileDialogPanel::defaultFolder() { return FileReference::defaultFolder(); }

Ref<FlxUIButton> FileDialogPanel::makeButton(double x, double y, const std::string& text, double w,
                                             Callable onClick) {
  auto button = make<FlxUIButton>(x, y, text, std::move(onClick));
  button->broadcastToFlxUI = false;
  button->resize(w, FlxUIButton::DEFAULT_HEIGHT);
  _box->add(button);
  return button;
}

void FileDialogPanel::create() {
  openPanel = this;
  _camera = make<flixel::FlxCamera>(0, 0, flixel::FlxG::width, flixel::FlxG::height);
  // No alpha, so the screen beneath stays visible around the panel.
  _camera->bgColor = 0;
  flixel::FlxG::cameras->add(_camera, false);

  double left = (flixel::FlxG::width - WIDTH) / 2.0;
  double top = (flixel::FlxG::height - HEIGHT) / 2.0;
  _box = make<FlxUIGroup>(left, top);
  auto back = make<flixel::FlxSprite>(0, 0);
  // Opaque: nothing of the screen beneath shows through the listing.
  back->makeGraphic(WIDTH, HEIGHT, flixel::util::FlxColor(0xFF303030u));
  _box->add(back);
  _title = make<FlxUIText>(10, 8, WIDTH - 20, std::string(_saving ? "Save file" : "Open file"), 12);
  _box->add(_title);
  _path = make<FlxUIInputText>(10, 30, WIDTH - 20, "", 8);
  _path->broadcastToFlxUI = false;
  _box->add(_path);

  for (int32_t i = 0; i < ROWS; ++i) {
    // The panel owns its buttons through _box and _rows, so a strong reference in a callback would
    // form a cycle and keep the panel alive. The entry is worked out at the click: row 2 with
    // _scroll at 5 picks entry 7.
    platform::rt::WeakRef<FileDialogPanel> weak(this);
    _rows.push_back(makeButton(10, 56 + 24.0 * i, "", 420, Callable::from([weak, i]() {
                                 if (auto self = weak.lock()) self->pickEntry(self->_scroll + i);
                               })));
  }
  double side = 444;
  makeButton(side, 56, "Up", 186, Callable::bind(this, &FileDialogPanel::goUp));
  platform::rt::WeakRef<FileDialogPanel> weak(this);
  // Takes a function rather than a path, so the folder is looked up when the button is pressed.
  auto shortcut = [&](double y, const std::string& text, std::function<std::string()> where) {
    makeButton(side, y, text, 186, Callable::from([weak, where]() {
                 if (auto self = weak.lock()) self->openFolder(where());
               }));
  };
  shortcut(88, "Data folder", [] { return defaultFolder(); });
  shortcut(112, "mods/", [] { return withSlash(FileSystem::absolutePath("mods")); });
  std::string mod = currentModFolder ? currentModFolder() : "";
  if (!mod.empty())
    shortcut(136, "mods/" + mod + "/", [mod] { return withSlash(FileSystem::absolutePath("mods/" + mod)); });
  const double below = 56 + 24.0 * ROWS + 4;
  _newFolder = make<FlxUIInputText>(10, below + 2, 300, "", 8);
  _newFolder->broadcastToFlxUI = false;
  _newFolder->name = "newFolder";
  _box->add(_newFolder);
  makeButton(320, below, "New folder", 110, Callable::bind(this, &FileDialogPanel::makeTypedFolder));
  _message = make<FlxUIText>(10, below + 26, 420, std::string(), 8);
  _message->set_color(flixel::util::FlxColor(0xFFFF9090u));
  _box->add(_message);
  std::string roots = _saving ? "Saves go inside: " : "Saving goes inside: ";
  roots += "Data folder (" + defaultFolder() + "), mods/";
  if (!mod.empty()) roots += ", mods/" + mod + "/";
  _rootsCaption = make<FlxUIText>(10, below + 44, 420, roots, 8);
  _rootsCaption->set_color(flixel::util::FlxColor(0xFFD8D8D8u));
  _box->add(_rootsCaption);
  _action = makeButton(side, HEIGHT - 60, _saving ? "Save" : "Open", 186, Callable::bind(this, &FileDialogPanel::act));
  makeButton(side, HEIGHT - 32, "Cancel", 186, Callable::bind(this, &FileDialogPanel::cancel));

  _box->set_camera(_camera);
  add(_box);
  // The conditional yields a string value, and binding it to a const reference keeps it alive
  // until create() ends.
  const std::string& suggested = _file ? _file->get_suggestedFolder() : std::string();
  if (!suggested.empty()) {
    openSuggested(withSlash(suggested));
    return;
  }
  // Without a suggested folder the last used one comes first, then the data folder.
  std::string start = FileReference::lastFolder.empty() ? defaultFolder() : withSlash(FileReference::lastFolder);
  openFolder(start);
}

void FileDialogPanel::openSuggested(const std::string& folder) {
  if (FileSystem::isDirectory(folder)) {
    openFolder(folder);
    return;
  }
  // The folders the file belongs in are not made yet: the dialog shows the
  // nearest one there is, with the whole path typed, and Save asks to make them.
  fs::path there = fs::path(folder).parent_path();
  // With only "/m" present, "/m/a/b/" is tried as "/m/a/b", "/m/a" and then "/m", which is listed.
  // The root is its own parent, so the second test ends the climb there.
  while (there.has_parent_path() && there != there.parent_path() && !FileSystem::isDirectory(there.string()))
    there = there.parent_path();
  openFolder(there.string());
  // Has to follow openFolder(), which puts its own folder into the path field.
  set_pathText(folder + (_saving ? _name : std::string()));
}

void FileDialogPanel::openFolder(const std::string& folder) {
  // The name typed so far goes along; a typed folder is no file name.
  std::string name;
  // Runs before _folder changes, because a relative text is resolved against the folder it was
  // typed in. With "/d/song.json" in the field, a switch to "/m/" gives "/m/song.json". If the
  // field is empty or names a folder, the suggested name is used instead.
  if (_saving && !FileSystem::isDirectory(resolveTyped(get_pathText())))
    name = fs::path(get_pathText()).filename().string();
  if (_saving && name.empty()) name = _name;
  // listFolder() and pickEntry() join names directly onto _folder, hence the slash.
  _folder = withSlash(folder);
  // Only the data folder is made on demand; a folder that has gone since
  // (the one used last) gives way to it.
  const std::string home = defaultFolder();
  try {
    if (!FileSystem::isDirectory(_folder)) {
      _folder = home;
      if (!FileSystem::isDirectory(_folder)) FileSystem::createDirectory(_folder);
    }
  } catch (const std::exception& e) {
    RT_TRACE(std::string("Cannot open folder: ") + e.what());
  }
  dropQuestion();
  set_pathText(_folder + name);
  listFolder();
}

void FileDialogPanel::listFolder() {
  // Cleared before reading, so a folder that cannot be read shows as empty rather than with the
  // old entries.
  _entries.clear();
  _scroll = 0;
  std::vector<std::string> names;
  try {
    names = FileSystem::readDirectory(_folder);
  } catch (const std::exception& e) {
    RT_TRACE(std::string("Cannot list folder: ") + e.what());
  }
  std::vector<std::string> files;
  for (const std::string& n : names) {
    if (FileSystem::isDirectory(_folder + n)) {
      // The slash marks a folder for pickEntry() as well as for the reader. Folders skip the
      // filters, or there would be no way into one while a filter is set.
      _entries.push_back(n + "/");
    } else {
      // Saving shows every file too: what is there, and what a name would replace.
      bool shown = _saving || _filters.empty();
      // One matching filter is enough, and null filters are passed over.
      for (const auto& f : _filters) shown = shown || (f && f->matches(n));
      if (shown) files.push_back(n);
    }
  }
  _entries.insert(_entries.end(), files.begin(), files.end());
  showRows();
}

void FileDialogPanel::showRows() {
  // The rows are a fixed window onto _entries. Those past the end are hidden and made inactive, so
  // they take no clicks.
  for (int32_t i = 0; i < static_cast<int32_t>(_rows.size()); ++i) {
    int32_t at = _scroll + i;
    bool shown = at < static_cast<int32_t>(_entries.size());
    _rows[i]->set_visible(shown);
    _rows[i]->set_active(shown);
    if (shown && _rows[i]->get_label()) _rows[i]->get_label()->set_text(_entries[at]);
  }
}

std::string FileDialogPanel::get_title() const { return _title ? _title->get_text() : ""; }

std::string FileDialogPanel::get_pathText() const { return _path ? _path->get_text() : ""; }

void FileDialogPanel::set_pathText(const std::string& text) {
  if (!_path) return;
  _path->set_text(text);
  _path->set_caretIndex(static_cast<int32_t>(text.size()));
}

// Picking a file only fills in the path; act() has to follow before anything is opened or saved.
void FileDialogPanel::pickEntry(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_entries.size())) return;
  const std::string& entry = _entries[index];
  if (entry.back() == '/') {
    openFolder(_folder + entry);
    return;
  }
  set_pathText(_folder + entry);
}

void FileDialogPanel::goUp() {
  // The first parent_path() only strips the final slash: "/a/b/" becomes "/a/b", and the second
  // one gives "/a". At "/" both stay at "/", so the root is simply listed again.
  fs::path here = fs::path(_folder).parent_path();
  if (here.has_parent_path()) openFolder(here.parent_path().string());
}

std::vector<std::string> FileDialogPanel::writableRoots() {
  std::vector<std::string> roots{withSlash(defaultFolder()), modsFolder()};
  std::string mod = currentModFolder ? currentModFolder() : "";
  // Not covered by mods/ in each case: insideRoots() resolves links, so a mod folder that is a
  // link to somewhere else lies outside mods/ and needs its own entry. The mod is asked for anew
  // at each check.
  if (!mod.empty()) roots.push_back(withSlash(FileSystem::absolutePath("mods/" + mod)));
  return roots;
}

// Compares whole path parts after plain() has resolved links and "..". With the root "/x/mods/",
// "/x/mods/a/f" is inside, while "/x/modsold/f" differs at "mods" and "/x/mods/../f" has become
// "/x/f", so both are outside.
bool FileDialogPanel::insideRoots(const std::string& path, const std::vector<std::string>& roots) {
  const fs::path target = plain(path);
  for (const std::string& root : roots) {
    const fs::path base = plain(root);
    auto [rootEnd, at] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // "a/b/" splits into "a", "b", "": the empty last part matches anything.
    if (rootEnd == base.end() || (std::next(rootEnd) == base.end() && rootEnd->empty())) return true;
  }
  return false;
}

// Returns the message to show, or an empty string when the name will do. The length is in bytes,
// so a character stored as two bytes counts twice.
std::string FileDialogPanel::nameFault(const std::string& name) {
  if (name.empty()) return "Type a file name";
  if (name == "." || name == "..") return "\"" + name + "\" cannot name a file";
  if (name.size() > kLongestName)
    return "The name is too long (" + std::to_string(name.size()) + " bytes; at most " +
           std::to_string(kLongestName) + ")";
  for (char c : name) {
    // Plain char may be signed; bytes from 128 up would then be negative and be refused as control
    // characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return "A name cannot hold control characters";
    // A slash can arrive from makeFolder(), which passes the typed text whole, so it makes one
    // level at a time. A zero byte was refused above; strchr would otherwise match it with the
    // list's terminator.
    if (c == '/' || std::strchr(kRefusedCharacters, c))
      return std::string("A name cannot hold ") + "< > : \" / \\ | ? *";
  }
  if (name.back() == ' ' || name.back() == '.') return "A name cannot end in a blank or a dot";
  return "";
}

// Works on the text alone, without the disk. In "/d/e/", "a.json" gives "/d/e/a.json" and
// "../a.json" gives "/d/a.json"; an absolute path ignores _folder.
std::string FileDialogPanel::resolveTyped(const std::string& typed) const {
  fs::path path(typed);
  if (path.is_relative()) path = fs::path(_folder) / path;
  return path.lexically_normal().string();
}

void FileDialogPanel::say(const std::string& message) {
  _messageText = message;
  if (_message) _message->set_text(message);
  // An empty message clears the line and leaves no trace entry.
  if (!message.empty()) RT_TRACE(message);
}

// Only changes the state and the two labels. The caller stores _askedPath and returns; the next
// act() with the same path runs actSave() from the top with _ask still set.
void FileDialogPanel::ask(Ask question, const std::string& title, const std::string& action) {
  _ask = question;
  if (_title) _title->set_text(title);
  if (_action && _action->get_label()) _action->get_label()->set_text(action);
}

void FileDialogPanel::dropQuestion() {
  _ask = Ask::None;
  _askedPath.clear();
  if (_title) _title->set_text(_saving ? "Save file" : "Open file");
  if (_action && _action->get_label()) _action->get_label()->set_text(_saving ? "Save" : "Open");
}

void FileDialogPanel::act() {
  if (_answered) return;
  const std::string typed = get_pathText();
  if (typed.empty()) {
    say("Type a file name");
    return;
  }
  const std::string path = resolveTyped(typed);
  // A question answers for the path it was asked about; a new path asks anew.
  if (_ask != Ask::None && path != _askedPath) dropQuestion();
  // Comes before the split into save and open, so a typed folder is entered in both modes.
  if (FileSystem::isDirectory(path)) {
    openFolder(path);
    return;
  }
  if (_saving)
    actSave(path);
  else
    actOpen(path);
}

void FileDialogPanel::actOpen(const std::string& path) {
  if (!FileSystem::exists(path)) {
    say("No such file: " + path);
    return;
  }
  // The order counts. The flag comes first so that destroy() does not answer with a cancel, and
  // the local reference is needed because destroy() clears _file. finish() precedes the answer, so
  // a dialog opened in response does not find this panel still registered as the open one.
  _answered = true;
  Ref<FileReference> file = _file;
  finish();
  file->answerSelected(path);
}

// A failed check shows its message and returns with the panel still open, so the path can be
// corrected. The checks on name and place come before the step that makes folders, so a refused
// path leaves nothing behind on disk.
void FileDialogPanel::actSave(const std::string& path) {
  const fs::path target(path);
  const std::string name = target.filename().string();
  if (std::string fault = nameFault(name); !fault.empty()) {
    say(fault);
    return;
  }
  if (path.size() >= 4096) {
    say("The path is too long");
    return;
  }
  if (!insideRoots(path, writableRoots())) {
    say("Not saved: " + path + " is outside the folders the editors write to");
    return;
  }
  const std::string folder = target.parent_path().string();
  if (!FileSystem::isDirectory(folder)) {
    if (FileSystem::exists(folder)) {
      say("Not saved: " + folder + " is a file, not a folder");
      return;
    }
    // The first Save on "/m/a/song.json" without "/m/a" stores the path and asks. The second finds
    // _ask at CreateFolders, makes the folders and carries on with the question cleared.
    if (_ask != Ask::CreateFolders) {
      _askedPath = path;
      ask(Ask::CreateFolders, "Create " + withSlash(folder) + "?", "Create");
      return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      dropQuestion();
      say("Cannot make " + withSlash(folder) + ": " + ec.message());
      return;
    }
    dropQuestion();
  }
  // Tells of a folder without write permission while another can still be chosen.
  if (::access(folder.c_str(), W_OK) != 0) {
    dropQuestion();
    say("Cannot write into " + withSlash(folder) + ": " + std::strerror(errno));
    return;
  }
  if (FileSystem::exists(path) && _ask != Ask::Replace) {
    _askedPath = path;
    ask(Ask::Replace, "Replace " + name + "?", "Replace");
    return;
  }
  if (_ask != Ask::Caller && _file) {
    if (std::string question = _file->saveQuestionFor(path); !question.empty()) {
      _askedPath = path;
      ask(Ask::Caller, question, "Save anyway");
      return;
    }
  }
  _answered = true;
  Ref<FileReference> file = _file;
  finish();
  file->answerSaveTo(path);
}

bool FileDialogPanel::makeFolder(const std::string& name) {
  if (std::string fault = nameFault(name); !fault.empty()) {
    // Compares with nameFault()'s exact text, so a change to that message has to be made here too.
    say(fault == "Type a file name" ? "Type a folder name" : fault);
    return false;
  }
  const std::string folder = _folder + name;
  if (!insideRoots(folder, writableRoots())) {
    say("Cannot make " + name + "/ here: outside the folders the editors write to");
    return false;
  }
  std::error_code ec;
  // A folder that already exists is no error; it is just opened below.
  if (!fs::is_directory(folder, ec)) fs::create_directory(folder, ec);
  if (ec) {
    say("Cannot make " + withSlash(folder) + ": " + ec.message());
    return false;
  }
  openFolder(folder);
  if (_newFolder) _newFolder->set_text("");
  say("");
  return true;
}

void FileDialogPanel::makeTypedFolder() {
  if (_newFolder) makeFolder(_newFolder->get_text());
}

void FileDialogPanel::set_newFolderText(const std::string& text) {
  if (_newFolder) _newFolder->set_text(text);
}

void FileDialogPanel::cancel() {
  if (_answered) return;
  // While a question is pending, Cancel or Escape only withdraws it; the next one closes the
  // panel.
  if (_ask != Ask::None) {
    dropQuestion();
    return;
  }
  _answered = true;
  Ref<FileReference> file = _file;
  finish();
  file->answerCancelled();
}

void FileDialogPanel::finish() {
  if (openPanel == this) openPanel = nullptr;
  close();
}

void FileDialogPanel::update(double elapsed) {
  FlxSubState::update(elapsed);
  // Tested after the base update, where a button click may already have answered and closed the
  // panel.
  if (_answered) return;
  if (flixel::FlxG::mouse && flixel::FlxG::mouse->wheel != 0) {
    // The highest scroll that still fills the window: with ROWS + 3 entries it is 3, and with
    // fewer than ROWS it is 0. A frame's wheel movement counts as one row, however large.
    int32_t last = std::max(0, static_cast<int32_t>(_entries.size()) - ROWS);
    _scroll = std::clamp(_scroll - (flixel::FlxG::mouse->wheel > 0 ? 1 : -1), 0, last);
    showRows();
  }
  if (!flixel::FlxG::keys) return;
  // Enter in the new folder field has to be tested before the plain Enter, or it would save or
  // open instead.
  if (flixel::FlxG::keys->justPressed->get_ESCAPE())
    cancel();
  else if (flixel::FlxG::keys->justPressed->get_ENTER() && _newFolder && _newFolder->get_hasFocus())
    makeTypedFolder();
  else if (flixel::FlxG::keys->justPressed->get_ENTER())
    act();
}

void FileDialogPanel::destroy() {
  if (openPanel == this) openPanel = nullptr;
  // A panel going away unanswered (its screen left) counts as a cancel.
  if (!_answered && _file) {
    _answered = true;
    Ref<FileReference> file = _file;
    _file = nullptr;
    file->answerCancelled();
  }
  // The camera was added to the game's list in create(), so it has to be taken out of there as
  // well.
  if (_camera && flixel::FlxG::cameras) flixel::FlxG::cameras->remove(_camera, true);
  _camera = nullptr;
  _rows.clear();
  _box = nullptr;
  _title = nullptr;
  _path = nullptr;
  _newFolder = nullptr;
  _message = nullptr;
  _rootsCaption = nullptr;
  _action = nullptr;
  _file = nullptr;
  FlxSubState::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FileDialogPanel, "flixel.addons.ui.FileDialogPanel") {
  using T = flixel::addons::ui::FileDialogPanel;
  // The properties have a getter alone, so by name they can only be read; the folder changes
  // through openFolder, goUp or makeFolder.
  c.property("folder", &T::get_folder);
  c.property("pathText", &T::get_pathText);
  c.method("act", &T::act);
  c.method("cancel", &T::cancel);
  c.method("goUp", &T::goUp);
  c.method("openFolder", &T::openFolder);
  c.method("makeFolder", &T::makeFolder);
  c.property("message", &T::get_message);
}

// The kit's panel is the file reference's dialog from start-up on; the
// desktop's own dialogs only when DRUMVALE_FILE_DIALOG=native asks for them.
RT_STATIC_INIT(FileDialogPanelBackend, 0) {
  platform::display::FileReference::set_backend(std::make_shared<platform::display::NativeFileDialog>(
      std::make_shared<flixel::addons::ui::FileDialogPanel::Backend>()));
}
