#pragma once
// The scripts of one song: the running list in start order, the scripts
// that asked to close, the broadcast of an event or a global to all of
// them, and the start of a song's script folders. Song play owns it and
// hands it to the overlays it opens (pause, game over), so that they reach
// the song's scripts without reaching into song play.

#include <cstddef>
#include <functional>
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

  // What one song may start. A script started from another's start-up (its
  // onCreate adding one, which adds one...) nests at most `startDepth`
  // deep, since every level holds the one above it on the stack; the
  // running list holds at most `running` scripts (a failed one counts: it
  // stays in the list), however they were started; one pass over a song's
  // script folders starts at most `fromFolders` of their files. Past a
  // bound the start is refused, said once a song on screen and in the log.
  // Each script is a Lua state of its own (about a tenth of a megabyte) and
  // hears every event; real songs start a few dozen.
  struct Limits {
    int startDepth = 8;
    size_t running = 200;
    size_t fromFolders = 100;
  };
  static Limits& limits();
  // Where the song's notices go (song play puts them on screen too).
  std::function<void(const std::string&)> onNotice;

  // The event in every script, in start order; the last answer that is not
  // Function_Continue (a null answer counts as Function_Continue, so it
  // never undoes an earlier script's stop). Scripts that asked to close
  // meanwhile are removed and stopped after the walk.
  Value callOnLuas(const std::string& event, const R<platform::rt::Array>& args);
  void setOnLuas(const std::string& variable, const Value& value);
  // The script is taken out of luaArray (not while preventLuaRemove is set).
  void removeLua(const R<SongScript>& script);
  // The script at `path` through the installed loader, added to luaArray;
  // null when none was started (no loader, or a bound refused it).
  R<SongScript> startScript(const std::string& path);
  // The same through `loader` (a script starting one of its own kind).
  R<SongScript> startScript(const std::string& path, const SongScript::Loader& loader);
  // True, said once, when a bound refuses a start of `path` now: a caller
  // can ask before it looks for the file.
  bool refusesStart(const std::string& path);
  // True when a script started from `path` is in the running list, or is
  // being started (its own onCreate runs).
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

 private:
  enum Bound { Depth, Running, Folders, BOUND_COUNT };
  // Says `line` through onNotice the first time `bound` refuses.
  void refuse(Bound bound, const std::string& line);

  // The scripts whose start-up runs now, outermost first.
  std::vector<std::string> _starting;
  bool _said[BOUND_COUNT] = {};
};
