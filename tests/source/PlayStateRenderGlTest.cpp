// Song play set up from a fixture chart on the generated "stage", one frame
// drawn: the health bar shows the opponent's colour on its left and the
// player's on its right, the characters stand where the stage file and
// their own offsets put them, and with down scroll the bar moves up.
#include <gtest/gtest.h>

#include "tests/platform/display/PixelNear.h"

#include "ClientPrefs.h"
#include "Conductor.h"
#include "PlayState.h"
#include "PlayWindowTestSupport.h"
#include "engine/core/FlxG.h"
#include "Note.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "Paths.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using platform::rt::Ref;

namespace {

uint32_t healthColor(const Character& c) {
  const auto& rgb = c.healthColorArray;
  return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
         static_cast<uint32_t>(rgb[2]);
}

class PlayStateRenderGlTest : public ::testing::Test, public testing_play::PlayWindow {
 protected:
  void start(bool downScroll) {
    ClientPrefs::downScroll = downScroll;
    previousTimeBar = ClientPrefs::timeBarType;
    ClientPrefs::timeBarType = "Disabled";
    openPlay(platform::rt::Json::parse(
        "{\"song\": \"Fixture\", \"bpm\": 100, \"speed\": 1, \"needsVoices\": false, \"stage\": \"stage\","
        " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\","
        " \"notes\": [{\"sectionNotes\": [[2000, 0, 0]], \"mustHitSection\": true}]}"));
    frame();
  }
  void TearDown() override {
    closePlay();
    ClientPrefs::downScroll = false;
    ClientPrefs::timeBarType = previousTimeBar;
  }
  // The bar's pixel at a fraction of its width, on its middle row.
  uint32_t barPixel(const Ref<platform::display::BitmapData>& shot, double fraction) {
    auto& bar = *play->healthBar;
    return shot->getPixel32(static_cast<int32_t>(bar.x + bar.get_width() * fraction),
                            static_cast<int32_t>(bar.y + bar.get_height() / 2));
  }

  std::string previousTimeBar;
};

}  // namespace

TEST_F(PlayStateRenderGlTest, TheBarShowsBothSidesAndTheSingersStandInTheirSlots) {
  start(false);
  ASSERT_TRUE(play);
  auto stageFile = platform::rt::Json::parse(platform::rt::FileSystem::getContent("assets/stages/stage.json"));
  auto slot = [&](const char* name, int i) { return stageFile.get(name).asIArray()->read(i).asFloat(); };
  EXPECT_DOUBLE_EQ(play->boyfriend->x, slot("boyfriend", 0) + play->boyfriend->positionArray[0]);
  EXPECT_DOUBLE_EQ(play->boyfriend->y, slot("boyfriend", 1) + play->boyfriend->positionArray[1]);
  EXPECT_DOUBLE_EQ(play->dad->x, slot("opponent", 0) + play->dad->positionArray[0]);
  EXPECT_DOUBLE_EQ(play->gf->y, slot("girlfriend", 1) + play->gf->positionArray[1]);
  EXPECT_DOUBLE_EQ(play->healthBarBG->y, 720 * 0.89);
  auto picture = shot();
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.1), healthColor(*play->dad), 12))
      << "the opponent's colour on the left";
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.9), healthColor(*play->boyfriend), 12))
      << "the player's on the right";
}

TEST_F(PlayStateRenderGlTest, WithDownScrollTheBarSitsNearTheTop) {
  start(true);
  ASSERT_TRUE(play);
  EXPECT_DOUBLE_EQ(play->healthBarBG->y, 720 * 0.11);
  auto picture = shot();
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.1), healthColor(*play->dad), 12));
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.9), healthColor(*play->boyfriend), 12));
}

