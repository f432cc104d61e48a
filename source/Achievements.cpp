#include "Achievements.h"

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"

using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

Ref<Record> Achievements::achievementsMap;
int32_t Achievements::henchmenDeath = 0;
bool Achievements::loaded = false;

void Achievements::reset() {
  achievementsMap = Record::newMap();
  henchmenDeath = 0;
  loaded = false;
}

void Achievements::loadAchievements() {
  Ref<Record> data = flixel::FlxG::save ? flixel::FlxG::save->data : nullptr;
  if (data) {
    // Copied entry by entry: the slot's record stays the slot's.
    if (Ref<Record> stored = data->get("achievementsMap").asRecord()) {
      achievementsMap = Record::newMap();
      for (auto& [name, unlocked] : stored->fields()) achievementsMap->set(name, Value(unlocked.truthy()));
    }
    if (auto unlockedList = data->get("achievementsUnlocked").asIArray()) {
      for (int32_t i = 0; i < unlockedList->get_length(); ++i) {
        Value name = unlockedList->read(i);
        if (name.isString()) achievementsMap->set(name.asString(), Value(true));
      }
    }
    Value counter = data->get("henchmenDeath");
    if (henchmenDeath == 0 && counter.isNumber()) henchmenDeath = counter.asInt();
  }
  loaded = true;
}

RT_STATIC_INIT(Achievements_defaults, 0) { Achievements::reset(); }

RT_REFLECT(Achievements, "Achievements") {
  c.staticField("achievementsMap", &Achievements::achievementsMap);
  c.staticField("henchmenDeath", &Achievements::henchmenDeath);
  c.staticMethod("loadAchievements", &Achievements::loadAchievements);
  c.staticProperty("loaded", &Achievements::get_loaded);
}
