// Transition data, the built-in pictures, the fade and tile effects and
// their host substate: sizes, tween ends, tile grids and delays, the finish
// report through the timer, and the defined behaviour for odd data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/addons/transition/FlxTransitionSprite.h"
#include "engine/addons/transition/GraphicDiagonalGradient.h"
#include "engine/addons/transition/GraphicTransTileCircle.h"
#include "engine/addons/transition/GraphicTransTileDiamond.h"
#include "engine/addons/transition/GraphicTransTileSquare.h"
#include "engine/addons/transition/Transition.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionStatus.h"
#include "engine/addons/transition/TransitionTiles.h"
#include "engine/core/FlxG.h"
#include "engine/input/InputTestGame.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/Callable.h"

namespace {

using namespace flixel::addons::transition;
using flixel::FlxG;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// These must match the size of the test game below, because the data's default region is compared
// with them and the expected sheet sizes and tween ends are written as multiples of them.
constexpr double W = 1280, H = 720;

// gtest builds a new fixture for each test, so every test gets its own game, and with it the step
// time and screen size that the effects read.
class TransitionEffectsTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;  // 1280 x 720, one 20 ms step per frame

  // Builds data with a fixed colour, a duration of one second and no tile data, so a test names
  // only what it varies. With a null region the effect covers the whole game, as the sheet sizes
  // and the 40 by 23 tile grid below confirm.
  static Ref<TransitionData> data(const std::string& type, double dx = 0, double dy = 0,
                                  Ref<FlxRect> region = nullptr) {
    return make<TransitionData>(type, flixel::util::FlxColor(0xFF102030u), 1.0, make<FlxPoint>(dx, dy), nullptr,
                                region);
  }
  // Counts the fully opaque pixels in columns x0 to x0 + w - 1 over the whole height. There is no
  // range check, so the caller keeps x0 + w within the bitmap: the last frame of a strip is 16 *
  // 32 + 32 = 544, exactly its width.
  static int countOpaque(platform::display::BitmapData& b, int x0, int w) {
    int n = 0;
    for (int y = 0; y < b.get_height(); ++y)
      for (int x = x0; x < x0 + w; ++x) n += (b.getPixel32(x, y) >> 24) == 0xFF;
    return n;
  }
};

