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

Ref<StageProps> StageProps::of(const std::string& name, PlayState& play) {
  using Maker = Ref<StageProps> (*)(PlayState&);
  static const std::map<std::string, Maker> builtIn = {
      {"stage", [](PlayState& p) -> Ref<StageProps> { return make<DefaultStage>(p); }},
      {"spooky", [](PlayState& p) -> Ref<StageProps> { return make<SpookyStage>(p); }},
      {"philly", [](PlayState& p) -> Ref<StageProps> { return make<PhillyStage>(p); }},
      {"limo", [](PlayState& p) -> Ref<StageProps> { return make<LimoStage>(p); }},
      {"mall", [](PlayState& p) -> Ref<StageProps> { return make<MallStage>(p); }},
      {"mallEvil", [](PlayState& p) -> Ref<StageProps> { return make<MallEvilStage>(p); }},
      {"school", [](PlayState& p) -> Ref<StageProps> { return make<SchoolStage>(p); }},
      {"schoolEvil", [](PlayState& p) -> Ref<StageProps> { return make<SchoolEvilStage>(p); }},
  };
  auto found = builtIn.find(name);
  return found != builtIn.end() ? found->second(play) : make<StageProps>(play);
}

Ref<BGSprite> StageProps::prop(const std::optional<std::string>& image, double x, double y, double scrollX,
                               double scrollY, const std::optional<std::vector<std::string>>& animations, bool loop) {
  return make<BGSprite>(image, x, y, scrollX, scrollY, animations, loop);
}

void StageProps::sizeBy(flixel::FlxSprite& sprite, double factor) {
  sprite.setGraphicSize(platform::rt::toInt32(sprite.get_width() * factor));
  sprite.updateHitbox();
}

void StageProps::playSound(const std::string& key, double volume) {
  if (!flixel::FlxG::sound) return;
  if (auto sound = Paths::sound(key)) flixel::FlxG::sound->play(platform::rt::Value(sound), volume);
}

int32_t StageProps::indexOf(const flixel::FlxBasic* member) const {
  const auto& members = _play->members;
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].get() == member) return static_cast<int32_t>(i);
  return -1;
}
