/*
 * Carries one file request from the call that opens a dialog to the event that ends it. A request
 * marks the reference pending and hands it to the shared backend, or fails at once when there is
 * none. The backend's answer then updates path, name or error and ends in finish, which clears the
 * pending mark and dispatches the event. Answers that do not fit the pending mark are ignored.
 * Backend, notice handler and last folder are static, so all references share them.
 */
#include "platform/display/FileReference.h"

#include <filesystem>

#include "platform/display/FileDialogBackend.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

namespace platform::display {

using platform::rt::Ref;
using platform::rt::Value;

std::string FileReference::lastFolder;

namespace {
// The function-local static is built on first use, so a backend can be set even during static
// initialisation elsewhere.
std::shared_ptr<FileDialogBackend>& backendSlot() {
  static std::shared_ptr<FileDialogBackend> backend;
  return backend;
}
FileReference::NoticeHandler& noticeSlot() {
  static FileReference::NoticeHandler handler;
  return handler;
}
void tellNotice(const std::string& text, bool ok) {
  RT_TRACE(text);
  if (noticeSlot()) noticeSlot()(text, ok);
}
}  // namespace

void FileReference::set_backend(std::shared_ptr<FileDialogBackend> backend) { backendSlot() = std::move(backend); }
std::shared_ptr<FileDialogBackend> FileReference::get_backend() { return backendSlot(); }
void FileReference::pollDialogs() {
  // A copy: an answer's listener may change the backend.
  if (auto backend = backendSlot()) backend->poll();
}

std::string FileReference::defaultFolder() {
  try {
    return platform::storage::SharedObject::storageRoot() + "/editor-files/";
  } catch (const std::exception&) {
    // When the storage root cannot be had, the current directory stands in.
    std::string here = platform::rt::FileSystem::absolutePath(".");
    return here.empty() || here.back() == '/' ? here : here + "/";
  }
}

std::string FileReference::startFolder() {
  std::string folder = lastFolder.empty() ? defaultFolder() : lastFolder;
  // answerSelected and answerSaveTo store the folder as parent_path gives it, "/a" for
  // "/a/b.json", so the slash is added here.
  if (folder.empty() || folder.back() != '/') folder += '/';
  try {
    // The remembered folder may have vanished since; the default replaces it. A failure is only
    // traced, so the returned folder is not certain to exist.
    if (!platform::rt::FileSystem::isDirectory(folder)) {
      folder = defaultFolder();
      if (!platform::rt::FileSystem::isDirectory(folder)) platform::rt::FileSystem::createDirectory(folder);
    }
  } catch (const std::exception& e) {
    RT_TRACE(std::string("Cannot open folder: ") + e.what());
  }
  return folder;
}

void FileReference::set_noticeHandler(NoticeHandler handler) { noticeSlot() = std::move(handler); }

bool FileReference::browse(const std::vector<Ref<FileFilter>>& filters) {
  if (_pending != Pending::None) return false;
  // Set before the backend is called, so an answer given inside that call is already accepted.
  _pending = Pending::Open;
  // Holds a reference through the call, as a listener may drop the last other one.
  Ref<FileReference> self(this);
  if (auto backend = backendSlot()) {
    backend->browse(self, filters);
  } else {
    answerFailed("No file dialog available");
  }
  return true;
}

// Entries that yield no FileFilter are skipped, and a value that is no array gives an empty list.
bool FileReference::browseValues(const Value& filters) {
  std::vector<Ref<FileFilter>> list;
  if (auto array = filters.asArray()) {
    for (int32_t i = 0; i < array->get_length(); ++i) {
      if (auto f = array->at(i).as<FileFilter>()) list.push_back(f);
    }
  }
  return browse(list);
}

bool FileReference::save(const std::string& data, const std::string& defaultFileName) {
  if (_pending != Pending::None) return false;
  _pending = Pending::Save;
  // Kept until the answer comes. Stored only after the pending check, so a refused second save
  // cannot replace the waiting text.
  _data = data;
  Ref<FileReference> self(this);
  if (auto backend = backendSlot()) {
    backend->save(self, bareName(defaultFileName));
  } else {
    answerFailed("No file dialog available");
  }
  return true;
}

void FileReference::answerSelected(const std::string& path) {
  if (_pending != Pending::Open) return;
  _path = platform::rt::FileSystem::absolutePath(path);
  _name = std::filesystem::path(_path).filename().string();
  lastFolder = std::filesystem::path(_path).parent_path().string();
  finish(SELECT);
}

void FileReference::answerSaveTo(const std::string& path) {
  if (_pending != Pending::Save) return;
  _path = platform::rt::FileSystem::absolutePath(path);
  _name = std::filesystem::path(_path).filename().string();
  lastFolder = std::filesystem::path(_path).parent_path().string();
  std::string reason = writeFile(_path, _data);
  // Dropped before the notice and the event: a listener of either event may start a new save,
  // whose data must survive.
  _data.clear();
  if (!reason.empty()) {
    _lastError = reason;
    tellNotice(failedNotice(_path, reason), false);
    finish(IO_ERROR);
    return;
  }
  tellNotice(savedNotice(_path), true);
  finish(COMPLETE);
}

void FileReference::answerCancelled() {
  if (_pending == Pending::None) return;
  _data.clear();
  finish(CANCEL);
}

void FileReference::answerFailed(const std::string& reason) {
  if (_pending == Pending::None) return;
  _lastError = reason;
  // A failed open gives no notice; it shows only in the error text and the event.
  if (_pending == Pending::Save) tellNotice(failedNotice(_path.empty() ? "file" : _path, reason), false);
  _data.clear();
  finish(IO_ERROR);
}

void FileReference::finish(const char* type) {
  // Cleared first: a listener may ask again at once.
  _pending = Pending::None;
  // Keeps the object alive if a listener releases it during dispatch.
  Ref<FileReference> keep(this);
  dispatch(type);
}

std::string FileReference::bareName(const std::string& suggested) {
  std::string name;
  for (char c : suggested) {
    unsigned char u = static_cast<unsigned char>(c);
    // Separators are removed, not cut at, so "a/b.json" becomes "ab.json". The unsigned value lets
    // bytes above 127, as in UTF-8 names, pass.
    if (c == '/' || c == '\\' || u < 32 || u == 127) continue;
    name += c;
  }
  // Repeats until no pair is left: "../../a.json" is "....a.json" by now and ends as "a.json".
  for (size_t at; (at = name.find("..")) != std::string::npos;) name.erase(at, 2);
  if (name.empty() || name == ".") return UNTITLED;
  return name;
}

std::string FileReference::writeFile(const std::string& path, std::string_view data) {
  try {
    platform::rt::FileSystem::saveContent(path, data);
  } catch (const platform::rt::Error& e) {
    return e.get_message();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::string FileReference::savedNotice(const std::string& path) { return "Saved " + path; }

std::string FileReference::failedNotice(const std::string& path, const std::string& reason) {
  return "Could not save " + path + ": " + reason;
}

}  // namespace platform::display

RT_REFLECT(platform::display::FileReference, "openfl.net.FileReference") {
  using T = platform::display::FileReference;
  c.constructor<>();
  c.property("name", &T::get_name);
  c.property("__path", &T::get_path);
  c.property("lastError", &T::get_lastError);
  c.method("browse", &T::browseValues);
  c.method("save", &T::save);
  // Scripts cancel through the backend's own answer call; a late answer is then ignored while
  // nothing is pending.
  c.method("cancel", &T::answerCancelled);
  c.staticMethod("bareName", &T::bareName);
}
