/*
 * Shows the achievement table as a scrolling list and turns key presses into a moving selection.
 * On creation it filters the table into a list of row indices, then builds one text line and one
 * icon per index, so the same position in the lines, icons and index list means the same
 * achievement. Changing the selection gives each line a slot relative to the selected one, and the
 * lines then glide there in their own update. The selection is static and outlives the state, so
 * it is checked against the new list on each visit.
 */
#include "AchievementsMenuState.h"

#include "Achievements.h"
#include "ClientPrefs.h"
#include "DiscordClient.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

int32_t AchievementsMenuState::curSelected = 0;

AchievementsMenuState::AchievementsMenuState() = default;

void AchievementsMenuState::create() {
  DiscordClient::changePresence("Achievements Menu", std::nullopt);

  auto bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuBGBlue"));
  bg->setGraphicSize(platform::rt::toInt32(bg->get_width() * 1.1 * scaleRatio));
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);

  grpOptions = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpOptions);

  const auto& table = Achievements::achievementsStuff;
  for (size_t i = 0; i < table.size(); ++i) {
    const Achievements::Row& row = table[i];
    if (!row.hidden || (Achievements::achievementsMap && Achievements::achievementsMap->has(row.id))) {
      // Both lists receive the same table index; the code here reads achievementIndex, and options
      // is also open to scripts.
      options.push_back(static_cast<int32_t>(i));
      achievementIndex.push_back(static_cast<int32_t>(i));
    }
  }

  for (size_t i = 0; i < achievementIndex.size(); ++i) {
    // Here i is a place in the shown list, not a table row: if row 0 is left out, place 0 leads to
    // row 1.
    const Achievements::Row& row = table[static_cast<size_t>(achievementIndex[i])];
    const std::string label = Achievements::isAchievementUnlocked(row.id) ? row.name : "?";
    auto line = make<Alphabet>(0, 210 + 100.0 * static_cast<double>(i), label, false, false);
    line->isMenuItem = true;
    // Shifted before the icon is made, because the icon's start is taken from the line: x becomes
    // 280 and the icon starts at 175.
    line->set_x(line->x + 280);
    line->xAdd = 200;
    line->targetY = static_cast<double>(i);
    grpOptions->add(line);

    auto icon = make<AttachedAchievement>(line->x - 105, line->y, row.id);
    icon->sprTracker = line;
    achievementArray.push_back(icon);
    add(icon);
  }

  descText = make<flixel::text::FlxText>(150, 600, 980, std::string(), 32);
  descText->setFormat(Paths::font("vcr.ttf"), 32, FlxColor(0xFFFFFFFFu), std::string("center"),
                      flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  descText->scrollFactor->set(0, 0);
  descText->set_borderSize(2.4);
  add(descText);

  // With no change this sets the first slots, alphas and description. It also returns a kept
  // selection to 0 when the list is now too short, as with 12 kept and 10 rows shown.
  changeSelection();
  MusicBeatState::create();
}

void AchievementsMenuState::changeSelection(int32_t change) {
  const int32_t count = static_cast<int32_t>(achievementIndex.size());
  curSelected += change;
  // Stepping past either end goes to the other: of 5 rows, 0 minus 1 gives 4, and 4 plus 1 gives
  // 0. Larger steps also land on an end row instead of wrapping by the remainder.
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  // For an empty list the wrap above can leave -1, so the selection is set to 0 and nothing is
  // indexed.
  if (count == 0) {
    curSelected = 0;
    if (descText) descText->set_text(std::string());
    return;
  }

  int32_t i = 0;
  for (const Ref<Alphabet>& line : grpOptions->members) {
    if (!line) continue;
    // Slots count from the selection: with row 2 selected the lines get -2, -1, 0, 1, and slot 0
    // is the bright one.
    line->targetY = i++ - curSelected;
    line->set_alpha(line->targetY == 0 ? 1 : 0.6);
  }
  for (size_t k = 0; k < achievementArray.size(); ++k)
    achievementArray[k]->set_alpha(static_cast<int32_t>(k) == curSelected ? 1 : 0.6);
  const size_t row = static_cast<size_t>(achievementIndex[static_cast<size_t>(curSelected)]);
  // The index was taken when the list was built, and a reload since then may have shortened the
  // table, hence the bounds test.
  if (descText && row < Achievements::achievementsStuff.size())
    descText->set_text(Achievements::achievementsStuff[row].description);
}

void AchievementsMenuState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  Ref<Controls> controls = get_controls();
  // Without controls the lines still animate, since the base update has already run; only input is
  // skipped.
  if (!controls) return;
  if (controls->get_UI_UP_P()) changeSelection(-1);
  if (controls->get_UI_DOWN_P()) changeSelection(1);
  if (controls->get_BACK()) {
    if (FlxG::sound) FlxG::sound->play(Value(Paths::sound("cancelMenu")), 1);
    MusicBeatState::switchState(make<MainMenuState>());
  }
}

void AchievementsMenuState::destroy() {
  // The state's own references are let go before the base class tears down the members.
  grpOptions = nullptr;
  achievementArray.clear();
  descText = nullptr;
  MusicBeatState::destroy();
}

RT_REFLECT(AchievementsMenuState, "AchievementsMenuState") {
  using T = AchievementsMenuState;
  c.constructor<>();
  c.staticField("curSelected", &T::curSelected);
  c.field("options", &T::options);
  c.field("grpOptions", &T::grpOptions);
  c.field("achievementIndex", &T::achievementIndex);
  c.field("descText", &T::descText);
  c.method("changeSelection", &T::changeSelection, {0});
}
