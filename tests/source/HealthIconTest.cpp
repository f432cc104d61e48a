// Health icons: the image key order, the two-frame strip and its offsets,
// mirroring and smoothing, the tracker, and images that are missing or too
// small to cut.
#include <gtest/gtest.h>

#include "GameplayObjectsTestSupport.h"
#include "HealthIcon.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/text/FlxText.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

// Builds icons by character name from PNG files written into a test folder and checks which image
// was chosen and how it was cut, placed and shown. Each image is filled with its own single
// colour, so one pixel tells which file an icon loaded. The fixture supplies the fallback face and
// the old-style bf and bf-old images; tests add or remove files before making the icon that should
// notice. An icon looks up its image when it is made or when its name changes, while its position
// is refreshed by update.
class HealthIconTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    icon("icon-face", 300, 150, 0xFF111111u);
    icon("icon-bf", 300, 150, 0xFF222222u);
    icon("icon-bf-old", 300, 150, 0xFF333333u);
  }
  // The name is used as the file name unchanged, so a caller who wants the old naming has to write
  // the "icon-" prefix itself.
  void icon(const std::string& name, int32_t w, int32_t h, uint32_t color) {
    gametest::writePng(folder.assets + "/images/icons/" + name + ".png", w, h, color);
  }
  // Reads the whole loaded image and not the current frame, so the result does not depend on which
  // half is showing.
  static uint32_t shownColor(HealthIcon& i) { return i.graphic->bitmap->getPixel32(1, 1); }
};

}  // namespace

TEST_F(HealthIconTest, TheStripIsCutInTwoAndCentredByItsWidth) {
  struct Case {
    int32_t width;
    int32_t height;
    double frameWidth;
    // The offset is half of what a frame has beyond 150: a 320 wide strip gives (160 - 150) / 2 =
    // 5, and a 200 wide one gives (100 - 150) / 2 = -25. The 300 by 100 case keeps 0 on both axes,
    // which shows that height plays no part.
    double offset;
  } cases[] = {{300, 150, 150, 0}, {320, 150, 160, 5}, {300, 100, 150, 0}, {200, 150, 100, -25}};
  for (const Case& k : cases) {
    std::string name = "sized" + std::to_string(k.width) + "x" + std::to_string(k.height);
    icon(name, k.width, k.height, 0xFF444444u);
    auto i = make<HealthIcon>(name);
    EXPECT_EQ(i->frameWidth, k.frameWidth) << name;
    EXPECT_EQ(i->frameHeight, k.height) << name;
    EXPECT_EQ(i->numFrames, 2) << name;
    EXPECT_EQ(i->iconOffsets, (std::vector<double>{k.offset, k.offset})) << "both from the width: " << name;
    EXPECT_DOUBLE_EQ(i->offset->x, k.offset);
    EXPECT_DOUBLE_EQ(i->offset->y, k.offset);
    EXPECT_EQ(i->animation->get_curAnim()->curFrame, 0);
    // A scroll factor of 0 keeps the icon in place on screen when the camera scrolls.
    EXPECT_DOUBLE_EQ(i->scrollFactor->x, 0);
    EXPECT_DOUBLE_EQ(i->scrollFactor->y, 0);
  }
}

TEST_F(HealthIconTest, TheNewNamingWinsOverTheOldAndTheFaceIsTheLastResort) {
  // Now bf.png and icon-bf.png both exist, so the first check below is a real choice between the
  // two namings.
  icon("bf", 300, 150, 0xFF555555u);
  EXPECT_EQ(HealthIcon::iconKey("bf"), "icons/bf");
  EXPECT_EQ(HealthIcon::iconKey("bf-old"), "icons/icon-bf-old");
  EXPECT_EQ(HealthIcon::iconKey("stranger"), "icons/icon-face");
  // This path would lead back to the bf.png just written, so getting the face shows that the name
  // itself is turned down, not that a file is absent.
  EXPECT_EQ(HealthIcon::iconKey("../icons/bf"), "icons/icon-face");
  auto i = make<HealthIcon>(std::string("bf"));
  EXPECT_EQ(shownColor(*i), 0xFF555555u);
  auto stranger = make<HealthIcon>(std::string("stranger"));
  EXPECT_EQ(shownColor(*stranger), 0xFF111111u);
  EXPECT_EQ(stranger->getCharacter(), "stranger") << "the name asked for, not the image found";

  // An icon from the active mod comes first.
  Paths::currentModDirectory = "modA";
  gametest::writePng(folder.root + "/mods/modA/images/icons/icon-dad.png", 300, 150, 0xFF666666u);
  EXPECT_EQ(shownColor(*make<HealthIcon>(std::string("dad"))), 0xFF666666u);
}

