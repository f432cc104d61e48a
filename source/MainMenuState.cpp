/*
 * Runs the main menu: it builds the layered background and the item list, moves the highlight, and
 * leaves for the chosen screen. create sets up the cameras and sprites; after that update eases
 * the camera and reads the controls. Confirming starts a flicker on the chosen item, and its end
 * callback either switches the screen or calls restoreItems to make the menu usable again.
 * selectedSomethin blocks input while a choice is in progress, and curSelected ties the sprites,
 * through their ID, to the entries of optionShit.
 */
#include "MainMenuState.h"

#include <algorithm>
#include <ctime>

#include "AchievementObject.h"
#include "Achievements.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "Paths.h"
#include "StateLookup.h"
#include "TitleState.h"
#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"
#include "platform/runtime/WeakRef.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::effects::FlxFlicker;
using flixel::util::FlxColor;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Static, so the highlight is remembered when the menu is opened again.
int32_t MainMenuState::curSelected = 0;
std::string MainMenuState::veltrumEngineVersion = DiscordClient::ENGINE_VERSION;
std::string MainMenuState::donateURL = "https://drumvale.example.org/support";

// The order here is the order on screen. An empty screen class marks an item that opens no screen;
// "donate" is handled by update before confirm is reached.
const std::vector<MainMenuState::Item>& MainMenuState::items() {
  static const std::vector<Item> list = {
      {"freeplay", "FreeplayState", "The free-play menu is not built yet"},
      {"mods", "ModsMenuState", "The mods menu is not built yet"},
      {"credits", "CreditsState", "The credits screen is not built yet"},
      {"donate", "", ""},
      {"options", "options.OptionsState", "The options screen is not built yet"},
  };
  return list;
}

namespace {

// Holds a replacement clock for localTime. While it is empty, the system's local time is used.
MainMenuState::LocalClock& localClockSlot() {
  static MainMenuState::LocalClock clock;
  return clock;
}

constexpr const char* EDITORS_MENU = "editors.MasterEditorMenu";
constexpr const char* EDITORS_NOT_BUILT = "The editors menu is not built yet";
constexpr uint32_t MAGENTA = 0xFFFD719Bu;

void playSound(const char* name, double volume = 1) {
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound(name)), volume);
}

// The application's "version" meta value; "null" without one.
std::string applicationVersion() {
  platform::app::Application* app = platform::app::Lib::get_application();
  if (!app) return "null";
  auto found = app->meta.find("version");
  return found == app->meta.end() ? "null" : found->second;
}

}  // namespace

MainMenuState::MainMenuState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {
  selectedSomethin = false;
  // The ids are copied into a field that reflection exposes, so the shown list can differ from
  // items(). That is why onHighlightFlickered looks the choice up by id and not by index.
  for (const Item& item : items()) optionShit.emplace_back(item.id);
}

void MainMenuState::setLocalClock(LocalClock clock) { localClockSlot() = std::move(clock); }

MainMenuState::LocalTime MainMenuState::localTime() {
  if (localClockSlot()) return localClockSlot()();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the conversion fails, a default LocalTime is returned in place of a half-filled one.
  if (!localtime_r(&now, &local)) return {};
  return {local.tm_wday, local.tm_hour};
}

// More items make the background scroll less: 4 items give 0.25, 5 give 0.2, and from 7 on it
// stays at 0.1.
double MainMenuState::backgroundScroll(int32_t n) { return std::max(0.25 - 0.05 * (n - 4), 0.1); }

// Each item beyond four moves the whole column up by 80, with rows 140 apart. Five items start at
// 108 - 80 = 28, so the rows lie at 28, 168, 308, 448 and 588; four or fewer start at 108.
double MainMenuState::itemY(int32_t n, int32_t i) { return 108 - (std::max(n, 4) - 4) * 80 + 140 * i; }

// Up to five items stay fixed on the screen. A longer list follows the camera so that its ends can
// be reached: six items give 2 * 0.135 = 0.27.
double MainMenuState::itemScroll(int32_t n) { return n >= 6 ? (n - 4) * 0.135 : 0; }

