// The sprite group: members shifted on joining and leaving, moved with the
// group, and the group's properties passed on to them.

#include "engine/core/FlxTypedSpriteGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxBasic;
using flixel::FlxCameraList;
using flixel::FlxSprite;
using flixel::group::FlxSpriteGroup;
using flixel::group::FlxTypedGroupBase;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

// Sets the size directly, so the geometry tests need no image. The default of 0 suits the tests
// that look at positions or flags only.
Ref<FlxSprite> sprite(double x = 0, double y = 0, double width = 0, double height = 0) {
  auto s = make<FlxSprite>(x, y);
  s->setSize(width, height);
  return s;
}

// Compares world positions, which already contain the group's shift. `what` is printed with a
// failure to tell the steps of one test apart.
void expectAt(const Ref<FlxSprite>& s, double x, double y, const std::string& what = "") {
  EXPECT_DOUBLE_EQ(s->get_x(), x) << what;
  EXPECT_DOUBLE_EQ(s->get_y(), y) << what;
}

}  // namespace

TEST(FlxSpriteGroupTest, MembersMoveWithTheGroup) {
  auto group = make<FlxSpriteGroup>(100, 50);
  auto member = sprite(10, 10);
  EXPECT_EQ(group->add(member), member);
  expectAt(member, 110, 60, "shifted on joining");
  // Members hold world positions, so changing the group moves them by the difference: 120 - 100 =
  // 20 takes x from 110 to 130.
  group->set_x(120);
  expectAt(member, 130, 60, "moved by the difference");
  group->set_y(40);
  expectAt(member, 130, 50);
  // Gives the member a list of its own, so that the reset to the default cameras on leaving can be
  // noticed.
  member->set_cameras(make<FlxCameraList>());
  EXPECT_EQ(group->remove(member), member);
  // Leaving subtracts where the group stands now, (120, 40), not where it stood on joining. 130 -
  // 120 and 50 - 40 bring back the original (10, 10).
  expectAt(member, 10, 10, "shifted back on leaving");
  EXPECT_EQ(member->get_cameras(), flixel::FlxCamera::_defaultCameras);
  EXPECT_EQ(group->get_length(), 1) << "a hole is left without splice";
}

// A sprite may be shifted and faded only when it really enters the group. Duplicates, sprites
// refused for lack of room and strangers must come out unchanged, or their positions would drift
// with each failed call.
TEST(FlxSpriteGroupTest, OnlySpritesTheInnerGroupTakesAreChanged) {
  auto group = make<FlxSpriteGroup>(100, 50, 2);
  group->set_alpha(0.5);
  auto a = sprite(10, 10);
  group->add(a);
  // The second add finds the sprite already held. Shifting it again would put it at (210, 110).
  group->add(a);
  expectAt(a, 110, 60, "added twice, shifted once");
  EXPECT_DOUBLE_EQ(a->get_alpha(), 0.5);
  EXPECT_EQ(group->insert(0, a), a);
  expectAt(a, 110, 60, "inserted while held");

  auto b = sprite(1, 1);
  group->insert(0, b);
  expectAt(b, 101, 51);
  auto refused = sprite(5, 5);
  // The returned sprite does not show whether it was taken, since a full group returns it too.
  // Only its unchanged place and alpha tell.
  EXPECT_EQ(group->add(refused), refused) << "a full group hands the sprite back";
  EXPECT_EQ(group->insert(1, refused), refused);
  expectAt(refused, 5, 5, "refused, so not shifted");
  EXPECT_DOUBLE_EQ(refused->get_alpha(), 1);
  EXPECT_EQ(group->get_length(), 2);

  auto stranger = sprite(7, 7);
  stranger->set_cameras(make<FlxCameraList>());
  // Null means the sprite was not a member. Neither its position nor its cameras may be reset in
  // that case.
  EXPECT_EQ(group->remove(stranger), nullptr);
  expectAt(stranger, 7, 7, "not a member, left alone");
  EXPECT_NE(stranger->get_cameras(), flixel::FlxCamera::_defaultCameras);

  // A freed slot takes a sprite even when the group is full.
  group->remove(b);
  auto c = sprite(0, 0);
  group->add(c);
  expectAt(c, 100, 50);
  EXPECT_EQ(group->get_members()[0], c);
}

