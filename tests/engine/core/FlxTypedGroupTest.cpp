/*
 * Checks how a group stores, reports, reuses and visits its members. Removing a member normally
 * leaves a null slot that still counts towards the length, and much of the suite is about how
 * adding, iterating, sorting and random picks treat such holes. Tracked members write their
 * updates, draws and destruction into the fixture's log, and listen() sends the group's signals
 * there too, so one vector comparison settles both what happened and in which order. Class
 * registration and the reflected constructors come before the tests that recycle by class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxSort.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxBasic;
using flixel::FlxCamera;
using flixel::FlxCameraList;
using flixel::group::FlxGroup;
using flixel::group::FlxTypedGroup;
using flixel::group::FlxTypedGroupBase;
using platform::rt::make;
using platform::rt::Ref;

namespace group_test {

// A member that records what happens to it into a shared log.
class Tracked : public FlxBasic {
  // Gives the class the runtime identity that recycle, getFirstAvailable and forEachOfType match
  // against. It pairs with the RT_REFLECT entry below the fixture.
  RT_DECLARE_CLASS(Tracked, FlxBasic)
 public:
  // The defaults matter: the reflected constructor takes no arguments, so a member made by recycle
  // has an empty name and no log.
  explicit Tracked(std::string name = "", std::vector<std::string>* log = nullptr) : name(std::move(name)), log(log) {}
  void update(double) override { note("update"); }
  void draw() override {
    note("draw");
    // The list has to be caught during the draw, since the group puts the defaults back before its
    // own draw returns.
    drawnTo = FlxCamera::_defaultCameras;
  }
  void destroy() override {
    note("destroy");
    FlxBasic::destroy();
  }
  void note(const std::string& what) {
    // Members made without a log stay silent, which suits tests that look only at slots.
    if (log) log->push_back(name + "." + what);
  }
  std::string name;
  std::vector<std::string>* log;
  Ref<FlxCameraList> drawnTo;
};

// Behaves like Tracked; it exists so that a test can tell an exact class match from a match on a
// derived class.
class OtherTracked : public Tracked {
  RT_DECLARE_CLASS(OtherTracked, Tracked)
 public:
  using Tracked::Tracked;
};

struct FlxTypedGroupTest : ::testing::Test {
  // Runs once, before the first test of the suite, so both classes are known to the runtime when a
  // group is asked to create one.
  static void SetUpTestSuite() {
    platform::rt::registerClass<Tracked>();
    platform::rt::registerClass<OtherTracked>();
  }
  Ref<Tracked> member(const std::string& name) { return make<Tracked>(name, &log); }
  // Shows the slots in order with "-" for a hole, so {a, null, c} reads as "a", "-", "c". The cast
  // is unchecked: every member must be a Tracked, so a group holding another group can't be
  // passed.
  std::vector<std::string> names(const FlxGroup& group) {
    std::vector<std::string> out;
    for (auto& m : group.members) out.push_back(m ? static_cast<Tracked*>(m.get())->name : "-");
    return out;
  }
  // Listens to both signals of a group.
  void listen(FlxGroup& group) {
    group.get_memberAdded().add([this](FlxBasic* m) { log.push_back("added " + static_cast<Tracked*>(m)->name); });
    group.get_memberRemoved().add([this](FlxBasic* m) { log.push_back("removed " + static_cast<Tracked*>(m)->name); });
  }
  std::vector<std::string> log;
};

}  // namespace group_test

using namespace group_test;

// The name given here is the one get_class().get_name() reports for a recycled member.
RT_REFLECT(group_test::Tracked, "test.core.GroupTracked") { c.constructor<>(); }
RT_REFLECT(group_test::OtherTracked, "test.core.GroupOtherTracked") { c.constructor<>(); }

TEST_F(FlxTypedGroupTest, AddingTwiceKeepsOneSlotAndOneSignal) {
  auto group = make<FlxGroup>();
  listen(*group);
  auto a = member("a");
  EXPECT_EQ(group->add(a), a);
  // The second add returns the member as if it had been added, but neither takes a slot nor
  // signals. A null is handed back as null and leaves the length at 1.
  EXPECT_EQ(group->add(a), a);
  EXPECT_EQ(group->add(nullptr), nullptr);
  EXPECT_EQ(group->get_length(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"added a"}));
  EXPECT_EQ(group->get_flixelType(), FlxBasic::GROUP);
}

TEST_F(FlxTypedGroupTest, RemovingLeavesAHoleUnlessSpliced) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b"), c = member("c");
  for (auto& m : {a, b, c}) group->add(m);
  EXPECT_EQ(group->remove(b), b);
  // The slots are now {a, null, c}: the length stays 3 and the hole is at index 1, which is where
  // the next add puts d instead of appending it.
  EXPECT_EQ(group->get_length(), 3);
  EXPECT_EQ(group->getFirstNull(), 1);
  group->add(member("d"));
  EXPECT_EQ(names(*group), (std::vector<std::string>{"a", "d", "c"}));
  EXPECT_EQ(group->get_length(), 3);

  // With the splice flag the slot itself goes, so {a, d, c} becomes {d, c} and the length falls to
  // 2.
  group->remove(a, true);
  EXPECT_EQ(names(*group), (std::vector<std::string>{"d", "c"}));
  EXPECT_EQ(group->get_length(), 2);
  EXPECT_EQ(group->remove(a), nullptr);
  EXPECT_TRUE(a->get_exists());  // removal neither kills nor destroys
}

TEST_F(FlxTypedGroupTest, FullGroupRefusesAddsAndRecyclesInRotation) {
  auto group = make<FlxGroup>(2);
  listen(*group);
  auto a = member("a"), b = member("b");
  group->add(a);
  group->add(b);
  log.clear();
  auto c = member("c");
  // Both calls return c although the group has no room, so the return value doesn't prove
  // membership; the length and the empty log do.
  EXPECT_EQ(group->add(c), c);
  EXPECT_EQ(group->insert(0, c), c);
  EXPECT_EQ(group->get_length(), 2);
  EXPECT_TRUE(log.empty());
  a->kill();
  // At its limit the group hands out its slots in turn and wraps round: a, b, then a again, even
  // though b was never killed. Braced initializers are evaluated left to right, which fixes the
  // order of the three calls.
  std::vector<Ref<FlxBasic>> handed = {group->recycle(), group->recycle(), group->recycle()};
  EXPECT_EQ(handed, (std::vector<Ref<FlxBasic>>{a, b, a}));
  EXPECT_TRUE(a->get_alive() && a->get_exists());
}

TEST_F(FlxTypedGroupTest, UnlimitedRecycleReusesOnlyMembersThatNoLongerExist) {
  auto group = make<FlxGroup>();
  auto gone = make<Tracked>("gone");
  auto dead = make<Tracked>("dead");
  group->add(gone);
  group->add(dead);
  gone->set_exists(false);
  dead->set_alive(false);  // dead but still existing: not reusable
  auto& cls = Tracked::static_class();
  // Only gone qualifies, and recycling brings it back into existence. The next call therefore
  // finds nothing to reuse, creates a Tracked by its class and adds it, which makes the length 3.
  EXPECT_EQ(group->recycle(&cls), gone);
  EXPECT_TRUE(gone->get_exists());
  auto created = group->recycle(&cls);
  EXPECT_NE(created, dead);
  EXPECT_EQ(created->get_class().get_name(), "test.core.GroupTracked");
  EXPECT_EQ(group->get_length(), 3);

  // With force only the exact class qualifies; a factory wins over the class.
  auto other = make<OtherTracked>("other");
  group->add(other);
  // Every other member exists at this point, so other is the only candidate for the lookups that
  // follow.
  other->set_exists(false);
  EXPECT_EQ(group->getFirstAvailable(&cls, false), other);
  EXPECT_EQ(group->getFirstAvailable(&cls, true), nullptr);
  EXPECT_EQ(group->getFirstAvailable(nullptr, true), nullptr);
  auto made = make<Tracked>("made");
  // Force rules out other, as its class is derived rather than exact, so a new member is needed
  // and the factory supplies it.
  EXPECT_EQ(group->recycle(
                &cls, [&] { return Ref<FlxBasic>(made); }, true),
            made);
}

TEST_F(FlxTypedGroupTest, Counts) {
  auto group = make<FlxGroup>();
  // An empty group answers -1, which keeps "no members" apart from "none living", the 0 seen after
  // the kill below.
  EXPECT_EQ(group->countLiving(), -1);
  EXPECT_EQ(group->countDead(), -1);
  auto a = member("a");
  group->add(a);
  EXPECT_EQ(group->countLiving(), 1);
  EXPECT_EQ(group->countDead(), 0);
  // kill clears both alive and exists, so a becomes the first dead member and no longer counts as
  // an existing one.
  a->kill();
  EXPECT_EQ(group->countLiving(), 0);
  EXPECT_EQ(group->getFirstDead(), a);
  EXPECT_EQ(group->getFirstAlive(), nullptr);
  EXPECT_EQ(group->getFirstExisting(), nullptr);
}

TEST_F(FlxTypedGroupTest, ShrinkingReportsThenDestroysTheExtras) {
  auto group = make<FlxGroup>();
  for (const char* n : {"a", "b", "c", "d", "e"}) group->add(member(n));
  listen(*group);
  // The sign is dropped, so -3 means a limit of 3. Of five members the last two go, in slot order.
  EXPECT_EQ(group->set_maxSize(-3), 3);
  EXPECT_EQ(group->get_maxSize(), 3);
  EXPECT_EQ(group->get_length(), 3);
  // Each extra is reported before it is destroyed, so a listener can still read its name, and d is
  // finished before e begins.
  EXPECT_EQ(log, (std::vector<std::string>{"removed d", "d.destroy", "removed e", "e.destroy"}));
}

TEST_F(FlxTypedGroupTest, ClearReportsEveryMemberAndKeepsThemAlive) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b");
  group->add(a);
  group->add(b);
  listen(*group);
  group->clear();
  EXPECT_EQ(group->get_length(), 0);
  EXPECT_TRUE(group->members.empty());
  // The log holds no "destroy" entries: clearing lets go of the members and leaves their fate to
  // whoever else holds them.
  EXPECT_EQ(log, (std::vector<std::string>{"removed a", "removed b"}));
  EXPECT_TRUE(a->get_exists() && a->get_alive());
}

TEST_F(FlxTypedGroupTest, InsertFillsAHoleOrShifts) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b");
  group->add(a);
  group->add(b);
  // Slot 0 is taken, so a and b move up by one.
  group->insert(0, member("x"));
  EXPECT_EQ(names(*group), (std::vector<std::string>{"x", "a", "b"}));
  group->remove(a);
  // Removing a left {x, null, b}, so y fills the hole at index 1 and b stays where it is.
  group->insert(1, member("y"));
  EXPECT_EQ(names(*group), (std::vector<std::string>{"x", "y", "b"}));
  group->insert(99, member("z"));
  group->insert(-5, member("w"));
  // Neither index fits the four slots {x, y, b, z} or the three before z came: 99 ends up at the
  // back and -5 at the front.
  EXPECT_EQ(names(*group), (std::vector<std::string>{"w", "x", "y", "b", "z"}));
  EXPECT_EQ(group->get_length(), 5);
}

TEST_F(FlxTypedGroupTest, ReplaceRefusesAnObjectThatIsAlreadyAMember) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b"), c = member("c");
  group->add(a);
  group->add(b);
  listen(*group);
  // Since b already has a slot, it comes back unchanged and nothing is moved or signalled; going
  // ahead would have put it in twice.
  EXPECT_EQ(group->replace(a, b), b);
  EXPECT_EQ(names(*group), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(log.empty());
  // The object to be replaced isn't a member, so the answer is null even though the new one is.
  EXPECT_EQ(group->replace(c, a), nullptr);
  // c takes over the very slot of a, and the removal is signalled before the addition.
  EXPECT_EQ(group->replace(a, c), c);
  EXPECT_EQ(names(*group), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(log, (std::vector<std::string>{"removed a", "added c"}));
}

TEST_F(FlxTypedGroupTest, ForEachWithRecurseVisitsInnerMembersFirst) {
  auto outer = make<FlxGroup>();
  auto inner = make<FlxGroup>();
  auto a = member("a"), b = member("b"), c = member("c");
  outer->add(a);
  outer->add(inner);
  inner->add(b);
  outer->add(c);
  std::vector<FlxBasic*> seen;
  outer->forEach([&](FlxBasic* m) { seen.push_back(m); }, true);
  // The members of a nested group come just before the group itself, hence b ahead of inner.
  EXPECT_EQ(seen, (std::vector<FlxBasic*>{a.get(), b.get(), inner.get(), c.get()}));

  seen.clear();
  b->kill();
  outer->forEachAlive([&](FlxBasic* m) { seen.push_back(m); }, true);
  EXPECT_EQ(seen, (std::vector<FlxBasic*>{a.get(), inner.get(), c.get()}));
  seen.clear();
  // inner is no Tracked and so isn't visited itself, yet its members still are. The killed b shows
  // up as well: matching by type doesn't ask whether a member is alive.
  outer->forEachOfType(
      &Tracked::static_class(), [&](FlxBasic* m) { seen.push_back(m); }, true);
  EXPECT_EQ(seen, (std::vector<FlxBasic*>{a.get(), b.get(), c.get()}));
}

TEST_F(FlxTypedGroupTest, UpdateAndDrawSkipHolesAndInactiveMembers) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b"), c = member("c");
  for (auto& m : {a, b, c}) group->add(m);
  group->remove(b);
  // The two flags work separately: an inactive member is still drawn and an invisible one is still
  // updated. The hole left by b is passed over in both loops.
  c->set_active(false);
  a->set_visible(false);
  group->update(0.1);
  group->draw();
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "c.draw"}));
}

TEST_F(FlxTypedGroupTest, DrawUsesTheGroupCamerasAndRestoresTheDefaults) {
  // The default camera list is static and shared with other tests, so it is kept here and put back
  // at the end.
  Ref<FlxCameraList> saved = FlxCamera::_defaultCameras;
  auto defaults = FlxCameraList::of({make<FlxCamera>()});
  FlxCamera::_defaultCameras = defaults;
  auto group = make<FlxGroup>();
  auto a = member("a");
  group->add(a);
  auto own = FlxCameraList::of({make<FlxCamera>()});
  group->set_cameras(own);
  group->draw();
  // While the group draws, its own list stands in as the default, and that is how the cameras
  // reach the members.
  EXPECT_EQ(a->drawnTo, own);
  EXPECT_EQ(FlxCamera::_defaultCameras, defaults);
  FlxCamera::_defaultCameras = saved;
}

TEST_F(FlxTypedGroupTest, KillReviveAndDestroyReachTheMembers) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b");
  group->add(a);
  group->add(b);
  group->kill();
  EXPECT_FALSE(a->get_exists() || b->get_alive() || group->get_exists());
  group->revive();
  EXPECT_TRUE(a->get_exists() && b->get_alive() && group->get_exists());
  // Creates the signal on purpose. Otherwise hasMemberAdded would be false from the start and the
  // last check couldn't show that destroy drops it.
  group->get_memberAdded();
  group->destroy();
  EXPECT_EQ(log, (std::vector<std::string>{"a.destroy", "b.destroy"}));
  EXPECT_TRUE(group->members.empty());
  EXPECT_FALSE(group->hasMemberAdded());
}

TEST_F(FlxTypedGroupTest, SignalsExistOnlyOnceRead) {
  auto group = make<FlxGroup>();
  group->add(member("a"));
  EXPECT_FALSE(group->hasMemberAdded());
  EXPECT_FALSE(group->hasMemberRemoved());
  // Looking the field up by name has the same effect as the getter: it creates the signal instead
  // of giving null.
  auto byName = platform::rt::Reflection::getField(*group, "memberAdded");
  EXPECT_TRUE(byName.isObject());
  EXPECT_TRUE(group->hasMemberAdded());
}

TEST_F(FlxTypedGroupTest, IteratorSkipsHolesAndRejectedMembers) {
  auto group = make<FlxGroup>();
  auto a = member("a"), b = member("b"), c = member("c");
  for (auto& m : {a, b, c}) group->add(m);
  group->remove(b);
  auto it = group->iterator();
  std::vector<Ref<FlxBasic>> seen;
  while (it->hasNext()) seen.push_back(it->next());
  EXPECT_EQ(seen, (std::vector<Ref<FlxBasic>>{a, c}));
  // The filter turns every member down, so the iterator is finished at once, and calling next on
  // it gives null.
  auto none = group->iterator([](FlxBasic*) { return false; });
  EXPECT_FALSE(none->hasNext());
  EXPECT_EQ(none->next(), nullptr);
}

TEST_F(FlxTypedGroupTest, SortIsStableByTheComparator) {
  auto group = make<FlxGroup>();
  for (const char* n : {"b2", "a", "b1", "c"}) group->add(member(n));
  // Compares first letters only, so b2 and b1 tie. The order value is returned as it is when x
  // comes first and negated when y does, which lets one comparator serve both directions.
  auto byFirstLetter = [](int32_t order, const Ref<FlxBasic>& x, const Ref<FlxBasic>& y) {
    char cx = static_cast<Tracked*>(x.get())->name[0], cy = static_cast<Tracked*>(y.get())->name[0];
    return cx < cy ? order : (cx > cy ? -order : 0);
  };
  group->sort(byFirstLetter, flixel::util::FlxSort::ASCENDING);
  EXPECT_EQ(names(*group), (std::vector<std::string>{"a", "b2", "b1", "c"}));
  group->sort(byFirstLetter, flixel::util::FlxSort::DESCENDING);
  // Descending isn't the ascending result reversed: the tied b2 and b1 keep their order from
  // before.
  EXPECT_EQ(names(*group), (std::vector<std::string>{"c", "b2", "b1", "a"}));
}

TEST_F(FlxTypedGroupTest, RandomMemberNeverLandsOnAHole) {
  auto group = make<FlxGroup>();
  EXPECT_EQ(group->getRandom(), nullptr);
  auto a = member("a"), b = member("b"), c = member("c");
  for (auto& m : {a, b, c}) group->add(m);
  group->remove(b);
  // A fixed seed makes the 50 picks the same on every run, over the slots {a, null, c}.
  flixel::FlxG::random->set_initialSeed(12345);
  for (int i = 0; i < 50; ++i) {
    Ref<FlxBasic> picked = group->getRandom();
    EXPECT_TRUE(picked == a || picked == c);
  }
  // Three empty slots remain now rather than an empty list, and the result must still be null.
  group->remove(a);
  group->remove(c);
  EXPECT_EQ(group->getRandom(), nullptr);
}

TEST_F(FlxTypedGroupTest, ResolveGroupTellsGroupsFromObjects) {
  auto group = make<FlxGroup>();
  auto typed = make<FlxTypedGroup<Tracked>>();
  auto plain = make<FlxBasic>();
  EXPECT_EQ(FlxTypedGroupBase::resolveGroup(group.get()), group.get());
  EXPECT_EQ(FlxTypedGroupBase::resolveGroup(typed.get()), typed.get());
  EXPECT_EQ(FlxTypedGroupBase::resolveGroup(plain.get()), nullptr);
  EXPECT_EQ(FlxTypedGroupBase::resolveGroup(nullptr), nullptr);
  typed->add(make<Tracked>("t"));
  int calls = 0;
  // Stands in for the test of a single member and says yes on its first call only. The typed group
  // has one member, so that one yes becomes the group's answer, while a null group gives false.
  auto hit = [&](FlxBasic*, double, double, bool, FlxCamera*) { return ++calls == 1; };
  EXPECT_TRUE(FlxTypedGroupBase::overlaps(hit, typed.get(), 0, 0, false, nullptr));
  EXPECT_FALSE(FlxTypedGroupBase::overlaps(hit, nullptr, 0, 0, false, nullptr));
}