Ref<FlxSprite> MainMenuState::backdrop(const std::string& image, double yScroll) {
  auto sprite = make<FlxSprite>();
  sprite->loadGraphic(Paths::image(image));
  sprite->scrollFactor->set(0, yScroll);
  sprite->setGraphicSize(platform::rt::toInt32(sprite->get_width() * 1.175 * scaleRatio));
  // The hitbox must take on the new size before screenCenter, which centres by width and height.
  sprite->updateHitbox();
  sprite->screenCenter();
  sprite->antialiasing = ClientPrefs::globalAntialiasing;
  return sprite;
}

Ref<flixel::text::FlxText> MainMenuState::versionLine(double y, const std::string& text) {
  auto line = make<flixel::text::FlxText>(12, y, 0, text, 12);
  line->scrollFactor->set(0, 0);
  line->setFormat(std::string("VCR OSD Mono"), 16, FlxColor(0xFFFFFFFFu), std::string("left"),
                  flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  add(line);
  return line;
}

void MainMenuState::create() {
  DiscordClient::changePresence("In the Menus", std::nullopt);
  debugKeys = ClientPrefs::copyKey(ClientPrefs::keysOf("debug_1"));

  camGame = make<flixel::FlxCamera>();
  camAchievement = make<flixel::FlxCamera>();
  // Clears the alpha byte, so this camera's background does not cover the menu drawn beneath it.
  camAchievement->bgColor &= 0x00FFFFFFu;
  // reset drops the cameras that were there, so it has to come before the pop-up camera is added.
  FlxG::cameras->reset(camGame);
  // Only camGame is a default draw target: the second camera is for pop-ups.
  FlxG::cameras->add(camAchievement, false);

  persistentUpdate = persistentDraw = true;

  const int32_t n = static_cast<int32_t>(optionShit.size());
  const double yScroll = backgroundScroll(n);
  // Sprites draw in the order they are added: this background, then the magenta copy, then
  // "menuThing", then the items.
  add(backdrop("menuBG", yScroll));

  camFollow = make<flixel::FlxObject>(0, 0, 1, 1);
  camFollowPos = make<flixel::FlxObject>(0, 0, 1, 1);
  add(camFollow);
  add(camFollowPos);

  magenta = backdrop("menuDesat", yScroll);
  // Stays hidden until confirm makes it flicker over the plain background.
  magenta->set_visible(false);
  magenta->set_color(FlxColor(MAGENTA));
  add(magenta);
  add(backdrop("menuThing", yScroll));

  menuItems = make<flixel::group::FlxTypedGroup<FlxSprite>>();
  add(menuItems);
  for (int32_t i = 0; i < n; ++i) {
    const std::string& id = optionShit[static_cast<size_t>(i)];
    auto item = make<FlxSprite>(0, itemY(n, i));
    item->scale->set(1, 1);
    item->set_frames(Paths::getSparrowAtlas("mainmenu/menu_" + id));
    item->animation->addByPrefix("idle", id + " basic", 24);
    item->animation->addByPrefix("selected", id + " white", 24);
    item->animation->play(std::string("idle"));
    // changeItem and confirm compare this ID with curSelected, so it must equal the item's index
    // in optionShit.
    item->ID = i;
    item->x = 100;
    menuItems->add(item);
    item->scrollFactor->set(0, itemScroll(n));
    item->antialiasing = ClientPrefs::globalAntialiasing;
    item->updateHitbox();
  }

  // The camera is locked to camFollowPos, not to camFollow. changeItem makes camFollow jump to the
  // target and update eases camFollowPos after it, which gives the smooth scroll.
  camGame->follow(camFollowPos.get(), flixel::FlxCameraFollowStyle::LOCKON, 1);

  const std::vector<int32_t> resolution = ClientPrefs::getResolution();
  // The version lines sit 44 and 24 pixels above the bottom edge. A resolution without a second
  // entry falls back to the engine's height.
  const double height = resolution.size() > 1 ? resolution[1] : FlxG::height;
  versionShit = versionLine(height - 44, "Veltrum Engine v" + veltrumEngineVersion);
  gameVersionShit = versionLine(height - 24, "Drumvale v" + applicationVersion());

  // Without a step this applies the remembered selection to the new sprites, so it must come after
  // the item loop. camFollowPos still stands at 0, 0, so the camera glides to the item.
  changeItem();
  checkLateWeekday();
  MusicBeatState::create();
}

void MainMenuState::checkLateWeekday() {
  Achievements::loadAchievements();
  const LocalTime now = localTime();
  // Weekday 5 is Friday, counted from Sunday as 0, so this passes on Fridays from 18:00 until
  // midnight.
  if (now.weekday != 5 || now.hour < 18) return;
  const Achievements::Row* row = Achievements::rowOf("vespertide_play");
  // The unlocked test keeps the pop-up from appearing again on later visits. The map is changed
  // before saveSettings so that the save comes after the unlock.
  if (!row || Achievements::isAchievementUnlocked(row->id)) return;
  Achievements::achievementsMap->set(row->id, Value(true));
  giveAchievement();
  ClientPrefs::saveSettings();
}

void MainMenuState::giveAchievement() {
  // The pop-up is given the second camera, so the menu's scrolling does not move it.
  add(make<AchievementObject>("vespertide_play", camAchievement));
  playSound("confirmMenu", 0.7);
  RT_VERBOSE("Giving achievement \"vespertide_play\"");
}

void MainMenuState::changeItem(int32_t step) {
  if (!menuItems) return;
  const int32_t count = menuItems->get_length();
  // With five items, 4 + 1 wraps to 0 and 0 - 1 wraps to 4. A larger step is not carried over but
  // lands on the first or last item. A step of 0 just refreshes the highlight, and also pulls a
  // remembered index that is too large back to 0.
  curSelected += step;
  if (curSelected >= count)
    curSelected = 0;
  else if (curSelected < 0)
    curSelected = count - 1;

  for (const Ref<FlxSprite>& item : menuItems->members) {
    if (!item) continue;
    item->animation->play(std::string("idle"));
    item->updateHitbox();
    if (item->ID != curSelected) continue;
    item->animation->play(std::string("selected"));
    // A list of more than four items aims the camera higher, by 8 pixels per item: five items give
    // 40.
    const double add = count > 4 ? 8.0 * count : 0;
    auto mid = item->getGraphicMidpoint();
    if (camFollow) camFollow->setPosition(mid->x, mid->y - add);
    // The midpoint is borrowed from the engine's point pool and goes back once its values have
    // been used.
    mid->put();
    // The highlighted frames can differ in size from the idle ones the hitbox was measured with,
    // so the offset is centred again.
    item->centerOffsets();
  }
}

void MainMenuState::update(double elapsed) {
  // Raises quiet music by 0.5 per second until it reaches 0.8, which takes about 1.6 seconds from
  // silence.
  if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_volume() < 0.8)
    FlxG::sound->music->set_volume(FlxG::sound->music->get_volume() + 0.5 * FlxG::elapsed);

  // At 60 frames per second the factor is 7.5 / 60 = 0.125, so an eighth of the remaining way is
  // covered per frame. The clamp keeps a frame longer than about 133 ms from overshooting the
  // target.
  const double lerp = std::clamp(elapsed * 7.5, 0.0, 1.0);
  if (camFollowPos && camFollow)
    camFollowPos->setPosition(camFollowPos->x + (camFollow->x - camFollowPos->x) * lerp,
                              camFollowPos->y + (camFollow->y - camFollowPos->y) * lerp);

  Ref<Controls> controls = get_controls();
  if (!selectedSomethin && controls) {
    if (controls->get_UI_UP_P()) {
      playSound("scrollMenu");
      changeItem(-1);
    }
    if (controls->get_UI_DOWN_P()) {
      playSound("scrollMenu");
      changeItem(1);
    }
    const bool accept = controls->get_ACCEPT();
    if (controls->get_BACK()) {
      // Back wins over an accept of the same frame: the screen is leaving.
      selectedSomethin = true;
      playSound("cancelMenu");
      MusicBeatState::switchState(make<TitleState>());
    } else if (accept) {
      if (selectedId() == "donate")
        openDonatePage();
      else
        confirm();
    } else if (FlxG::keys && FlxG::keys->anyJustPressed(debugKeys)) {
      // The result becomes the input lock, so when the switch does not happen the menu keeps
      // responding.
      selectedSomethin = StateLookup::switchTo(EDITORS_MENU, EDITORS_NOT_BUILT);
    }
  }
  MusicBeatState::update(elapsed);
}

