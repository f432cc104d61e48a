// The main menu on the generated content: the item table and its layout
// formulas, the highlight with wrap-around and the kept selection, the
// version lines, "donate" through the browser opener, the debug key, the
// confirm flicker (with flashing lights off too), an item whose screen is
// not built yet, and back to the title.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "DiscordClient.h"
#include "FlashingState.h"
#include "GameTestSupport.h"
#include "MainMenuState.h"
#include "ModsMenuState.h"
#include "StateLookup.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "TitleState.h"
#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// The list lives in a function-local static because the opener set in SetUp captures nothing and
// still has to reach it. It outlives each test, so SetUp empties it before the new opener goes in.
std::vector<std::string>& openedURLs() {
  static std::vector<std::string> urls;
  return urls;
}

// Much of what these tests touch is static: the selection, the donation address, the clock, the
// URL opener and the title's flags. SetUp gives every test the same starting values and TearDown
// puts them back, so a test may change them freely. A new test that alters another static has to
// restore it here as well.
class MainMenuStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::currentModDirectory = "";
    MainMenuState::curSelected = 0;
    FlashingState::leftState = true;  // the title after back asks nothing
    PlayerSettings::init();
    // A Wednesday noon: the late-weekday achievement adds no pop-up here.
    MainMenuState::setLocalClock([] { return MainMenuState::LocalTime{3, 12}; });
    openedURLs().clear();
    oldOpener = platform::app::Lib::setURLOpener([](const std::string& url) {
      openedURLs().push_back(url);
      return true;
    });
  }
  void TearDown() override {
    platform::app::Lib::setURLOpener(oldOpener);
    MainMenuState::setLocalClock(nullptr);
    MainMenuState::curSelected = 0;
    // The donation test empties this static address; without the restore, a later test would find
    // no address to open.
    MainMenuState::donateURL = savedURL;
    FlashingState::leftState = false;
    // Going back from the menu creates a real TitleState, so its static flags are lowered again
    // for whichever test runs next.
    TitleState::initialized = TitleState::closedState = false;
    Paths::currentTrackedAssets.clear();
  }
  // As the title opens it, without the fade-in over it.
  Ref<MainMenuState> showMenu() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<MainMenuState>());
  }
  // All keys go down before one frame runs, so the menu sees them pressed together, which the
  // tests of two keys at once rely on. The release gets a frame of its own, so a second press of
  // the same key counts as a new one. Each call therefore advances the game by two frames.
  void press(std::initializer_list<int32_t> keys) {
    for (int32_t k : keys) game.key(true, k);
    game.frame();
    for (int32_t k : keys) game.key(false, k);
    game.frame();
  }
  // The index is the item's place in the table, 0 for "freeplay" up to 4 for "options". Nothing
  // checks the range here, so callers stay within the five items.
  static Ref<flixel::FlxSprite> item(MainMenuState& menu, int32_t i) {
    return menu.menuItems->members[static_cast<size_t>(i)];
  }
  static std::string animOf(flixel::FlxSprite& s) { return s.animation->get_curAnim()->name; }
  // A slot in the sound list can be null, and the short-circuit skips it. The boolean then adds 0
  // or 1, so the result is the number of sounds that exist, whichever they are.
  static int32_t soundsPlaying() {
    int32_t n = 0;
    for (auto& s : FlxG::sound->list->members) n += s && s->get_exists();
    return n;
  }

  gametest::ContentFolder content;
  gametest::SettingsSlots slots;
  screentest::ScreenTestGame game;
  gametest::TraceCapture traces;
  platform::app::Lib::URLOpener oldOpener;
  // Read when the fixture is constructed, which is before the test body can change the address.
  std::string savedURL = MainMenuState::donateURL;
};

}  // namespace