// Each call returns null and leaves the length at 0, so no empty slot is made for a null sprite.
TEST(FlxSpriteGroupTest, NullSpritesAreIgnored) {
  auto group = make<FlxSpriteGroup>(10, 10);
  EXPECT_EQ(group->add(nullptr), nullptr);
  EXPECT_EQ(group->insert(0, nullptr), nullptr);
  EXPECT_EQ(group->remove(nullptr), nullptr);
  EXPECT_EQ(group->get_length(), 0);
}

TEST(FlxSpriteGroupTest, SetPositionMovesOnlyExistingMembers) {
  auto group = make<FlxSpriteGroup>();
  auto shown = sprite(1, 1);
  auto gone = sprite(2, 2);
  group->add(shown);
  group->add(gone);
  gone->set_exists(false);
  // The two ways of moving a group differ for members that do not exist: setPosition passes them
  // over, while set_x below moves them too.
  group->setPosition(10, 20);
  expectAt(shown, 11, 21);
  expectAt(gone, 2, 2, "setPosition skips it");
  EXPECT_DOUBLE_EQ(group->get_x(), 10);
  EXPECT_DOUBLE_EQ(group->get_y(), 20);
  group->set_x(30);
  expectAt(shown, 31, 21);
  // The difference is 30 - 10 = 20, added to the 2 that setPosition had left alone. The skipped
  // member therefore no longer keeps its old distance from the group.
  expectAt(gone, 22, 2, "setting x moves every member");
}

TEST(FlxSpriteGroupTest, AlphaScalesOrSetsTheMembers) {
  struct Case {
    const char* name;
    bool directAlpha;
    double first, second;
  };
  // By default the members are multiplied by new / old alpha, so 0.5 becomes 0.25 and their
  // relation is kept. With directAlpha they all receive the group's value.
  const Case cases[] = {{"relative", false, 0.5, 0.25}, {"direct", true, 0.5, 0.5}};
  for (const Case& c : cases) {
    auto group = make<FlxSpriteGroup>();
    group->directAlpha = c.directAlpha;
    auto a = sprite();
    auto b = sprite();
    b->set_alpha(0.5);
    group->add(a);
    group->add(b);
    group->set_alpha(0.5);
    EXPECT_DOUBLE_EQ(a->get_alpha(), c.first) << c.name;
    EXPECT_DOUBLE_EQ(b->get_alpha(), c.second) << c.name;
  }

  auto group = make<FlxSpriteGroup>();
  // Values outside 0 to 1 are clamped, and the setter returns the clamped value instead of the one
  // passed in.
  EXPECT_DOUBLE_EQ(group->set_alpha(1.5), 1);
  EXPECT_DOUBLE_EQ(group->get_alpha(), 1);
  auto hidden = sprite();
  hidden->set_alpha(0);
  group->add(hidden);
  group->set_alpha(0.5);
  // Going from 0.5 to 1 multiplies by 2, and 0 * 2 is still 0.
  group->set_alpha(1);
  EXPECT_DOUBLE_EQ(hidden->get_alpha(), 0) << "a hidden member stays hidden";
  // Once the group was at 0, the next value is given as it is.
  auto a = sprite();
  group->add(a);
  // Clamped to 0, which wipes out the members' own levels: they are all 0 now and no factor could
  // bring the differences back.
  group->set_alpha(-1);
  EXPECT_DOUBLE_EQ(group->get_alpha(), 0);
  EXPECT_DOUBLE_EQ(a->get_alpha(), 0);
  group->set_alpha(0.75);
  EXPECT_DOUBLE_EQ(a->get_alpha(), 0.75);
  // With an old alpha of 0 there is no ratio to scale by, so the value is assigned. The member
  // that was hidden before becomes visible as well.
  EXPECT_DOUBLE_EQ(hidden->get_alpha(), 0.75);
}

