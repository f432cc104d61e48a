#include "DialogueBoxVeltrum.h"

#include <optional>

#include "Paths.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using platform::rt::Value;

Value DialogueBoxVeltrum::parseDialogue(const std::string& path) {
  std::optional<std::string> text = Paths::readDisk(path);
  if (!text && platform::assets::Assets::exists(path, platform::assets::AssetType::TEXT))
    text = platform::assets::Assets::getText(path);
  if (!text || text->empty()) {
    RT_TRACE("No dialogue file at \"" + path + "\"");
    return Value();
  }
  try {
    return platform::rt::Json::parse(*text);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The dialogue file \"" + path + "\" is skipped: " + e.get_message());
    return Value();
  }
}

RT_REFLECT(DialogueBoxVeltrum, "DialogueBoxVeltrum") {
  c.staticMethod("parseDialogue", &DialogueBoxVeltrum::parseDialogue);
}