namespace {

// Song play's pop-ups of the last hits: sprites showing a frame named like
// one of the pop-up pictures.
std::vector<Ref<flixel::FlxSprite>> popUpsOf(PlayState& play) {
  std::vector<Ref<flixel::FlxSprite>> out;
  for (const auto& member : play.members) {
    auto sprite = member.cast<flixel::FlxSprite>();
    if (!sprite || !sprite->frame || !sprite->frame->name) continue;
    const std::string& name = *sprite->frame->name;
    if (name.rfind("num", 0) == 0 || name == "sick" || name == "good" || name == "bad" || name == "shit")
      out.push_back(sprite);
  }
  return out;
}

// The batches of the HUD camera's last draw that hold a pop-up's picture.
int batchesOfPopUps(PlayState& play, const std::vector<Ref<flixel::FlxSprite>>& popUps) {
  int batches = 0;
  for (auto item = play.camHUD->_headOfDrawStack; item; item = item->next)
    for (const auto& sprite : popUps)
      if (item->graphics == sprite->graphic) {
        ++batches;
        break;
      }
  return batches;
}

// Paints the picture `name` opaque: a face inside a border `inset` wide.
void paintToTheEdge(const std::string& name, uint32_t border, double inset, uint32_t face) {
  auto graphic = Paths::image(name);
  ASSERT_TRUE(graphic && graphic->bitmap) << name;
  auto& bitmap = *graphic->bitmap;
  const double w = bitmap.get_width(), h = bitmap.get_height();
  bitmap.fillRect(platform::rt::make<platform::geom::Rectangle>(0, 0, w, h).get(), border);
  bitmap.fillRect(platform::rt::make<platform::geom::Rectangle>(inset, inset, w - 2 * inset, h - 2 * inset).get(),
                  face);
}

// Gives each pop-up picture an opaque face with a border of another colour:
// the generated pictures fade out to clear edges, where a packed picture
// missing its edge copies, or sampled a texel off, would look the same.
void paintPopUpPicturesToTheEdge() {
  uint32_t face = 0xFF2040C0u;
  for (const char* name : {"sick", "good", "bad", "shit"}) {
    paintToTheEdge(name, 0xFFF0E020u, 3, face);
    face += 0x00301808u;
  }
  for (int32_t d = 0; d < 10; ++d) {
    paintToTheEdge("num" + std::to_string(d), 0xFF20E0F0u, 2, face);
    face += 0x00102030u;
  }
}

}  // namespace

// Judgements and combo digits of several hits share one texture, so however
// many are on screen they draw as one batch; and each looks exactly as drawn
// from its own picture, at the smoothed 0.5 and 0.7 scales, edges included.
TEST_F(PlayStateRenderGlTest, PopUpsOfManyHitsDrawInOneBatchAndLookAsTheirOwnPictures) {
  start(false);
  ASSERT_TRUE(play);
  paintPopUpPicturesToTheEdge();
  // Song play packed them as it loaded: the first hit packs the painted ones.
  play->repackPopUpPictures();
  for (int32_t combo : {123, 456, 789, 1024, 305}) {
    play->combo = combo;
    play->popUpScore(platform::rt::make<Note>(Conductor::songPosition, 0, nullptr));
  }
  frame();
  auto popUps = popUpsOf(*play);
  ASSERT_EQ(popUps.size(), 5u + 3 + 3 + 3 + 4 + 3);
  EXPECT_EQ(batchesOfPopUps(*play, popUps), 1);
  auto packed = shot();
  // Drawn again where they are, without a step: the sprites stay put.
  auto redraw = [&] {
    game->draw();
    stage->render();
  };
  for (auto& sprite : popUps) sprite->set_visible(false);
  redraw();
  auto without = shot();
  for (auto& sprite : popUps) sprite->set_visible(true);
  int shown = 0;
  for (int32_t y = 0; y < 720; ++y)
    for (int32_t x = 0; x < 1280; ++x)
      if (!testing_pixels::pixelNear(packed->getPixel32(x, y), without->getPixel32(x, y), 2)) ++shown;
  ASSERT_GT(shown, 5000) << "the pop-ups are on the picture";

  // The same sprites, where they are, each from its own picture.
  for (auto& sprite : popUps) {
    const std::string name = *sprite->frame->name;
    sprite->loadGraphic(Paths::image(name));
    sprite->updateHitbox();
  }
  redraw();
  EXPECT_GT(batchesOfPopUps(*play, popUps), 10) << "from their own pictures they break the batch";
  auto own = shot();
  int differing = 0;
  for (int32_t y = 0; y < 720; ++y)
    for (int32_t x = 0; x < 1280; ++x)
      if (!testing_pixels::pixelNear(packed->getPixel32(x, y), own->getPixel32(x, y), 2)) ++differing;
  EXPECT_EQ(differing, 0);
}