TEST_F(MainMenuStateTest, FiveItemsFromOneTableInTheirPlacesOverScrollingBackgrounds) {
  // The last presence is static, so one left by an earlier test could satisfy the checks at the
  // end; after this call it has to come from the menu opened next.
  DiscordClient::forgetLastPresence();
  auto menu = showMenu();
  ASSERT_EQ(menu->optionShit, (std::vector<std::string>{"freeplay", "mods", "credits", "donate", "options"}));
  ASSERT_EQ(menu->menuItems->get_length(), 5);
  // Neighbouring items are 140 px apart. The first starts at 108 for four items and moves up 80
  // for each further one, so five items start at 108 - 80 = 28 and the second sits at 168.
  const double ys[] = {28, 168, 308, 448, 588};
  for (int32_t i = 0; i < 5; ++i) {
    auto s = item(*menu, i);
    SCOPED_TRACE(menu->optionShit[static_cast<size_t>(i)]);
    EXPECT_EQ(s->ID, i);
    EXPECT_DOUBLE_EQ(s->x, 100);
    EXPECT_DOUBLE_EQ(s->y, ys[i]);
    EXPECT_DOUBLE_EQ(s->scrollFactor->x, 0);
    EXPECT_DOUBLE_EQ(s->scrollFactor->y, 0);
    EXPECT_TRUE(s->animation->getByName("idle"));
    EXPECT_TRUE(s->animation->getByName("selected"));
    EXPECT_GT(s->frames->get_numFrames(), 1) << "the atlas, not the placeholder";
  }
  EXPECT_EQ(animOf(*item(*menu, 0)), "selected");
  EXPECT_EQ(animOf(*item(*menu, 1)), "idle");

  // Background, camFollow, camFollowPos, magenta, the layer above it, items, two lines.
  ASSERT_EQ(menu->get_length(), 8);
  // Members 1 and 2 are the two camera points, so only these three image layers are checked for
  // scroll and size. The expected width is cut to a whole number: a frame 1286 px wide would give
  // 1511.05 and so 1511. That cut is also why the centre may be off by up to a pixel from 640,
  // half the game's width.
  for (size_t layer : {0u, 3u, 4u}) {
    auto bg = menu->members[layer].cast<flixel::FlxSprite>();
    ASSERT_TRUE(bg) << layer;
    EXPECT_DOUBLE_EQ(bg->scrollFactor->x, 0);
    EXPECT_DOUBLE_EQ(bg->scrollFactor->y, 0.2);
    EXPECT_DOUBLE_EQ(bg->get_width(), std::trunc(bg->frameWidth * 1.175)) << "scaled from the image's width";
    EXPECT_NEAR(bg->x + bg->get_width() / 2, 640, 1) << "centred";
  }
  EXPECT_EQ(menu->members[3].get(), menu->magenta.get());
  EXPECT_FALSE(menu->magenta->get_visible());
  // The mask drops the alpha byte, so only red, green and blue are compared.
  EXPECT_EQ(menu->magenta->get_color() & 0xFFFFFFu, 0xFD719Bu);

  auto mid = item(*menu, 0)->getGraphicMidpoint();
  EXPECT_DOUBLE_EQ(menu->camFollow->x, mid->x);
  EXPECT_DOUBLE_EQ(menu->camFollow->y, mid->y - 40) << "40 px above the highlighted item's midpoint";
  // The top byte of the colour is its alpha.
  EXPECT_EQ(menu->camAchievement->bgColor >> 24, 0u) << "the pop-up camera is see-through";
  ASSERT_EQ(FlxG::cameras->list->get_length(), 2);
  EXPECT_EQ(FlxG::camera.get(), menu->camGame.get());
  // Sprites without cameras of their own draw on the default cameras. With only the game camera in
  // that list, nothing lands on the achievement camera unless it is put there explicitly.
  ASSERT_EQ(flixel::FlxCamera::get_defaultCameras()->get_length(), 1);
  EXPECT_EQ(flixel::FlxCamera::get_defaultCameras()->items[0].get(), menu->camGame.get());

  ASSERT_TRUE(DiscordClient::get_lastPresence());
  EXPECT_EQ(DiscordClient::get_lastPresence()->details, "In the Menus");
  EXPECT_FALSE(DiscordClient::get_lastPresence()->state);
}

