/*
 * Checks the on-screen pad's text description and the picture it describes. The description is
 * read both from a directly made object and from one made by class name. The frames cut from the
 * picture are then compared with its size and sampled for paint, so a rectangle that has drifted
 * away from the artwork shows up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/GraphicVirtualInput.h"
#include "engine/system/VirtualInputData.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::FlxG;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::system::GraphicVirtualInput;
using flixel::system::VirtualInputData;
using platform::rt::make;

namespace {

class VirtualInputTest : public gfxtest::GraphicsTest {};

}  // namespace

TEST_F(VirtualInputTest, TheDescriptionIsElevenPackerLines) {
  auto data = make<VirtualInputData>();
  EXPECT_EQ(data->get_length(), 206);
  std::string text = data->toString();
  EXPECT_EQ(text.substr(0, 20), "base = 266 46 84 84\n");
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(VirtualInputData::resourceName, "__ASSET__:file_flixel_system_VirtualInputData");
  // Made by name with a length: the resource still replaces the content.
  const auto* type = platform::rt::Reflection::resolveClass("flixel.system.VirtualInputData");
  ASSERT_TRUE(type);
  // The 3 asks for a much shorter buffer than the 206 bytes expected above, yet the text must come
  // out the same.
  auto byName = type->create(std::vector<platform::rt::Value>{platform::rt::Value(3)}).cast<VirtualInputData>();
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->toString(), text);
}

TEST_F(VirtualInputTest, ThePadFramesLieInsideThePicture) {
  auto picture = make<GraphicVirtualInput>();
  EXPECT_EQ(picture->get_width(), 399);
  EXPECT_EQ(picture->get_height(), 183);
  auto frames = flixel::system::FlxAssets::getVirtualInputFrames();
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->get_numFrames(), 11);
  // Matches the description's first line, "base = 266 46 84 84".
  auto base = frames->getByIndex(0);
  EXPECT_EQ(base->name, std::optional<std::string>("base"));
  EXPECT_DOUBLE_EQ(base->frame->x, 266);
  EXPECT_DOUBLE_EQ(base->frame->y, 46);
  EXPECT_DOUBLE_EQ(base->frame->width, 84);
  EXPECT_DOUBLE_EQ(base->frame->height, 84);
  for (const auto& f : frames->frames) {
    // Clamping would have shrunk a rectangle reaching outside.
    EXPECT_DOUBLE_EQ(f->frame->width, f->sourceSize->x) << *f->name;
    EXPECT_DOUBLE_EQ(f->frame->height, f->sourceSize->y) << *f->name;
    // For base the right edge is 266 + 84 = 350 and the bottom 46 + 84 = 130, both within 399 x
    // 183.
    EXPECT_LE(f->frame->x + f->frame->width, 399) << *f->name;
    EXPECT_LE(f->frame->y + f->frame->height, 183) << *f->name;
    // Every piece is drawn: its centre is not transparent.
    uint32_t centre = picture->getPixel32(static_cast<int32_t>(f->frame->x + 22),
                                          static_cast<int32_t>(f->frame->y + f->frame->height / 2));
    // The top byte is alpha. For base the sampled point is (266 + 22, 46 + 42) = (288, 88).
    EXPECT_GT(centre >> 24, 0u) << *f->name;
  }
  // The last pixel of the picture is empty, so the alpha test in the loop does tell paint from
  // background.
  EXPECT_EQ(picture->getPixel32(398, 182) >> 24, 0u);
  // A new picture, and so a new cached graphic, on every call.
  auto again = flixel::system::FlxAssets::getVirtualInputFrames();
  EXPECT_NE(again->parent.get(), frames->parent.get());
}
