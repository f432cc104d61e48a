/*
 * Turns a stage name into the object that runs the stage, or into the list of pictures to load
 * ahead for it. Both lookups go through one table, so a built-in stage is registered in a single
 * place; an unknown name gives the plain base and an empty list. The remaining functions are the
 * tools the stages build, size, sound and order their props with.
 */
#include "stages/StageProps.h"

#include <map>

#include "BGSprite.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/runtime/Numbers.h"
#include "stages/DefaultStage.h"
#include "stages/LimoStage.h"
#include "stages/MallEvilStage.h"
#include "stages/MallStage.h"
#include "stages/PhillyStage.h"
#include "stages/SchoolEvilStage.h"
#include "stages/SchoolStage.h"
#include "stages/SpookyStage.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

// A built-in stage: how it is made, and the pictures its set-up loads.
struct StagePropsEntry {
  Ref<StageProps> (*make)(PlayState&);
  // Takes no song play, so the list can be had before one exists.
  std::vector<std::string> (*pictures)(bool lowQuality);
};

// A stage fits the table if it can be made from a PlayState& and has a static pictures(bool). The
// lambda captures nothing, which lets it convert to the plain function pointer.
template <class Stage>
StagePropsEntry stagePropsEntry() {
  return {[](PlayState& p) -> Ref<StageProps> { return make<Stage>(p); }, &Stage::pictures};
}

const StagePropsEntry* stagePropsEntryNamed(const std::string& name) {
  // Built on the first call and kept until the program ends, so the pointers handed out stay
  // valid. Names match exactly, including case.
  static const std::map<std::string, StagePropsEntry> stages = {
      {"stage", stagePropsEntry<DefaultStage>()},    {"spooky", stagePropsEntry<SpookyStage>()},
      {"philly", stagePropsEntry<PhillyStage>()},    {"limo", stagePropsEntry<LimoStage>()},
      {"mall", stagePropsEntry<MallStage>()},        {"mallEvil", stagePropsEntry<MallEvilStage>()},
      {"school", stagePropsEntry<SchoolStage>()},    {"schoolEvil", stagePropsEntry<SchoolEvilStage>()},
  };
  auto found = stages.find(name);
  return found != stages.end() ? &found->second : nullptr;
}

}  // namespace

Ref<StageProps> StageProps::of(const std::string& name, PlayState& play) {
  const StagePropsEntry* stage = stagePropsEntryNamed(name);
  return stage ? stage->make(play) : make<StageProps>(play);
}

std::vector<std::string> StageProps::picturesOf(const std::string& name, bool lowQuality) {
  const StagePropsEntry* stage = stagePropsEntryNamed(name);
  return stage ? stage->pictures(lowQuality) : std::vector<std::string>{};
}

Ref<BGSprite> StageProps::prop(const std::optional<std::string>& image, double x, double y, double scrollX,
                               double scrollY, const std::optional<std::vector<std::string>>& animations, bool loop) {
  return make<BGSprite>(image, x, y, scrollX, scrollY, animations, loop);
}

void StageProps::sizeBy(flixel::FlxSprite& sprite, double factor) {
  // Works from the present width, so calls compound: 100 with factor 2 becomes 200, and a second
  // call makes it 400.
  sprite.setGraphicSize(platform::rt::toInt32(sprite.get_width() * factor));
  sprite.updateHitbox();
}

void StageProps::playSound(const std::string& key, double volume) {
  // Without a sound system, or without a sound for the key, nothing is played and no error is
  // raised.
  if (!flixel::FlxG::sound) return;
  if (auto sound = Paths::sound(key)) flixel::FlxG::sound->play(platform::rt::Value(sound), volume);
}

int32_t StageProps::indexOf(const flixel::FlxBasic* member) const {
  const auto& members = _play->members;
  // Compares addresses, not contents. The index holds only until the draw order next changes.
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].get() == member) return static_cast<int32_t>(i);
  return -1;
}
