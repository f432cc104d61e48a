#pragma once
// Stage files ("stages/<stage>.json", the mod folders first) and the asset
// folder chosen for the next song. A stage file stays the parsed tree; song
// play and the note-offset screen read it through stageFileOrDefault, which
// fills what the file lacks from the built-in default.

#include <optional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class StageData : public platform::rt::Object {
  RT_DECLARE_CLASS(StageData, platform::rt::Object)
 public:
  StageData() = delete;

  // The asset folder of the next song; the loading step consumes and clears it.
  static std::optional<std::string> forceNextDirectory;

  // The stage's parsed file, or null when it has none (a name that leaves the
  // content folders has none). Malformed JSON throws the reader's error.
  static platform::rt::Value getStageFile(const std::string& stage);
  // Sets forceNextDirectory from the chart's "stage" (present, even empty),
  // else from the song-to-stage table, else "stage".
  static void loadDirectory(const platform::rt::Value& song);
  // The stage of a chart without one, by its song name.
  static std::string vanillaSongStage(const std::string& songName);

  // The stage song play builds when a stage has no file.
  static platform::rt::Ref<platform::rt::Record> defaultStageFile();
  // The stage's file with every key it lacks (or holds with the wrong kind)
  // taken from the default; the default itself when there is no file.
  static platform::rt::Ref<platform::rt::Record> stageFileOrDefault(const std::string& stage);
};
