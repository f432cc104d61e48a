#include "engine/util/FlxSave.h"

#include <set>
#include <utility>

#include "platform/display/Error.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

namespace flixel::util {

using platform::rt::Callable;
using platform::rt::Ref;
using platform::storage::SharedObject;
using platform::storage::SharedObjectFlushStatus;

namespace {

std::string describe(const std::optional<std::string>& name, const std::optional<std::string>& path) {
  std::string out = "\"" + name.value_or("") + "\"";
  if (path) out += " in \"" + *path + "\"";
  return out;
}

FlxSave::NoticeHandler& noticeHandler() {
  static FlxSave::NoticeHandler handler;
  return handler;
}

std::set<std::string>& shownNotices() {
  static std::set<std::string> shown;
  return shown;
}

// The notice of one kind of failure at one place, the first time only: a
// failing write every frame must not cover the screen.
void tellOnce(const std::string& kind, const std::string& where) {
  if (!shownNotices().insert(kind + "\n" + where).second) return;
  if (noticeHandler()) noticeHandler()(FlxSave::noticeText(kind, where));
}

}  // namespace

void FlxSave::set_noticeHandler(NoticeHandler handler) { noticeHandler() = std::move(handler); }

void FlxSave::resetNotices() { shownNotices().clear(); }

std::string FlxSave::noticeText(const std::string& kind, const std::string& where) {
  if (kind == "open") return "Progress cannot be saved: the save folder " + where + " cannot be opened";
  return "Progress cannot be saved: " + where + " cannot be written";
}

FlxSave::FlxSave() = default;
FlxSave::~FlxSave() = default;

bool FlxSave::bind(const std::string& name, std::optional<std::string> path) {
  destroy();
  this->name = name;
  this->path = std::move(path);
  try {
    _sharedObject = SharedObject::getLocal(name, this->path);
  } catch (const platform::display::Error& e) {
    // Running on defaults without a word would let the next save overwrite
    // whatever the store could not open.
    RT_TRACE("FlxSave: could not bind " + describe(this->name, this->path) + ": " + e.what());
    tellOnce("open", SharedObject::storageRoot());
    destroy();
    return false;
  }
  data = _sharedObject->data;
  return true;
}

bool FlxSave::flush(int32_t /*minFileSize*/, Callable onComplete) {
  if (!checkBinding()) return false;
  _onComplete = std::move(onComplete);
  SharedObjectFlushStatus result;
  try {
    result = _sharedObject->flush();
  } catch (const platform::display::Error& e) {
    RT_TRACE("FlxSave: could not write " + describe(name, path) + ": " + e.what());
    tellOnce("write", _sharedObject->get_filePath());
    return onDone(FlxSaveStatus::ERROR);
  }
  return onDone(result == SharedObjectFlushStatus::FLUSHED ? FlxSaveStatus::SUCCESS : FlxSaveStatus::PENDING);
}

bool FlxSave::close(int32_t minFileSize, Callable onComplete) {
  _closeRequested = true;
  return flush(minFileSize, std::move(onComplete));
}

bool FlxSave::erase() {
  if (!checkBinding()) return false;
  _sharedObject->clear();
  // The store hands out a fresh record after clearing; later writes must go
  // into that one or they would never reach the disk.
  data = _sharedObject->data;
  return true;
}

bool FlxSave::onDone(FlxSaveStatus result) {
  bool success = result == FlxSaveStatus::SUCCESS;
  // Held locally: the callback may rebind or destroy this slot.
  if (Callable callback = _onComplete) callback(success);
  if (_closeRequested) {
    if (result == FlxSaveStatus::ERROR) {
      // Unbinding now would drop the unsaved data; the caller sees false and
      // may close again.
      _closeRequested = false;
    } else {
      destroy();
    }
  }
  return success;
}

void FlxSave::destroy() {
  _sharedObject = nullptr;
  name = std::nullopt;
  path = std::nullopt;
  data = nullptr;
  _onComplete = nullptr;
  _closeRequested = false;
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxSave, "flixel.util.FlxSave") {
  c.constructor<>();
  c.field("data", &FlxSave::data);
  c.field("name", &FlxSave::name);
  c.field("path", &FlxSave::path);
  c.field("_sharedObject", &FlxSave::_sharedObject);
  c.field("_onComplete", &FlxSave::_onComplete);
  c.field("_closeRequested", &FlxSave::_closeRequested);
  c.method("bind", &FlxSave::bind, {platform::rt::Value()});
  c.method("flush", static_cast<bool (FlxSave::*)(int32_t, Callable)>(&FlxSave::flush), {0, Callable()});
  c.method("close", static_cast<bool (FlxSave::*)(int32_t, Callable)>(&FlxSave::close), {0, Callable()});
  c.method("erase", &FlxSave::erase);
  c.method("onDone", &FlxSave::onDone);
  c.method("destroy", &FlxSave::destroy);
  c.method("checkBinding", &FlxSave::checkBinding);
}
