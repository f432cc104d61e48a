#pragma once
// The hub after the title: a column of animated items over a background
// that scrolls a little as the highlight moves. Up and down move the
// highlight (wrapping around), accept confirms an item with a flicker and
// then opens its screen, back returns to the title, and the first debug key
// opens the editors menu. "donate" opens a web page and stays.
//
// The screens behind the items are looked up by class name, so an item
// whose screen is not built yet traces a line and leaves the menu usable.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class MainMenuState : public MusicBeatState {
  RT_DECLARE_CLASS(MainMenuState, MusicBeatState)
 public:
  // One item of the menu: its id (atlas "mainmenu/menu_<id>"), the class of
  // its screen (empty: no screen) and the line traced while that class is
  // not built.
  struct Item {
    const char* id;
    const char* screenClass;
    const char* notBuilt;
  };
  // The items in display order.
  static const std::vector<Item>& items();

  // The local day of the week (0 = Sunday) and hour, for the late-weekday
  // achievement; the clock is replaceable so that it can be tested.
  struct LocalTime {
    int32_t weekday = 0;
    int32_t hour = 0;
  };
  using LocalClock = std::function<LocalTime()>;
  // An empty clock restores the system's local time.
  static void setLocalClock(LocalClock clock);
  static LocalTime localTime();

  // Highlighted item, kept across visits.
  static int32_t curSelected;
  static std::string veltrumEngineVersion;
  // The page "donate" opens; empty opens nothing (traced).
  static std::string donateURL;

  explicit MainMenuState(platform::rt::Ref<TransitionData> transIn = nullptr,
                         platform::rt::Ref<TransitionData> transOut = nullptr);

  void create() override;
  void update(double elapsed) override;
  void destroy() override;
  void changeItem(int32_t step = 0);
  // Shows the pop-up of "vespertide_play" on camAchievement.
  void giveAchievement();

  // The vertical scroll factor of the backgrounds, the y of item i and the
  // items' scroll factor, for n items.
  static double backgroundScroll(int32_t n);
  static double itemY(int32_t n, int32_t i);
  static double itemScroll(int32_t n);

  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxSprite>> menuItems;
  platform::rt::Ref<flixel::FlxCamera> camGame;
  platform::rt::Ref<flixel::FlxCamera> camAchievement;
  std::vector<std::string> optionShit;
  platform::rt::Ref<flixel::FlxSprite> magenta;
  platform::rt::Ref<flixel::FlxObject> camFollow;
  platform::rt::Ref<flixel::FlxObject> camFollowPos;
  std::vector<int32_t> debugKeys;
  bool selectedSomethin = false;
  platform::rt::Ref<flixel::text::FlxText> versionShit;
  platform::rt::Ref<flixel::text::FlxText> gameVersionShit;

 private:
  platform::rt::Ref<flixel::FlxSprite> backdrop(const std::string& image, double yScroll);
  platform::rt::Ref<flixel::text::FlxText> versionLine(double y, const std::string& text);
  // The id of the highlighted item; empty when curSelected is off the list.
  std::string selectedId() const;
  void openDonatePage();
  void confirm();
  void onHighlightFlickered(platform::rt::Value flicker);
  // Everything as it was before the confirm: a screen that is not built yet
  // must not leave the player on an empty menu.
  void restoreItems();
  // Grants "vespertide_play" on a weekday 5 from 18:00 on, once.
  void checkLateWeekday();
};