std::string MainMenuState::selectedId() const {
  // The index is checked because optionShit can be changed from outside. The empty string returned
  // otherwise matches no item.
  return curSelected >= 0 && static_cast<size_t>(curSelected) < optionShit.size()
             ? optionShit[static_cast<size_t>(curSelected)]
             : std::string();
}

void MainMenuState::openDonatePage() {
  if (donateURL.empty()) {
    RT_TRACE("No donation page is set");
    return;
  }
  // selectedSomethin is left alone here: the menu stays open and usable behind the browser.
  CoolUtil::browserLoad(donateURL);
}

void MainMenuState::confirm() {
  // Locks the input until the flicker's callback has switched the screen or restored the menu.
  selectedSomethin = true;
  playSound("confirmMenu");
  if (ClientPrefs::flashing && magenta) FlxFlicker::flicker(magenta.get(), 1.1, 0.15, false);
  for (const Ref<FlxSprite>& item : menuItems->members) {
    if (!item) continue;
    if (item->ID == curSelected) {
      // The one-second flicker drives the switch: its callback runs at the end, well after the 0.4
      // second fades of the other items are over.
      FlxFlicker::flicker(item.get(), 1, 0.06, false, false,
                          Callable::bind(this, &MainMenuState::onHighlightFlickered));
      continue;
    }
    // The callback holds a weak reference, so a fade does not keep its sprite alive and does
    // nothing if the sprite is already gone.
    auto faded = platform::rt::WeakRef<FlxSprite>(item.get());
    auto options = Record::of({{"ease", Callable::function(&flixel::tweens::FlxEase::quadOut)},
                               {"onComplete", Callable::from([faded](Value) {
                                  if (Ref<FlxSprite> sprite = faded.lock()) sprite->kill();
                                })}});
    flixel::tweens::FlxTween::tween(Value(item), Record::of({{"alpha", 0.0}}), 0.4, options);
  }
}