// The size is worked out from the members when it is asked for: x runs from 0 to 30 + 5 = 35 and y
// from 0 to 2 + 8 = 10. Moving the group shifts them together and leaves it unchanged.
TEST(FlxSpriteGroupTest, SizeIsTheMembersExtent) {
  auto group = make<FlxSpriteGroup>(500, 500);
  EXPECT_EQ(group->get_width(), 0);
  EXPECT_EQ(group->get_height(), 0);
  auto a = sprite(0, 0, 10, 4);
  auto b = sprite(30, 2, 5, 8);
  group->add(a);
  group->add(b);
  group->setPosition(0, 0);
  // Wherever the group stands.
  group->setPosition(-200, 7);
  EXPECT_DOUBLE_EQ(group->get_width(), 35);
  EXPECT_DOUBLE_EQ(group->get_height(), 10);
  group->set_width(99);
  EXPECT_DOUBLE_EQ(group->get_width(), 35) << "writing the size changes nothing";
  // The read by name has to go through the getter too, or it would miss the computed value.
  EXPECT_DOUBLE_EQ(Reflection::getField(*group, "width").asFloat(), 35);
  group->remove(a);
  group->remove(b);
  // The list still has two slots, both null, and the measuring has to skip them and arrive at 0.
  EXPECT_EQ(group->get_width(), 0) << "only empty slots left";
}

// Changing the group's points in place is enough to reach the members, without assigning a new
// point to the group.
TEST(FlxSpriteGroupTest, PointsAreCopiedToTheMembers) {
  auto group = make<FlxSpriteGroup>();
  auto member = sprite();
  member->scale->set(3, 3);
  member->offset->set(1, 1);
  group->add(member);
  group->scale->set(2, 2);
  EXPECT_DOUBLE_EQ(member->scale->x, 2);
  EXPECT_DOUBLE_EQ(member->scale->y, 2);
  // Only x is set, but the member's y falls from 1 to 0 because the group's y is copied along. A
  // member's own offset does not survive a change to one coordinate.
  group->offset->set_x(5);
  EXPECT_DOUBLE_EQ(member->offset->x, 5);
  EXPECT_DOUBLE_EQ(member->offset->y, 0) << "the group's whole point is copied";
  group->origin->set(4, 6);
  EXPECT_DOUBLE_EQ(member->origin->y, 6);
  group->scrollFactor->set_y(0.5);
  EXPECT_DOUBLE_EQ(member->scrollFactor->y, 0.5);
  // A sprite joining takes the group's scroll factor.
  auto late = sprite();
  group->add(late);
  EXPECT_DOUBLE_EQ(late->scrollFactor->y, 0.5);
}

TEST(FlxSpriteGroupTest, FlagsAndPropertiesPassOn) {
  auto group = make<FlxSpriteGroup>();
  auto a = sprite();
  auto b = sprite();
  group->add(a);
  group->add(b);
  group->set_visible(false);
  group->set_active(false);
  group->set_flipX(true);
  group->set_color(flixel::util::FlxColor(0x112233));
  // Both members start at angle 0, so adding the difference of 30 looks the same as setting it.
  // The next part tells the two apart.
  group->set_angle(30);
  group->set_solid(false);
  group->set_immovable(true);
  for (const auto& m : {a, b}) {
    EXPECT_FALSE(m->get_visible());
    EXPECT_FALSE(m->get_active());
    EXPECT_TRUE(m->get_flipX());
    EXPECT_EQ(m->get_color(), flixel::util::FlxColor(0x112233));
    EXPECT_DOUBLE_EQ(m->get_angle(), 30);
    EXPECT_FALSE(m->get_solid());
    EXPECT_TRUE(m->get_immovable());
  }
  // Turning the group from 30 to 35 adds 5 to the member's own 10, giving 15.
  b->set_angle(10);
  group->set_angle(35);
  EXPECT_DOUBLE_EQ(b->get_angle(), 15) << "angles move by the difference";

  auto cameras = make<FlxCameraList>();
  // Existing members are given the very same list object, not a copy.
  group->set_cameras(cameras);
  EXPECT_EQ(a->get_cameras(), cameras);
  auto late = sprite();
  group->add(late);
  EXPECT_EQ(late->get_cameras(), cameras) << "a joining sprite takes the group's own list";
}

