#pragma once
// A named, persistent set of fields over the platform's shared-object store.
// Once bound, `data` is the store's own record: field writes go straight into
// it and `flush` writes it back. The store's failures never pass as success:
// a failed bind or write is traced and reported by the result, and the
// player is told on screen (once per kind of failure and save folder or
// file), since a game that plays on without saving loses what is played.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/util/FlxSaveStatus.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Record.h"

namespace platform::storage {
class SharedObject;
}

namespace flixel::util {

class FlxSave : public IFlxDestroyable {
  RT_DECLARE_CLASS(FlxSave, IFlxDestroyable)
 public:
  FlxSave();
  ~FlxSave() override;

  // Drops any previous binding (without writing it) and opens the record for
  // (name, path). False, with the slot unbound, when the store refuses.
  bool bind(const std::string& name, std::optional<std::string> path = std::nullopt);

  // Writes `data`; `onComplete` gets whether the store wrote it, before this
  // returns. False on an unbound slot, without calling `onComplete`.
  bool flush(int32_t minFileSize = 0, platform::rt::Callable onComplete = nullptr);
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, platform::rt::Callable>>>
  bool flush(int32_t minFileSize, F&& onComplete) {
    return flush(minFileSize, platform::rt::Callable::from(std::forward<F>(onComplete)));
  }

  // Flushes, then unbinds once the write is done. A write that fails keeps the
  // binding and `data`, so nothing unsaved is dropped.
  bool close(int32_t minFileSize = 0, platform::rt::Callable onComplete = nullptr);
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, platform::rt::Callable>>>
  bool close(int32_t minFileSize, F&& onComplete) {
    return close(minFileSize, platform::rt::Callable::from(std::forward<F>(onComplete)));
  }

  // Deletes the stored record and leaves the slot bound to a fresh, empty one.
  bool erase();

  bool onDone(FlxSaveStatus result);

  // Told the notice text of a save the store refused (the kit shows it on
  // screen); unset, failures are only traced.
  using NoticeHandler = std::function<void(const std::string& text)>;
  static void set_noticeHandler(NoticeHandler handler);
  // The notice of a failure: "open" (the save folder `where` cannot be
  // opened) or "write" (the save file `where` cannot be written).
  static std::string noticeText(const std::string& kind, const std::string& where);
  // Forgets which failures were shown, so the next one shows again.
  static void resetNotices();

  // Unbinds; the stored record is not touched.
  void destroy() override;
  bool checkBinding() const { return _sharedObject != nullptr; }

  // -- What a script may put in the save ---------------------------------------------
  // Scripts write the save's data by name (FlxG.save.data...). What they
  // write is bounded far inside what the store writes and reads back, so no
  // script can make the player's save one the game refuses to write: the
  // whole save as written stays within SCRIPT_BYTES and SCRIPT_DEPTH levels
  // of the file while scripts add to it, and every text in it is UTF-8.
  static constexpr size_t SCRIPT_BYTES = size_t{16} << 20;
  static constexpr int32_t SCRIPT_DEPTH = 128;
  // Throws rt::Error saying why when writing `value` as `name` of `owner`
  // (a record inside a bound slot's data, or a slot's or its store's
  // `data` itself) would take that save past those bounds or put text in
  // it that is not UTF-8. Any other write passes untouched.
  static void checkScriptWrite(const platform::rt::Value& owner, std::string_view name,
                               const platform::rt::Value& value);

  // Written by name, `data` replaces the store's record too (else the
  // store would go on writing the old one); null is refused.
  const platform::rt::Ref<platform::rt::Record>& get_data() const { return data; }
  platform::rt::Ref<platform::rt::Record> set_data(platform::rt::Ref<platform::rt::Record> value);

  platform::rt::Ref<platform::rt::Record> data;
  std::optional<std::string> name;
  std::optional<std::string> path;
  platform::rt::Ref<platform::storage::SharedObject> _sharedObject;
  platform::rt::Callable _onComplete;
  bool _closeRequested = false;

 private:
  // The bytes the store's record takes as written, once measured for a
  // script's write: kept up to date by the scripts' writes, measured anew
  // after every flush, bind or erase (the game's own writes come with one).
  std::optional<size_t> _scriptMeasure;
};

}  // namespace flixel::util
