#pragma once
// The scripts of one song: the running list in start order, the scripts
// that asked to close, the broadcast of an event or a global to all of
// them, and the start of a song's script folders. Song play owns it and
// hands it to the overlays it opens (pause, game over), so that they reach
// the song's scripts without reaching into song play.

#include <optional>
#include <string>
#include <vector>

#include "SongScript.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class SongScripts : public platform::rt::Object {
  RT_DECLARE_CLASS(SongScripts, platform::rt::Object)
 public:
  using Value = platform::rt::Value;
  template <class T>
  using R = platform::rt::Ref<T>;

  // Running scripts, in start order.
  std::vector<R<SongScript>> luaArray;
  // Scripts that asked to close; removed at the end of the next callOnLuas.
  std::vector<R<SongScript>> closeLuas;
  // Set while song play winds its scripts down: removeLua leaves the list alone.
  bool preventLuaRemove = false;

  // The event in every script, in start order; the last answer that is not
  // Function_Continue (a null answer counts as Function_Continue, so it
  // never undoes an earlier script's stop). Scripts that asked to close
  // meanwhile are removed and stopped after the walk.
  Value callOnLuas(const std::string& event, const R<platform::rt::Array>& args);
  void setOnLuas(const std::string& variable, const Value& value);
  // The script is taken out of luaArray (not while preventLuaRemove is set).
  void removeLua(const R<SongScript>& script);
  // The script at `path` through the installed loader, added to luaArray.
  R<SongScript> startScript(const std::string& path);
  // True when a script started from `path` is in the running list.
  bool isRunning(const std::string& path) const;

  // Starts each ".lua" file of the folders once by file name, the first
  // folder winning, in the order the folder lists them.
  void startScriptsIn(const std::vector<std::string>& folders);
  // The current mod's folder (when set), "mods/" and "assets/", each + `under`.
  static std::vector<std::string> scriptFolders(const std::string& under);
  // The mod file of `relative`, else the asset file, else none.
  static std::optional<std::string> contentScript(const std::string& relative);
  // True when a fold's answer is a stop.
  static bool isStop(const Value& answer);
};