TEST(FlxSpriteGroupTest, ClipRectMovesIntoEachMember) {
  auto group = make<FlxSpriteGroup>(100, 50);
  auto member = sprite(10, 20);
  group->add(member);
  // The rectangle is given relative to the group, and each member needs it relative to itself. The
  // member stands 10 right of and 20 below the group, so its rectangle starts at (-10, -20) with
  // the size unchanged.
  group->set_clipRect(FlxRect::get(0, 0, 20, 30));
  // Ends the test if no rectangle arrived, as the checks below read through it.
  ASSERT_TRUE(member->clipRect);
  EXPECT_DOUBLE_EQ(member->clipRect->x, -10);
  EXPECT_DOUBLE_EQ(member->clipRect->y, -20);
  EXPECT_DOUBLE_EQ(member->clipRect->width, 20);
  EXPECT_DOUBLE_EQ(member->clipRect->height, 30);
  group->set_clipRect(nullptr);
  EXPECT_FALSE(member->clipRect);
}

TEST(FlxSpriteGroupTest, KillReviveAndReset) {
  auto group = make<FlxSpriteGroup>(3, 3);
  auto a = sprite(1, 1);
  auto b = sprite(2, 8);
  group->add(a);
  group->add(b);
  group->kill();
  for (const auto& m : {a, b}) {
    EXPECT_FALSE(m->get_exists());
    EXPECT_FALSE(m->get_alive());
  }
  group->revive();
  for (const auto& m : {a, b}) {
    EXPECT_TRUE(m->get_exists());
    EXPECT_TRUE(m->get_alive());
  }
  // Killed again so that the check after reset shows that resetting also revives the members.
  group->kill();
  group->reset(5, 5);
  EXPECT_DOUBLE_EQ(group->get_x(), 5);
  EXPECT_DOUBLE_EQ(group->get_y(), 5);
  for (const auto& m : {a, b}) {
    // Reset puts each member exactly on the group's new position. Their offsets of (1, 1) and (2,
    // 8) are lost, unlike with a move.
    expectAt(m, 5, 5);
    EXPECT_TRUE(m->get_exists());
  }
}

TEST(FlxSpriteGroupTest, RecycleDoesNotShift) {
  auto group = make<FlxSpriteGroup>(100, 100);
  // The group is empty, so the factory is used and its sprite joins without the shift that add
  // applies. It stays at (1, 2) although the group stands at (100, 100), so the caller has to
  // place it.
  Ref<FlxSprite> made = group->recycle(nullptr, [] { return sprite(1, 2); });
  ASSERT_TRUE(made);
  expectAt(made, 1, 2);
  EXPECT_EQ(group->get_length(), 1);
}

TEST(FlxSpriteGroupTest, UpdateMovesTheGroupWithItsMembers) {
  auto group = make<FlxSpriteGroup>();
  auto member = sprite(0, 0);
  group->add(member);
  group->velocity->set(60, 0);
  group->update(0.5);
  EXPECT_DOUBLE_EQ(group->get_x(), 30);
  EXPECT_DOUBLE_EQ(member->get_x(), 30);
}

// A nested group is shifted like any other sprite and passes the shift on: 15 + 10 = 25 on joining
// the inner group, + 100 = 125 with the outer one, and - 50 = 75 when that moves.
TEST(FlxSpriteGroupTest, NestedGroupsCarryTheirMembers) {
  auto outer = make<FlxSpriteGroup>(100, 0);
  auto inner = make<FlxSpriteGroup>(10, 0);
  auto member = sprite(15, 0);
  inner->add(member);
  expectAt(member, 25, 0);
  outer->add(inner);
  expectAt(member, 125, 0);
  outer->set_x(50);
  expectAt(member, 75, 0);
}