TEST_F(HealthIconTest, ThePlayersIconIsMirroredAndPixelIconsAreNotSmoothed) {
  auto player = make<HealthIcon>(std::string("bf"), true);
  auto opponent = make<HealthIcon>(std::string("bf"), false);
  EXPECT_TRUE(player->animation->get_curAnim()->flipX);
  EXPECT_FALSE(opponent->animation->get_curAnim()->flipX);
  EXPECT_TRUE(opponent->antialiasing);
  // The fixture writes no image for bf-pixel, so it is the name asked for that switches smoothing
  // off.
  EXPECT_FALSE(make<HealthIcon>(std::string("bf-pixel"))->antialiasing);
  ClientPrefs::globalAntialiasing = false;
  EXPECT_FALSE(make<HealthIcon>(std::string("bf"))->antialiasing);
}

TEST_F(HealthIconTest, TheLosingFrameStaysUntilSomeoneSelectsIt) {
  auto i = make<HealthIcon>(std::string("bf"));
  i->update(1.0);
  EXPECT_EQ(i->animation->get_curAnim()->curFrame, 0) << "frame rate 0 never advances";
  // Frame 1 is the right half of the 300 pixel strip, so its source rectangle starts at 150.
  i->animation->get_curAnim()->set_curFrame(1);
  EXPECT_DOUBLE_EQ(i->frame->frame->x, 150);
}

TEST_F(HealthIconTest, AnIconFollowsItsTracker) {
  auto text = make<flixel::FlxSprite>(100, 200);
  text->makeGraphic(300, 40);
  auto i = make<HealthIcon>(std::string("bf"));
  i->sprTracker = text;
  i->update(0.016);
  // The icon sits 10 to the right of the tracker's right edge and 30 above its top: 100 + 300 + 10
  // = 410 and 200 - 30 = 170. Moving the tracker shows on the icon only after the next update.
  EXPECT_DOUBLE_EQ(i->x, 410);
  EXPECT_DOUBLE_EQ(i->y, 170);
  text->setPosition(0, 0);
  i->update(0.016);
  EXPECT_DOUBLE_EQ(i->x, 310);
  EXPECT_DOUBLE_EQ(i->y, -30);
}

TEST_F(HealthIconTest, SwappingTheOldIconTogglesBetweenOldAndNew) {
  auto i = make<HealthIcon>(std::string("bf"));
  i->swapOldIcon();
  EXPECT_TRUE(i->isOldIcon);
  EXPECT_EQ(i->getCharacter(), "bf-old");
  EXPECT_EQ(shownColor(*i), 0xFF333333u);
  i->swapOldIcon();
  EXPECT_FALSE(i->isOldIcon);
  EXPECT_EQ(i->getCharacter(), "bf");
  EXPECT_EQ(shownColor(*i), 0xFF222222u);
  // The flag also follows from the name given at construction, so a swap is not needed to set it.
  // With no name at all the icon falls back to bf.
  EXPECT_TRUE(make<HealthIcon>(std::string("bf-old"))->isOldIcon);
  EXPECT_EQ(make<HealthIcon>(std::nullopt)->getCharacter(), "bf");
}

TEST_F(HealthIconTest, TheSameNameLoadsNothingAgain) {
  auto empty = make<HealthIcon>(std::string(""));
  EXPECT_EQ(empty->getCharacter(), "");
  EXPECT_FALSE(empty->animation->get_curAnim()) << "the empty name is already loaded";
  auto i = make<HealthIcon>(std::string("bf"));
  auto shown = i->graphic;
  // The new file would win by the naming order and has another size and colour, so an unchanged
  // graphic shows that asking for the current name skips the lookup.
  icon("bf", 320, 150, 0xFF777777u);
  i->changeIcon("bf");
  EXPECT_EQ(i->graphic.get(), shown.get());
}

TEST_F(HealthIconTest, BrokenImagesStillGiveFrames) {
  // Half of a width of 1 rounds down to 0, so the frame width has to be held at 1 or more for the
  // icon to have a frame to show.
  icon("thin", 1, 150, 0xFF888888u);
  auto thin = make<HealthIcon>(std::string("thin"));
  EXPECT_EQ(thin->frameWidth, 1);
  EXPECT_GE(thin->numFrames, 1);
  ASSERT_TRUE(thin->animation->get_curAnim());

  // With the face gone too, the last resort in the key order has no file behind it, and the icon
  // still has to end up with two frames.
  std::filesystem::remove(folder.assets + "/images/icons/icon-face.png");
  auto faceless = make<HealthIcon>(std::string("nobody"));
  EXPECT_GT(faceless->frameWidth, 0) << "the placeholder, cut in two";
  EXPECT_EQ(faceless->numFrames, 2);
}
