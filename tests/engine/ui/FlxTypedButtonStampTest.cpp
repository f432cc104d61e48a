// Buttons copying their pictures into a run-time atlas.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/input/InputTestGame.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"

namespace {

using flixel::FlxG;
using flixel::graphics::atlas::FlxAtlas;
using flixel::ui::FlxButton;
using platform::rt::make;
using platform::rt::Ref;

// Stamping works on the button's and the label's graphics, so a running game is needed to create
// them and to step the animation afterwards.
class FlxTypedButtonStampTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
};

}  // namespace

TEST_F(FlxTypedButtonStampTest, ButtonAndLabelMoveIntoTheAtlas) {
  auto atlas = make<FlxAtlas>("buttons");
  auto b = make<FlxButton>(10, 10, std::string("Go"));
  FlxG::get_state()->add(b);
  ASSERT_TRUE(b->stampOnAtlas(atlas));
  auto atlasGraphic = atlas->get_graphic();
  ASSERT_TRUE(atlasGraphic);
  // Three 80 x 20 tiles of the atlas copy, the status animations rebuilt.
  auto tiles = b->get_frames().cast<flixel::graphics::frames::FlxTileFrames>();
  ASSERT_TRUE(tiles);
  // Same graphic object, not an equal one: button and label end up drawing from a single texture.
  EXPECT_EQ(tiles->parent.get(), atlasGraphic.get());
  EXPECT_EQ(tiles->get_numFrames(), 3);
  // Index 2 is the last of the three status tiles, so its size shows that the whole sheet was cut
  // up again.
  EXPECT_DOUBLE_EQ(tiles->getByIndex(2)->sourceSize->x, 80);
  EXPECT_DOUBLE_EQ(tiles->getByIndex(2)->sourceSize->y, 20);
  game.frame();
  EXPECT_EQ(b->animation->get_name().value_or(""), "normal");
  ASSERT_TRUE(b->label);
  EXPECT_EQ(b->label->get_frames()->parent.get(), atlasGraphic.get());
  // One node for the button's sheet and one for the label's picture.
  EXPECT_EQ(atlas->nodes.size(), 2u);

  // An atlas too small for the sheet refuses it.
  auto tiny = make<FlxAtlas>("tiny", false, 1, false, flixel::math::FlxPoint::get(16, 16),
                             flixel::math::FlxPoint::get(32, 32));
  // A single 80 x 20 tile is already wider than the 32 pixels given as the larger size. The
  // refusal is a false result, not an exception.
  auto other = make<FlxButton>(0, 0);
  EXPECT_FALSE(other->stampOnAtlas(tiny));
  tiny->destroy();
  atlas->destroy();
}