TEST(FlxSpriteGroupTest, GroupWalksReachTheMembers) {
  auto group = make<FlxSpriteGroup>();
  auto member = sprite();
  group->add(member);
  EXPECT_EQ(group->get_flixelType(), FlxBasic::SPRITEGROUP);
  // The sprite group is a sprite by type and keeps its members in an inner group. Walks have to
  // resolve it to that group, or they would treat it as a single sprite.
  EXPECT_EQ(FlxTypedGroupBase::resolveGroup(group.get()), group->group.get());
  // Overlap tests ask the members.
  member->setSize(10, 10);
  EXPECT_TRUE(group->overlapsPoint(FlxPoint::get(5, 5), true));
  // Hiding the only member makes the same point miss, so the test depends on what the members
  // show, not just on where they are.
  member->set_visible(false);
  EXPECT_FALSE(group->overlapsPoint(FlxPoint::get(5, 5), true));
}

TEST(FlxSpriteGroupTest, FlickerBlinksEveryMember) {
  auto group = make<FlxSpriteGroup>();
  auto member = sprite();
  group->add(member);
  auto flicker = flixel::effects::FlxFlicker::flicker(group.get(), 0);
  // Runs one blink step by hand with the flicker's own timer, so the test does not have to let
  // time pass.
  flicker->flickerProgress(flicker->timer.get());
  EXPECT_FALSE(member->get_visible());
  // Stopping must make the member visible again, even when it comes in the dark half of a blink.
  flixel::effects::FlxFlicker::stopFlickering(group.get());
  EXPECT_TRUE(member->get_visible());
}

TEST(FlxSpriteGroupTest, CloneCopiesPlaceAndMembers) {
  auto group = make<FlxSpriteGroup>(40, 0, 3);
  group->add(sprite(1, 0));
  // clone returns a more general type. The cast gives an empty reference if the copy is not a
  // sprite group, which the next line checks.
  auto copy = group->clone().cast<FlxSpriteGroup>();
  ASSERT_TRUE(copy);
  EXPECT_DOUBLE_EQ(copy->get_x(), 40);
  EXPECT_EQ(copy->get_maxSize(), 3);
  ASSERT_EQ(copy->get_length(), 1);
  // The copy has sprites of its own, so changing or destroying one group leaves the other's
  // members alone.
  EXPECT_NE(copy->get_members()[0], group->get_members()[0]);
}

// Destroying the group destroys its members too. The reference `member` still holds the sprite,
// but its pooled fields are gone, so a sprite meant to live on has to be removed first.
TEST(FlxSpriteGroupTest, DestroyReleasesMembersAndStaysSafe) {
  auto group = make<FlxSpriteGroup>();
  auto member = sprite(1, 1);
  group->add(member);
  group->destroy();
  EXPECT_FALSE(group->group);
  EXPECT_FALSE(member->get_exists());
  EXPECT_FALSE(member->scale) << "the member was destroyed with the group";
  // Nothing left to pass changes on to.
  group->set_x(10);
  group->set_alpha(0.5);
  // Null here, whereas a full group hands the sprite back.
  EXPECT_EQ(group->add(sprite()), nullptr);
  EXPECT_EQ(group->get_width(), 0);
  EXPECT_TRUE(group->get_members().empty());
}

TEST(FlxSpriteGroupTest, ReachableByName) {
  // Creation by name gives the general object type and default arguments, so the group starts at
  // (0, 0). The name must match the registered one exactly.
  Ref<platform::rt::Object> made = Reflection::createInstance("flixel.group.FlxSpriteGroup");
  auto group = made.cast<FlxSpriteGroup>();
  ASSERT_TRUE(group);
  auto member = sprite(1, 1);
  Value args[] = {Value(member)};
  Reflection::callMethod(*group, "add", args);
  // Writing x by name runs the setter, which moves the member from 1 to 11. A plain write to the
  // field would leave it behind.
  Reflection::setField(*group, "x", Value(10.0));
  expectAt(member, 11, 1);
  EXPECT_EQ(Reflection::getField(*group, "length").asInt(), 1);
  EXPECT_EQ(Reflection::getField(*group, "members").asArray()->items.size(), 1u);
  Reflection::setField(*group, "alpha", Value(0.5));
  EXPECT_DOUBLE_EQ(member->get_alpha(), 0.5);
}
