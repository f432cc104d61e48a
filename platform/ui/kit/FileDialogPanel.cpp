#include "platform/ui/kit/FileDialogPanel.h"

#include <algorithm>
#include <filesystem>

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

std::function<std::string()> FileDialogPanel::currentModFolder;

namespace {
FileDialogPanel* openPanel = nullptr;

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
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
  _camera->bgColor = 0;
  flixel::FlxG::cameras->add(_camera, false);

  double left = (flixel::FlxG::width - WIDTH) / 2.0;
  double top = (flixel::FlxG::height - HEIGHT) / 2.0;
  _box = make<FlxUIGroup>(left, top);
  auto back = make<flixel::FlxSprite>(0, 0);
  back->makeGraphic(WIDTH, HEIGHT, flixel::util::FlxColor(0xF0303030u));
  _box->add(back);
  _title = make<FlxUIText>(10, 8, WIDTH - 20, std::string(_saving ? "Save file" : "Open file"), 12);
  _box->add(_title);
  _path = make<FlxUIInputText>(10, 30, WIDTH - 20, "", 8);
  _path->broadcastToFlxUI = false;
  _box->add(_path);

  for (int32_t i = 0; i < ROWS; ++i) {
    platform::rt::WeakRef<FileDialogPanel> weak(this);
    _rows.push_back(makeButton(10, 56 + 24.0 * i, "", 420, Callable::from([weak, i]() {
                                 if (auto self = weak.lock()) self->pickEntry(self->_scroll + i);
                               })));
  }
  double side = 444;
  makeButton(side, 56, "Up", 186, Callable::bind(this, &FileDialogPanel::goUp));
  platform::rt::WeakRef<FileDialogPanel> weak(this);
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
  _action = makeButton(side, HEIGHT - 60, _saving ? "Save" : "Open", 186, Callable::bind(this, &FileDialogPanel::act));
  makeButton(side, HEIGHT - 32, "Cancel", 186, Callable::bind(this, &FileDialogPanel::cancel));

  _box->set_camera(_camera);
  add(_box);
  std::string start = FileReference::lastFolder.empty() ? defaultFolder() : withSlash(FileReference::lastFolder);
  openFolder(start);
}

void FileDialogPanel::openFolder(const std::string& folder) {
  std::string name = _saving ? fs::path(get_pathText()).filename().string() : std::string();
  if (_saving && name.empty()) name = _name;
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
  _confirming = false;
  set_pathText(_folder + name);
  listFolder();
}

void FileDialogPanel::listFolder() {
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
      _entries.push_back(n + "/");
    } else if (!_saving) {
      bool shown = _filters.empty();
      for (const auto& f : _filters) shown = shown || (f && f->matches(n));
      if (shown) files.push_back(n);
    }
  }
  _entries.insert(_entries.end(), files.begin(), files.end());
  showRows();
}

void FileDialogPanel::showRows() {
  for (int32_t i = 0; i < static_cast<int32_t>(_rows.size()); ++i) {
    int32_t at = _scroll + i;
    bool shown = at < static_cast<int32_t>(_entries.size());
    _rows[i]->set_visible(shown);
    _rows[i]->set_active(shown);
    if (shown && _rows[i]->get_label()) _rows[i]->get_label()->set_text(_entries[at]);
  }
}

std::string FileDialogPanel::get_pathText() const { return _path ? _path->get_text() : ""; }

void FileDialogPanel::set_pathText(const std::string& text) {
  if (!_path) return;
  _path->set_text(text);
  _path->set_caretIndex(static_cast<int32_t>(text.size()));
}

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
  fs::path here = fs::path(_folder).parent_path();
  if (here.has_parent_path()) openFolder(here.parent_path().string());
}

void FileDialogPanel::act() {
  if (_answered) return;
  std::string path = get_pathText();
  if (path.empty()) return;
  if (FileSystem::isDirectory(path)) {
    openFolder(path);
    return;
  }
  // A name typed alone lands in the folder shown.
  if (path.find('/') == std::string::npos) path = _folder + FileReference::bareName(path);
  if (!_saving) {
    if (!FileSystem::exists(path)) return;
    _answered = true;
    Ref<FileReference> file = _file;
    finish();
    file->answerSelected(path);
    return;
  }
  if (FileSystem::exists(path) && !_confirming) {
    _confirming = true;
    _title->set_text("Replace " + fs::path(path).filename().string() + "?");
    if (_action->get_label()) _action->get_label()->set_text("Replace");
    return;
  }
  _answered = true;
  Ref<FileReference> file = _file;
  finish();
  file->answerSaveTo(path);
}

void FileDialogPanel::cancel() {
  if (_answered) return;
  if (_confirming) {
    _confirming = false;
    _title->set_text("Save file");
    if (_action->get_label()) _action->get_label()->set_text("Save");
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
  if (_answered) return;
  if (flixel::FlxG::mouse && flixel::FlxG::mouse->wheel != 0) {
    int32_t last = std::max(0, static_cast<int32_t>(_entries.size()) - ROWS);
    _scroll = std::clamp(_scroll - (flixel::FlxG::mouse->wheel > 0 ? 1 : -1), 0, last);
    showRows();
  }
  if (!flixel::FlxG::keys) return;
  if (flixel::FlxG::keys->justPressed->get_ESCAPE())
    cancel();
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
  if (_camera && flixel::FlxG::cameras) flixel::FlxG::cameras->remove(_camera, true);
  _camera = nullptr;
  _rows.clear();
  _box = nullptr;
  _title = nullptr;
  _path = nullptr;
  _action = nullptr;
  _file = nullptr;
  FlxSubState::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FileDialogPanel, "flixel.addons.ui.FileDialogPanel") {
  using T = flixel::addons::ui::FileDialogPanel;
  c.property("folder", &T::get_folder);
  c.property("pathText", &T::get_pathText);
  c.method("act", &T::act);
  c.method("cancel", &T::cancel);
  c.method("goUp", &T::goUp);
  c.method("openFolder", &T::openFolder);
}

// The kit's panel is the file reference's dialog from start-up on; the
// desktop's own dialogs only when DRUMVALE_FILE_DIALOG=native asks for them.
RT_STATIC_INIT(FileDialogPanelBackend, 0) {
  platform::display::FileReference::set_backend(std::make_shared<platform::display::NativeFileDialog>(
      std::make_shared<flixel::addons::ui::FileDialogPanel::Backend>()));
}