TEST_F(MainMenuStateTest, TheLayoutFormulasFollowTheNumberOfItems) {
  struct Case {
    int32_t n;
    double firstY, background, items;
  } cases[] = {{4, 108, 0.25, 0}, {5, 28, 0.2, 0}, {6, -52, 0.15, 0.27}, {8, -212, 0.1, 0.54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_DOUBLE_EQ(MainMenuState::itemY(c.n, 0), c.firstY);
    EXPECT_DOUBLE_EQ(MainMenuState::itemY(c.n, 1), c.firstY + 140);
    // The scroll factors are decimal fractions without an exact binary form, hence a tolerance;
    // the y positions are whole numbers.
    EXPECT_NEAR(MainMenuState::backgroundScroll(c.n), c.background, 1e-12);
    EXPECT_NEAR(MainMenuState::itemScroll(c.n), c.items, 1e-12);
  }
}

TEST_F(MainMenuStateTest, VersionLinesSitAboveTheBottomOfTheConfiguredResolution) {
  for (const char* res : {"1280 x 720", "1280 x 960"}) {
    // The resolution is set before the menu is built because the lines are placed from it. At 720
    // they sit at 676 and 696, at 960 at 916 and 936, so a position fixed for 720 would fail the
    // second round.
    ClientPrefs::screenRes = res;
    auto menu = showMenu();
    const double h = ClientPrefs::getResolution()[1];
    SCOPED_TRACE(res);
    EXPECT_DOUBLE_EQ(menu->versionShit->y, h - 44);
    EXPECT_DOUBLE_EQ(menu->gameVersionShit->y, h - 24);
    EXPECT_DOUBLE_EQ(menu->versionShit->x, 12);
    EXPECT_EQ(menu->versionShit->get_text(), "Veltrum Engine v0.5.1");
    EXPECT_EQ(menu->gameVersionShit->get_text(), "Drumvale vnull") << "no application in the tests";
    EXPECT_EQ(menu->versionShit->get_size(), 16);
    EXPECT_DOUBLE_EQ(menu->versionShit->scrollFactor->y, 0);
  }
  EXPECT_EQ(MainMenuState::veltrumEngineVersion, "0.5.1");
}

// The selection goes 0, up to 4, down to 0, then down twice to 2. It is a static of the menu
// class, which is why the second menu, built without resetting it, opens on item 2.
TEST_F(MainMenuStateTest, TheHighlightWrapsAroundAndANewMenuOpensWhereTheLastWasLeft) {
  auto menu = showMenu();
  press({FlxKey::UP});
  EXPECT_EQ(MainMenuState::curSelected, 4) << "up on the first item";
  EXPECT_EQ(animOf(*item(*menu, 4)), "selected");
  EXPECT_EQ(animOf(*item(*menu, 0)), "idle");
  press({FlxKey::DOWN});
  EXPECT_EQ(MainMenuState::curSelected, 0) << "down on the last item";
  press({FlxKey::DOWN});
  press({FlxKey::DOWN});
  EXPECT_EQ(MainMenuState::curSelected, 2);
  auto mid = item(*menu, 2)->getGraphicMidpoint();
  EXPECT_DOUBLE_EQ(menu->camFollow->y, mid->y - 40);
  // camFollow jumps to its target at once while camFollowPos closes the gap over many frames, so
  // time has to pass before the two are compared.
  game.seconds(2);
  EXPECT_NEAR(menu->camFollowPos->y, menu->camFollow->y, 0.5) << "the camera point eases to the highlight";

  auto again = showMenu();
  EXPECT_EQ(MainMenuState::curSelected, 2);
  EXPECT_EQ(animOf(*item(*again, 2)), "selected");
}

TEST_F(MainMenuStateTest, DonateOpensTheBrowserSilentlyAndKeepsTheMenuLive) {
  // Index 3 is "donate". It has to be set before the menu is built, since the menu highlights the
  // selection it finds then.
  MainMenuState::curSelected = 3;
  auto menu = showMenu();
  // The count is taken after a few frames, so that it is compared with a menu already running, not
  // one just opening.
  game.frames(3);
  const int32_t before = soundsPlaying();
  press({FlxKey::ENTER});
  ASSERT_EQ(openedURLs().size(), 1u);
  // With a start position of 0, rfind can only match at the very beginning, so this is a test for
  // the prefix.
  EXPECT_EQ(openedURLs()[0].rfind("https://", 0), 0u);
  EXPECT_EQ(openedURLs()[0], MainMenuState::donateURL);
  EXPECT_EQ(soundsPlaying(), before) << "no sound";
  EXPECT_FALSE(menu->selectedSomethin);
  press({FlxKey::DOWN});
  EXPECT_EQ(MainMenuState::curSelected, 4) << "still usable";

  // The highlight is on 4 by now, so one step up returns to "donate". The list still holds the
  // single address from before, and an unchanged size shows that the opener was not called again.
  MainMenuState::donateURL.clear();
  press({FlxKey::UP});
  press({FlxKey::ENTER});
  EXPECT_EQ(openedURLs().size(), 1u) << "no address, nothing opened";
  EXPECT_EQ(gametest::countTraces("No donation page is set"), 1);
  EXPECT_FALSE(menu->selectedSomethin);
}

TEST_F(MainMenuStateTest, TheDebugKeyWithAcceptInTheSameFrameIsIgnored) {
  // The editors menu is looked up by name, so the test holds whether or not that class is linked
  // in; the last part picks its expectation from this.
  const bool editorsBuilt = platform::rt::ClassRegistry::find("editors.MasterEditorMenu") != nullptr;
  MainMenuState::curSelected = 3;  // accept on "donate" keeps the menu open
  auto menu = showMenu();
  // Accept takes the frame: the address is opened and the debug key is dropped, neither locking
  // the menu nor leaving a trace. Any item that opens a screen would lock the menu and hide the
  // difference.
  press({FlxKey::SEVEN, FlxKey::ENTER});
  EXPECT_EQ(openedURLs().size(), 1u);
  EXPECT_FALSE(menu->selectedSomethin);
  EXPECT_EQ(gametest::countTraces("The editors menu is not built yet"), 0);
  EXPECT_EQ(FlxG::get_state().get(), menu.get());

  // Pressed alone, the same key does act, which shows that it was accept that suppressed it above.
  press({FlxKey::SEVEN});
  if (editorsBuilt) {
    EXPECT_TRUE(menu->selectedSomethin);
  } else {
    EXPECT_EQ(gametest::countTraces("The editors menu is not built yet"), 1);
    EXPECT_FALSE(menu->selectedSomethin) << "the menu stays usable";
  }
}

TEST_F(MainMenuStateTest, ConfirmFlickersTheItemForASecondAndFadesTheOthers) {
  for (bool flashing : {true, false}) {
    SCOPED_TRACE(flashing);
    ClientPrefs::flashing = flashing;
    // Set again in each round, because the static selection carries over from one menu to the
    // next.
    MainMenuState::curSelected = 1;  // "mods"
    const bool built = platform::rt::ClassRegistry::find("ModsMenuState") != nullptr;
    // The traces gather over the whole test; without clearing them the second round would count
    // the first round's message too.
    gametest::traces().clear();
    auto menu = showMenu();
    auto chosen = item(*menu, 1);
    press({FlxKey::ENTER});
    EXPECT_TRUE(menu->selectedSomethin);
    EXPECT_TRUE(flixel::effects::FlxFlicker::isFlickering(chosen.get()));
    EXPECT_EQ(flixel::effects::FlxFlicker::isFlickering(menu->magenta.get()), flashing);
    // Visibility changes every 0.06 s: sample it over the second.
    int32_t changes = 0;
    // Magenta blinks as well, so a single look could hit a hidden moment. Every frame is sampled
    // and one visible frame is enough.
    bool magentaShown = false;
    bool last = chosen->get_visible();
    for (int i = 0; i < 45; ++i) {
      game.frame();
      if (chosen->get_visible() != last) ++changes;
      last = chosen->get_visible();
      magentaShown = magentaShown || menu->magenta->get_visible();
    }
    // A full second holds about 16 changes at 0.06 s each, so 10 leaves room for the shorter
    // sample and for changes that wait for the next frame.
    EXPECT_GE(changes, 10) << "blinks every 0.06 s";
    EXPECT_EQ(magentaShown, flashing) << "magenta only with flashing lights";
    // The first item stands for all that were not chosen; the chosen one keeps blinking instead of
    // fading.
    EXPECT_FALSE(item(*menu, 0)->get_alive()) << "the others faded out and were killed";
    EXPECT_NEAR(item(*menu, 0)->alpha, 0, 1e-9);
    game.frames(10);  // past the second
    if (built) {
      // The switch runs through the fade: wait for it, so the next menu is not the one it replaces.
      for (int i = 0; i < 100 && !FlxG::get_state().cast<ModsMenuState>(); ++i) game.frame();
      EXPECT_TRUE(FlxG::get_state().cast<ModsMenuState>()) << "\"mods\" opens the mods menu";
      continue;
    }
    EXPECT_EQ(gametest::countTraces("The mods menu is not built yet"), 1);
    EXPECT_FALSE(menu->selectedSomethin) << "a screen not built yet leaves the menu usable";
    // The chosen item is included: its blinking could have left it hidden, just as the fade left
    // the others killed and transparent, so all five must be alive, visible and opaque again.
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_TRUE(item(*menu, i)->get_alive());
      EXPECT_TRUE(item(*menu, i)->get_visible());
      EXPECT_DOUBLE_EQ(item(*menu, i)->alpha, 1);
    }
    EXPECT_FALSE(menu->magenta->get_visible());
  }
}

