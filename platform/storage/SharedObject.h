#pragma once
// Local save records: one record per (name, local path), kept across runs
// in one JSON file each under the storage root
//   ${XDG_DATA_HOME:-$HOME/.local/share}/drumvale/<local path>/<name>.sol.json
// (no local path: directly in the root; an XDG_DATA_HOME that is not an
// absolute path is ignored).
//
// - getLocal returns the same object for the same name and path as long as
//   it is open, and `data` is the very record it writes: fields written into
//   it are what the next flush stores.
// - A save holds data only. The file keeps every kind apart: bool, int,
//   float (always written with a fraction or exponent, so 1.0 stays a
//   float), string, lists, string-keyed maps (written as {"$map": {...}})
//   apart from anonymous objects (plain JSON objects; {"$object": {...}}
//   when a key starts with "$"), int-keyed maps ({"$intMap": ...}) and the
//   floats JSON has no number for ({"$float": "NaN"}). A reflected object
//   is written as a plain object of its fields and reads back as one: no
//   file can create objects of the program's classes. The project's JSON
//   writer (Json::write, keepKinds) writes this form, nesting included.
// - flush writes a temporary file, syncs it and renames it over the old
//   one, so a crash leaves either the old save or the new one, never a mix.
//   A failed write throws the kit's Error; it never reports success.
// - Nothing is written that the next opening would refuse: data whose file
//   would be larger than the reading bound (MAX_FILE_BYTES), nest deeper
//   than the JSON reader goes, refer to itself or hold text that is not
//   UTF-8 is refused with the kit's Error, and the file on disk stays as it
//   was. The player's save is never set aside for something the game wrote.
// - Opening a record removes the temporary files of killed writes of it.
// - A damaged file (malformed, nested too deep, mistagged, too large) is reported with a trace line and moved aside to
//   "<file>.corrupt" (".corrupt.1", ... when that exists); the record starts
//   empty. Nothing ever overwrites it. A file that cannot be read at all
//   (permissions) throws instead of starting empty, so a later flush cannot
//   replace a save that may be fine.
// - Names and paths that could leave the storage root are refused with the
//   kit's Error: "..", "\\", NUL and control characters in either, "/" in a
//   name, an empty name, "." as a path part. Empty path parts are dropped,
//   so "/" and "" both mean the root.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/storage/SharedObjectFlushStatus.h"

namespace platform::storage {

class SharedObject : public platform::rt::Object {
  RT_DECLARE_CLASS(SharedObject, platform::rt::Object)
 public:
  // No local path (or an empty one) means the storage root. `secure` is
  // accepted for the usual signature and has no effect.
  static platform::rt::Ref<SharedObject> getLocal(const std::string& name,
                                                  const std::optional<std::string>& localPath = std::nullopt,
                                                  bool secure = false);

  // The record's contents: what flush writes. It is the same object for
  // every holder of this record, and stays the same object through clear().
  platform::rt::Ref<platform::rt::Record> data;
  const platform::rt::Ref<platform::rt::Record>& get_data() const { return data; }

  // `minDiskSpace` has no effect. Waits for a write of this record still
  // running in the background, so the newer data is the one that stays.
  SharedObjectFlushStatus flush(int32_t minDiskSpace = 0);
  // Encodes `data` now and writes it on the store's writing thread, so the
  // caller does not wait for the disk (PENDING). A later write of the same
  // record replaces one that has not started. A failed encoding throws as
  // flush does; a failed write is told by takeBackgroundError.
  SharedObjectFlushStatus flushInBackground();
  // Waits until no write of this record is queued or running.
  void waitForBackground() const;
  // Why the last background write of this record failed ("" when none did,
  // or it was told already).
  std::string takeBackgroundError();
  // Empties `data` (the same object stays) and deletes the file.
  void clear();
  // Forgets this record: the next getLocal reads the file again. Unflushed
  // changes are not written.
  void close();
  // The size in bytes of the data as it would be written now.
  int32_t get_size() const;

  const std::string& get_name() const { return _name; }
  const std::string& get_localPath() const { return _localPath; }
  const std::string& get_filePath() const { return _filePath; }

  // The folder all records live in.
  static std::string storageRoot();
  // The largest file a record is read from, and so the largest written.
  static constexpr size_t MAX_FILE_BYTES = platform::rt::FileSystem::TEXT_LIMIT;
  // The file format, both ways. encode throws the kit's Error for data that
  // refers to itself, nests deeper than Json::MAX_DEPTH, would pass
  // MAX_FILE_BYTES or holds text that is not UTF-8: whatever it returns
  // reads back. decode throws rt::Error for malformed, too deeply nested or
  // mistagged text.
  static std::string encode(const platform::rt::Ref<platform::rt::Record>& data);
  static platform::rt::Ref<platform::rt::Record> decode(std::string_view text);
  // Any value in the file's form, written as if it stood at the file's top
  // (for measuring what a value would add); throws as encode does for
  // data that refers to itself or nests too deep, nothing more.
  static std::string encodeValue(const platform::rt::Value& value);
  // Whether text in the file's form reads back as UTF-8.
  static bool isUtf8(std::string_view text);

  SharedObject(std::string name, std::string localPath, std::string filePath);

 private:
  void load();
  // Moves a damaged file to "<file>.corrupt" (numbered when taken).
  void setAside(const std::string& reason);

  std::string _name;
  std::string _localPath;
  std::string _filePath;
};

}  // namespace platform::storage