TEST_F(TransitionEffectsTest, DataDefaultsAndKeptDirection) {
  auto d = make<TransitionData>();
  EXPECT_EQ(d->type, "fade");
  EXPECT_EQ(static_cast<uint32_t>(d->color), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(d->duration, 1.0);
  EXPECT_EQ(d->direction->x, 0);
  EXPECT_EQ(d->direction->y, 0);
  EXPECT_FALSE(d->tileData);
  ASSERT_TRUE(d->tweenOptions);
  // The key is there from the start with a null value. The fade's finish test later finds a
  // callable under the same key.
  EXPECT_EQ(d->tweenOptions->keys(), std::vector<std::string>{"onComplete"});
  EXPECT_TRUE(d->tweenOptions->get("onComplete").isNull());
  EXPECT_EQ(d->region->width, W);
  EXPECT_EQ(d->region->height, H);

  // An explicitly absent type reads the same as the default one.
  EXPECT_EQ(make<TransitionData>(std::nullopt)->type, "fade");
  auto kept = make<TransitionData>(std::string("tiles"), flixel::util::FlxColor(0u), 2.0, make<FlxPoint>(3, -5));
  EXPECT_EQ(kept->direction->x, 3);
  EXPECT_EQ(kept->direction->y, -5);
  // Destroying the data drops its direction and its tween options, so neither may be read through
  // it afterwards.
  kept->destroy();
  EXPECT_FALSE(kept->direction);
  EXPECT_FALSE(kept->tweenOptions);
}

TEST_F(TransitionEffectsTest, DiagonalGradientFollowsItsSamples) {
  auto g = make<_TransitionFade::GraphicDiagonalGradient>();
  ASSERT_EQ(g->get_width(), 128);
  ASSERT_EQ(g->get_height(), 128);
  // Pairs of x + y and the expected grey. The ramp runs from 255 at a sum of 84 down to 0 at 170;
  // the sums 10 and 250 check that it stays flat beyond both ends.
  const int samples[][2] = {{88, 250},  {96, 232},  {104, 209}, {112, 182}, {120, 154}, {128, 124},
                            {136, 95},  {144, 67},  {152, 42},  {160, 19},  {168, 3},   {84, 255},
                            {10, 255},  {170, 0},   {250, 0}};
  for (auto& [sum, grey] : samples) {
    // Picks one pixel on the diagonal that lies inside the 128 by 128 picture. A sum of 84 gives
    // (84, 0), while 250 gives (127, 123), since x may not pass 127.
    int x = std::min(sum, 127), y = sum - x;
    uint32_t p = g->getPixel32(x, y);
    EXPECT_EQ(p >> 24, 0xFFu) << sum;
    EXPECT_EQ(p & 0xFF, static_cast<uint32_t>(grey)) << "x + y = " << sum;
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
    // The mirrored pixel has the same sum, so the whole value must match, alpha included.
    EXPECT_EQ(g->getPixel32(y, x), p) << "only x + y counts";
  }
  EXPECT_TRUE(platform::assets::EmbeddedResources::has(_TransitionFade::GraphicDiagonalGradient::RESOURCE_NAME));
}

TEST_F(TransitionEffectsTest, TileStripsCoverTheirShapesFrameByFrame) {
  auto square = make<GraphicTransTileSquare>();
  auto diamond = make<GraphicTransTileDiamond>();
  auto circle = make<GraphicTransTileCircle>();
  // Opaque pixels in each of the 17 circle frames, from an empty tile to all 32 * 32 = 1024
  // pixels. The steps are uneven, so they are listed instead of computed.
  const int circleCounts[] = {0, 4, 24, 68, 148, 256, 376, 534, 724, 812, 880, 932, 964, 1000, 1012, 1020, 1024};
  for (platform::display::BitmapData* strip :
       std::initializer_list<platform::display::BitmapData*>{square.get(), diamond.get(), circle.get()}) {
    // A strip is 17 frames of 32 pixels side by side, hence 544. ASSERT stops the test here on a
    // wrong size, before the loops read pixels by these bounds.
    ASSERT_EQ(strip->get_width(), 544);
    ASSERT_EQ(strip->get_height(), 32);
    for (int x = 0; x < 544; ++x)
      for (int y = 0; y < 32; ++y) {
        // No partial alpha is allowed. The counts below look for an alpha of 0xFF, so a half
        // transparent edge pixel would drop out of them unnoticed.
        uint32_t p = strip->getPixel32(x, y);
        ASSERT_TRUE(p == 0xFFFFFFFFu || (p >> 24) == 0) << "white or transparent only";
      }
  }
  for (int k = 0; k < 17; ++k) {
    // Frame k holds as many pixels as a square with sides of 2k: 36 in frame 3, and 1024, the full
    // tile, in frame 16.
    EXPECT_EQ(countOpaque(*square, k * 32, 32), 4 * k * k) << "square frame " << k;
    EXPECT_EQ(countOpaque(*circle, k * 32, 32), circleCounts[k]) << "circle frame " << k;
  }
  EXPECT_EQ(countOpaque(*diamond, 0, 32), 0);
  EXPECT_EQ(countOpaque(*diamond, 16 * 32, 32), 1024);
  EXPECT_EQ(countOpaque(*diamond, 1 * 32, 32), 4) << "|dx| + |dy| <= 1: the four centre pixels";
  for (const char* name : {GraphicTransTileSquare::RESOURCE_NAME, GraphicTransTileCircle::RESOURCE_NAME,
                           GraphicTransTileDiamond::RESOURCE_NAME})
    EXPECT_TRUE(platform::assets::EmbeddedResources::has(name)) << name;
}

// One direction and status with the sheet size and the tween ends they must give. An empty prop2
// means that a single tween runs, and from2 and to2 are then not compared.
struct FadeCase {
  double dx, dy;
  int32_t status;
  double sheetW, sheetH;
  std::string prop;
  double from, to;
  std::string prop2;
  double from2, to2;
};

TEST_F(TransitionEffectsTest, FadeSheetsAndTweenEndsByDirection) {
  // A sheet is twice the screen along one moving axis and three times along both axes of a
  // diagonal. For (1, 0) IN it slides from -2W, wholly off the left side, to 0, where its left
  // half covers the screen. For (-1, 0) OUT it starts at -W with its right half on the screen and
  // leaves at W. The last case shows that the sign of a direction counts and not its size: -0.5
  // and 0.25 give the same sheet as 1 and 1.
  const FadeCase cases[] = {
      {0, 0, TransitionStatus::IN, W, H, "alpha", 0, 1, "", 0, 0},
      {0, 0, TransitionStatus::OUT, W, H, "alpha", 1, 0, "", 0, 0},
      {1, 0, TransitionStatus::IN, 2 * W, H, "x", -2 * W, 0, "", 0, 0},
      {-1, 0, TransitionStatus::OUT, 2 * W, H, "x", -W, W, "", 0, 0},
      {0, -1, TransitionStatus::IN, W, 2 * H, "y", H, -H, "", 0, 0},
      {0, 1, TransitionStatus::OUT, W, 2 * H, "y", 0, -2 * H, "", 0, 0},
      {1, 1, TransitionStatus::IN, 3 * W, 3 * H, "x", -3 * W, 0, "y", -3 * H, 0},
      {-0.5, 0.25, TransitionStatus::IN, 3 * W, 3 * H, "x", W, -2 * W, "y", -3 * H, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction (" << c.dx << ", " << c.dy << ") status " << c.status);
    auto fade = make<TransitionFade>(data("fade", c.dx, c.dy));
    // The size is taken from the sprite and not from its bitmap, which for a horizontal wipe is
    // just one pixel high, as the next test shows.
    EXPECT_DOUBLE_EQ(fade->back->get_width(), c.sheetW);
    EXPECT_DOUBLE_EQ(fade->back->get_height(), c.sheetH);
    // No frame runs after this, so the fields checked below hold what start itself worked out.
    fade->start(c.status);
    EXPECT_EQ(fade->tweenStr, c.prop);
    EXPECT_DOUBLE_EQ(fade->tweenValStart, c.from);
    EXPECT_DOUBLE_EQ(fade->tweenValEnd, c.to);
    EXPECT_EQ(fade->tweenStr2, c.prop2);
    if (!c.prop2.empty()) {
      EXPECT_DOUBLE_EQ(fade->tweenValStart2, c.from2);
      EXPECT_DOUBLE_EQ(fade->tweenValEnd2, c.to2);
    }
    // Reads back the property of the first tween; for a diagonal that is x, and y is not looked at
    // here.
    double shown = c.prop == "alpha" ? fade->back->get_alpha() : c.prop == "x" ? fade->back->x : fade->back->y;
    EXPECT_DOUBLE_EQ(shown, c.from) << "the start value shows at once";
    fade->destroy();
  }
}

TEST_F(TransitionEffectsTest, WipeSheetIsSolidOnItsLeadingHalfOnly) {
  auto fade = make<TransitionFade>(data("fade", 1, 0));
  auto pixels = fade->back->get_pixels();
  ASSERT_EQ(pixels->get_width(), 2 * W);
  ASSERT_EQ(pixels->get_height(), 1);
  // For a move to the right the left end comes to rest over the screen, so this end must carry the
  // full colour.
  EXPECT_EQ(pixels->getPixel32(10, 0), 0xFF102030u);
  EXPECT_LT(pixels->getPixel32(2 * W - 1, 0) >> 24, 0x10u) << "the soft edge fades out";
  // The sheet is private: a plain rectangle of the same size and colour is another graphic.
  auto plain = make<flixel::FlxSprite>();
  plain->makeGraphic(2 * W, 1, flixel::util::FlxColor(0xFF102030u));
  EXPECT_NE(plain->graphic, fade->back->graphic);
}

TEST_F(TransitionEffectsTest, FadeFinishesAtTheTimerUpdateAfterItsTween) {
  auto d = data("fade");
  // A tenth of a second is about five of the game's 20 ms steps.
  d->duration = 0.1;
  auto fade = make<TransitionFade>(d);
  int calls = 0;
  fade->finishCallback = Callable::from([&] { ++calls; });
  fade->start(TransitionStatus::IN);
  int frames = 0;
  // The fade belongs to no state here, so the test updates it by hand, while game.frame() moves
  // the tweens and timers. The cap of 100 frames turns a tween that never ends into a failed check
  // instead of a hang.
  while (fade->back->get_alpha() < 1 && frames < 100) {
    fade->update(FlxG::elapsed);
    game.frame();
    ++frames;
  }
  EXPECT_EQ(fade->back->get_alpha(), 1);
  EXPECT_FALSE(fade->finished) << "not in the step that ended the tween";
  EXPECT_EQ(calls, 0);
  // One more frame lets the timer run, and that is where the finish is reported.
  game.frame();
  EXPECT_TRUE(fade->finished);
  EXPECT_EQ(calls, 1);
  // The callback is dropped once it has been called, so it cannot run twice or keep what it
  // captured.
  EXPECT_FALSE(fade->finishCallback);
  EXPECT_TRUE(d->tweenOptions->get("onComplete").isCallable()) << "the effect's finish went into the shared record";
}

TEST_F(TransitionEffectsTest, ACallbackInstalledByTheFinishStaysInstalled) {
  auto d = data("fade");
  // A single step long, so five frames leave room for both the tween and the timer that follows
  // it.
  d->duration = 0.02;
  auto fade = make<TransitionFade>(d);
  int second = 0;
  // The outer callback replaces itself while it is running. Clearing the field after the call
  // would wipe the new one, so the finish has to clear it beforehand. The new one must not run
  // either, because the effect finishes just once.
  fade->finishCallback = Callable::from([&] { fade->finishCallback = Callable::from([&] { ++second; }); });
  fade->start(TransitionStatus::IN);
  for (int i = 0; i < 5; ++i) game.frame();
  EXPECT_TRUE(fade->finished);
  EXPECT_TRUE(fade->finishCallback);
  EXPECT_EQ(second, 0);
}

TEST_F(TransitionEffectsTest, TileGridSizeAndPlaces) {
  // Part of a tile still needs a whole one: 100 / 32 gives 4 columns and 50 / 32 gives 2 rows, so
  // 8 tiles. They are stored row by row, which puts index 3 at the end of the first row and index
  // 7 at the end of the second.
  auto small = make<TransitionTiles>(data("tiles", 0, 0, make<FlxRect>(0, 0, 100, 50)));
  auto& tiles = small->_grpSprites->get_members();
  ASSERT_EQ(tiles.size(), 8u);
  EXPECT_EQ(tiles[3]->x, 96);
  EXPECT_EQ(tiles[7]->y, 32);
  EXPECT_EQ(tiles[0]->numFrames, 17) << "the diamond strip";
  auto host = make<Transition>(data("tiles", 0, 0, make<FlxRect>(0, 0, 100, 50)));
  auto hosted = host->_effect.cast<TransitionTiles>()->_grpSprites->get_members()[0];
  EXPECT_EQ(hosted->scrollFactor->x, 0) << "fixed on the screen inside the host";
  EXPECT_EQ(static_cast<uint32_t>(tiles[0]->color), 0xFF102030u);

  auto right = make<TransitionTiles>(data("tiles", 1, 0));
  auto& sweep = right->_grpSprites->get_members();
  // 1280 / 32 is exactly 40 columns, and 720 / 32 = 22.5 rounds up to 23 rows.
  ASSERT_EQ(sweep.size(), 40u * 23u);
  for (int c : {0, 1, 5, 39}) {
    // The delay grows by 0.025 s per column, the one second duration divided by 40 columns, so the
    // last column waits 0.975 s. Index 40 * 7 + c is the same column in the eighth row.
    EXPECT_NEAR(sweep[static_cast<size_t>(c)]->_delay, 0.025 * c, 1e-9) << "column " << c;
    EXPECT_NEAR(sweep[static_cast<size_t>(40 * 7 + c)]->_delay, 0.025 * c, 1e-9) << "whatever the row";
  }

  // For a move to the left the grid is laid out from the right edge, so the first tile in the list
  // is still the first to start.
  auto left = make<TransitionTiles>(data("tiles", -1, 0));
  EXPECT_EQ(left->_grpSprites->get_members()[0]->x, 1280 - 32);
  EXPECT_EQ(left->_grpSprites->get_members()[1]->x, 1280 - 64);
}

TEST_F(TransitionEffectsTest, TileDataDefaultsAreWrittenIntoTheData) {
  auto d = data("tiles", 0, 0, make<FlxRect>(0, 0, 64, 32));
  // The effect itself is dropped at once. What matters is that its constructor filled in the
  // record of the data it was handed, which the caller still holds.
  make<TransitionTiles>(d);
  ASSERT_TRUE(d->tileData);
  EXPECT_EQ(d->tileData->keys(), (std::vector<std::string>{"asset", "width", "height"}));
  EXPECT_TRUE(d->tileData->get("asset").isNull());
  EXPECT_EQ(d->tileData->get("width").asInt(), 32);
  EXPECT_EQ(d->tileData->get("height").asInt(), 32);
}

TEST_F(TransitionEffectsTest, ZeroOrMissingTileSidesDoNotDivideByZero) {
  auto zero = data("tiles", 0, 0, make<FlxRect>(0, 0, 4, 40));
  // With the width taken as 1, a region of 4 by 40 gives 4 columns, and 40 / 32 rounds up to 2
  // rows.
  zero->tileData = Record::of({{"asset", Value()}, {"width", 0}, {"height", 32}});
  auto tiles = make<TransitionTiles>(zero);
  EXPECT_EQ(tiles->_grpSprites->get_members().size(), 4u * 2u) << "a zero width counts as one pixel";

  auto missing = data("tiles", 0, 0, make<FlxRect>(0, 0, 64, 64));
  // Both sides are absent here, so 64 by 64 splits into 2 by 2 tiles.
  missing->tileData = Record::of({{"asset", Value()}});
  EXPECT_EQ(make<TransitionTiles>(missing)->_grpSprites->get_members().size(), 4u) << "missing sides read as 32";
}

TEST_F(TransitionEffectsTest, ATileGrowsAfterItsDelayThenShowsFull) {
  auto tile = make<FlxTransitionSprite>(0, 0, 0.05);
  EXPECT_EQ(tile->status, TransitionStatus::FULL);
  tile->setStatus(TransitionStatus::EMPTY);
  EXPECT_EQ(tile->status, TransitionStatus::EMPTY);
  tile->start(TransitionStatus::IN);
  // The delay is 0.05 s. After 0.04 s the tile still waits, and the next 0.02 s brings the sum to
  // 0.06 s and starts the growth.
  tile->update(0.04);
  EXPECT_EQ(tile->status, TransitionStatus::EMPTY) << "still waiting";
  tile->update(0.02);
  EXPECT_EQ(tile->status, TransitionStatus::IN);
  for (int i = 0; i < 40 && tile->status == TransitionStatus::IN; ++i) tile->update(0.025);
  EXPECT_EQ(tile->status, TransitionStatus::FULL);
  EXPECT_EQ(tile->animation->get_name().value_or(""), "full");
}

TEST_F(TransitionEffectsTest, TilesFinishOnceEveryTileShowsTheEndStatus) {
  // Three tiles in one row with rising delays, so they end at different times and the finish has
  // to wait for the last of them.
  auto tiles = make<TransitionTiles>(data("tiles", 1, 0, make<FlxRect>(0, 0, 96, 32)));
  int calls = 0;
  tiles->finishCallback = Callable::from([&] { ++calls; });
  tiles->setStatus(TransitionStatus::EMPTY);
  tiles->start(TransitionStatus::IN);
  for (int i = 0; i < 200 && !tiles->finished; ++i) {
    // The update moves the tiles and the frame moves the timer that carries the report, so both
    // are needed in each round.
    tiles->update(0.02);
    game.frame();
  }
  EXPECT_TRUE(tiles->finished);
  EXPECT_EQ(calls, 1);
  for (auto& t : tiles->_grpSprites->get_members()) EXPECT_EQ(t->status, TransitionStatus::FULL);
}

TEST_F(TransitionEffectsTest, AStripTooShortToGrowStillFinishes) {
  auto strip = make<platform::display::BitmapData>(64, 32, true, 0xFFFFFFFFu);  // two frames
  auto d = data("tiles", 0, 0, make<FlxRect>(0, 0, 32, 32));
  // The strip holds frames 0 and 1 only, so there are no frames for the growth animation. The
  // finish must not depend on that animation having run.
  d->tileData = Record::of({{"asset", Value(strip)}, {"width", 32}, {"height", 32}});
  auto tiles = make<TransitionTiles>(d);
  tiles->setStatus(TransitionStatus::FULL);
  tiles->start(TransitionStatus::OUT);
  for (int i = 0; i < 10 && !tiles->finished; ++i) {
    tiles->update(0.02);
    game.frame();
  }
  EXPECT_TRUE(tiles->finished);
}

TEST_F(TransitionEffectsTest, HostUpdatesItsEffectOncePerFrame) {
  auto d = data("tiles", 0, 0, make<FlxRect>(0, 0, 32, 32));
  auto host = make<Transition>(d);
  auto effect = host->_effect.cast<TransitionTiles>();
  ASSERT_TRUE(effect);
  auto tile = effect->_grpSprites->get_members()[0];
  // Chosen between one step of 0.02 s and two. If the host updated its effect a second time in the
  // same frame, 0.04 s would be counted and the tile would start too early.
  tile->_delay = 0.03;
  host->setStatus(TransitionStatus::EMPTY);
  host->start(TransitionStatus::IN);
  host->update(0.02);
  EXPECT_EQ(tile->status, TransitionStatus::EMPTY) << "0.02 s counted, not 0.04";
  host->update(0.02);
  EXPECT_EQ(tile->status, TransitionStatus::IN);
}

TEST_F(TransitionEffectsTest, HostWithoutAnEffectAndRepeatedDestroy) {
  // A type that is neither "fade" nor "tiles" leaves the host without an effect. Each call below
  // must then do nothing, and a callback handed over is not kept.
  auto host = make<Transition>(data("wipe"));
  EXPECT_FALSE(host->_effect);
  host->setStatus(TransitionStatus::FULL);
  host->start(TransitionStatus::OUT);
  EXPECT_FALSE(host->set_finishCallback(Callable::from([] {})));
  EXPECT_FALSE(host->get_finishCallback());
  host->update(0.02);
  host->destroy();

  auto fade = make<Transition>(data("fade"));
  fade->set_finishCallback(Callable::from([] {}));
  EXPECT_TRUE(fade->get_finishCallback());
  // Keeps the effect alive after the host lets go of it, so that it can be destroyed once more
  // from outside.
  auto effect = fade->_effect;
  fade->destroy();
  EXPECT_FALSE(fade->_effect);
  effect->destroy();  // a third time
  EXPECT_FALSE(effect->finishCallback);
}

}  // namespace
