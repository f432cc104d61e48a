/*
 * Checks ColorSwap's values without drawing anything. The setters write to the shader's uTime
 * array, with hue at index 0, saturation at 1 and brightness at 2, and the tests read the changes
 * back from there. The outline flag is a one-element array in which 0 means off.
 */
#include "ColorSwap.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Value.h"

using platform::rt::make;
using platform::rt::Value;

namespace {

TEST(ColorSwapTest, StartsUnshiftedWithTheOutlineOff) {
  auto swap = make<ColorSwap>();
  ASSERT_TRUE(swap->shader);
  ASSERT_TRUE(swap->shader->get_uTime());
  EXPECT_EQ(swap->shader->get_uTime()->value, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(swap->shader->get_awesomeOutline()->value, (std::vector<double>{0}));
  EXPECT_TRUE(swap->shader->get_glslGenerated());
}

TEST(ColorSwapTest, SettersWriteTheirElementOfTheShift) {
  auto swap = make<ColorSwap>();
  EXPECT_EQ(swap->set_hue(0.5), 0.5);
  EXPECT_EQ(swap->set_saturation(-0.25), -0.25);
  EXPECT_EQ(swap->set_brightness(0.75), 0.75);
  EXPECT_EQ(swap->shader->get_uTime()->value, (std::vector<double>{0.5, -0.25, 0.75}));
  // Writing hue again replaces element 0 alone, and -0.1 is stored as given, not wrapped to 0.9.
  swap->set_hue(-0.1);
  EXPECT_EQ(swap->shader->get_uTime()->value, (std::vector<double>{-0.1, -0.25, 0.75}));
}

TEST(ColorSwapTest, EachOwnerHasItsOwnShift) {
  auto a = make<ColorSwap>();
  auto b = make<ColorSwap>();
  a->set_hue(0.5);
  // With a shared shader, the 0.5 set through a would show up in b's array too.
  EXPECT_NE(a->shader.get(), b->shader.get());
  EXPECT_EQ(b->shader->get_uTime()->value, (std::vector<double>{0, 0, 0}));
}

TEST(ColorSwapTest, ValuesAndTheOutlineAreSettableByName) {
  auto swap = make<ColorSwap>();
  // The Value refers to the same object, so what is set by name shows through swap.
  Value v(swap);
  v.set("hue", Value(0.25));
  v.set("brightness", Value(-1.0));
  v.set("awesomeOutline", Value(true));
  EXPECT_EQ(swap->get_hue(), 0.25);
  EXPECT_EQ(v.get("brightness").asFloat(), -1);
  EXPECT_EQ(swap->shader->get_uTime()->value, (std::vector<double>{0.25, 0, -1}));
  EXPECT_TRUE(swap->shader->get_awesomeOutline()->getBool());
  EXPECT_TRUE(v.get("shader").as<ColorSwapShader>());
}

}  // namespace