void MainMenuState::onHighlightFlickered(Value flicker) {
  (void)flicker;
  const std::string id = selectedId();
  for (const Item& item : items()) {
    if (id != item.id || !*item.screenClass) continue;
    // A successful switch returns at once. A failed one, or an id with no screen, falls through to
    // restoreItems, since otherwise the menu would stay locked with its items faded out.
    if (StateLookup::switchTo(item.screenClass, item.notBuilt)) return;
    break;
  }
  restoreItems();
}

void MainMenuState::restoreItems() {
  if (magenta) {
    // Flickering toggles visibility, so it is stopped before the sprite is hidden.
    FlxFlicker::stopFlickering(magenta.get());
    magenta->set_visible(false);
  }
  for (const Ref<FlxSprite>& item : menuItems->members) {
    if (!item) continue;
    // A fade still running would overwrite the alpha set below, so it is cancelled first. revive
    // then undoes the kill made at the end of a finished fade.
    flixel::tweens::FlxTween::cancelTweensOf(Value(item));
    item->revive();
    item->set_alpha(1);
    item->set_visible(true);
  }
  changeItem();
  // Input opens again last, once the items and the highlight are back in place.
  selectedSomethin = false;
}

void MainMenuState::destroy() {
  MusicBeatState::destroy();
  // The references are dropped after the base class has torn down the screen. A later changeItem
  // then finds menuItems null and returns.
  menuItems = nullptr;
  camGame = camAchievement = nullptr;
  magenta = nullptr;
  camFollow = camFollowPos = nullptr;
  versionShit = gameVersionShit = nullptr;
}

RT_REFLECT(MainMenuState, "MainMenuState") {
  using T = MainMenuState;
  c.constructor<Ref<flixel::addons::transition::TransitionData>, Ref<flixel::addons::transition::TransitionData>>(
      {Value(), Value()});
  c.staticField("curSelected", &T::curSelected);
  c.staticField("veltrumEngineVersion", &T::veltrumEngineVersion);
  c.staticField("donateURL", &T::donateURL);
  c.field("menuItems", &T::menuItems);
  c.field("camGame", &T::camGame);
  c.field("camAchievement", &T::camAchievement);
  c.field("optionShit", &T::optionShit);
  c.field("magenta", &T::magenta);
  c.field("camFollow", &T::camFollow);
  c.field("camFollowPos", &T::camFollowPos);
  c.field("debugKeys", &T::debugKeys);
  c.field("selectedSomethin", &T::selectedSomethin);
  c.field("versionShit", &T::versionShit);
  c.field("gameVersionShit", &T::gameVersionShit);
  c.method("create", &T::create);
  c.method("update", &T::update);
  // The default step of 0 lets a script refresh the highlight by calling this without arguments.
  c.method("changeItem", &T::changeItem, {0});
  c.method("giveAchievement", &T::giveAchievement);
}