TEST_F(MainMenuStateTest, BackReturnsToTheTitleAfterTheFade) {
  auto menu = showMenu();
  // Both keys arrive in the same frame, so the order in which the menu checks them decides. Back
  // locks the menu, and the missing flicker shows that accept was not handled as well.
  press({FlxKey::ESCAPE, FlxKey::ENTER});
  EXPECT_TRUE(menu->selectedSomethin);
  EXPECT_FALSE(flixel::effects::FlxFlicker::isFlickering(item(*menu, 0).get())) << "back wins over accept";
  // The two waits bracket the switch: the menu is still the current state after 0.6 s, and the
  // title has replaced it by 0.9 s.
  game.seconds(0.6);
  EXPECT_EQ(FlxG::get_state().get(), menu.get());
  game.seconds(0.3);
  EXPECT_TRUE(FlxG::get_state().cast<TitleState>());
}

TEST_F(MainMenuStateTest, TheTableNamesTheScreensByClassAndTheMenuIsRegistered) {
  // The size is asserted first because the checks below index up to 4.
  ASSERT_EQ(MainMenuState::items().size(), 5u);
  EXPECT_STREQ(MainMenuState::items()[0].screenClass, "FreeplayState");
  EXPECT_STREQ(MainMenuState::items()[4].screenClass, "options.OptionsState");
  EXPECT_STREQ(MainMenuState::items()[3].screenClass, "") << "donate opens no screen";
  // Creating the menu from its name works only if the class is registered, and the cast confirms
  // that the name leads to this class.
  auto made = platform::rt::Reflection::createInstance("MainMenuState");
  EXPECT_TRUE(made.cast<MainMenuState>());
  // An unknown name gives a null state and traces the message passed along with it, so a caller
  // has to check the result before switching.
  EXPECT_FALSE(StateLookup::newState("NoSuchScreen", "not here"));
  EXPECT_EQ(gametest::countTraces("not here"), 1);
  EXPECT_FALSE(StateLookup::newState("ClientPrefs", "not a screen")) << "a class that is no state";
}
