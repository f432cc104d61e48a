// The kit's plain pieces: its text, its id/label pair and its group, made
// from code and by name as the script bridges make them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Reflection.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUIText.h"
#include "platform/ui/kit/StrNameLabel.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::FlxUIText;
using flixel::addons::ui::StrNameLabel;
using flixel::graphics::FlxGraphic;
using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {

// Gives each test a new bitmap cache in the static FlxG::bitmap, which the texts and sprites need
// although no game is running here. Whatever a test changes in those statics has to be undone in
// TearDown, since they outlive the fixture.
class KitBasicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before any graphic is made, because it is the default that new graphics take on. It is
    // static, so TearDown puts it back to false.
    FlxGraphic::defaultPersist = true;
    // The pointer is null when nothing in the program has made a cache yet; otherwise the old
    // cache is emptied before it is replaced.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  }
  void TearDown() override {
    FlxG::bitmap->reset();
    FlxGraphic::defaultPersist = false;
  }
};

}  // namespace

TEST_F(KitBasicsTest, TheKitTextIsAnEngineTextAtSizeEight) {
  auto caption = make<FlxUIText>(4, 6, 120, std::string("Song"));
  EXPECT_EQ(caption->get_text(), "Song");
  // No size was passed to the constructor, so 8 is the kit text's own default.
  EXPECT_EQ(caption->get_size(), 8);
  EXPECT_EQ(caption->get_fieldWidth(), 120);
  EXPECT_EQ(caption->x, 4);
  EXPECT_EQ(caption->y, 6);
  caption->set_text("BPM");
  caption->set_color(flixel::util::FlxColor(0xFFFF0000u));
  EXPECT_EQ(caption->get_text(), "BPM");
  EXPECT_TRUE(caption->get_color() == 0xFFFF0000u);

  // Arguments are matched by position: x, y, field width, text. The same constructor defaults must
  // apply as in the direct call, hence the second check for size 8.
  std::vector<Value> args{Value(1.0), Value(2.0), Value(50.0), Value("Named")};
  auto byName = Reflection::createInstance("flixel.addons.ui.FlxUIText", args).cast<FlxUIText>();
  // The cast gives null if the class is unknown or of another type, so the test stops here before
  // using the pointer.
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->get_text(), "Named");
  EXPECT_EQ(byName->get_size(), 8);
  EXPECT_EQ(Reflection::getField(*byName, "text").toString(), "Named");
}

TEST_F(KitBasicsTest, TheIdLabelPairKeepsBoth) {
  StrNameLabel pair("bf", "Boyfriend");
  EXPECT_EQ(pair.name, "bf");
  EXPECT_EQ(pair.label, "Boyfriend");
  std::vector<Value> args{Value("gf"), Value("Girlfriend")};
  // The result stays a plain object, and its fields are read by name, the way a script would see
  // them.
  auto byName = Reflection::createInstance("flixel.addons.ui.StrNameLabel", args);
  ASSERT_TRUE(byName);
  EXPECT_EQ(Reflection::getField(*byName, "name").toString(), "gf");
  EXPECT_EQ(Reflection::getField(*byName, "label").toString(), "Girlfriend");
}

TEST_F(KitBasicsTest, AGroupPlacesItsMembersRelativeToItselfInDrawOrder) {
  auto panel = make<FlxUIGroup>(10, 20);
  EXPECT_TRUE(panel->broadcastToFlxUI) << "widgets report to the screen unless told otherwise";
  EXPECT_EQ(panel->name, "");
  auto below = make<FlxSprite>(5, 5);
  auto above = make<FlxSprite>(0, 0);
  panel->add(below);
  panel->add(above);
  // add() turns the member's own position into a screen position by adding the group's: 10 + 5 =
  // 15 across and 20 + 5 = 25 down.
  EXPECT_EQ(below->x, 15);
  EXPECT_EQ(below->y, 25);
  const auto& members = panel->group->members;
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1], above) << "the member added last draws on top";
  panel->set_x(30);
  // The group moves from 10 to 30, and the member shifts by the same 20, from 15 to 35. It keeps
  // its offset of 5.
  EXPECT_EQ(below->x, 35) << "members move with the group";

  // Created without arguments, so every constructor parameter needs a default. The fields set by
  // name are read back through the C++ type, which shows that both reach the same storage.
  auto byName = Reflection::createInstance("flixel.addons.ui.FlxUIGroup");
  ASSERT_TRUE(byName);
  Reflection::setField(*byName, "name", Value("tab_song"));
  Reflection::setField(*byName, "broadcastToFlxUI", Value(false));
  EXPECT_EQ(byName.cast<FlxUIGroup>()->name, "tab_song");
  EXPECT_FALSE(byName.cast<FlxUIGroup>()->broadcastToFlxUI);
}

TEST_F(KitBasicsTest, TextOnEveryKitSurfaceReachesAContrastOfFourAndAHalf) {
  using flixel::addons::ui::FlxUIAssets;
  // These two pin down the ends of the scale before it is used: white on black gives (1 + 0.05) /
  // (0 + 0.05) = 21, and a colour against itself gives 1.
  EXPECT_NEAR(FlxUIAssets::contrastRatio(0xFFFFFFFFu, 0xFF000000u), 21.0, 1e-9);
  EXPECT_NEAR(FlxUIAssets::contrastRatio(0xFF777777u, 0xFF777777u), 1.0, 1e-9);
  struct Surface {
    const char* key;
    uint32_t text;  // captions and check-box labels on pages; the buttons' black labels on buttons and tabs
  } surfaces[] = {{FlxUIAssets::IMG_CHROME, FlxUIAssets::CAPTION_COLOR}, {FlxUIAssets::IMG_BUTTON, 0xFF000000u},
                  {FlxUIAssets::IMG_BUTTON_OVER, 0xFF000000u},          {FlxUIAssets::IMG_BUTTON_DOWN, 0xFF000000u},
                  {FlxUIAssets::IMG_TAB, 0xFF000000u},                  {FlxUIAssets::IMG_TAB_BACK, 0xFF000000u},
                  {FlxUIAssets::IMG_BOX, 0xFF000000u}};
  for (const Surface& s : surfaces) {
    auto image = FlxUIAssets::draw(s.key);
    ASSERT_TRUE(image) << s.key;
    // The middle pixel stands for the whole face, since the edges may hold an outline. A picture
    // with a mark or pattern at its centre would need another sample point.
    const uint32_t face = image->getPixel32(image->get_width() / 2, image->get_height() / 2);
    EXPECT_GE(FlxUIAssets::contrastRatio(s.text, face), 4.5) << s.key;
  }
}
