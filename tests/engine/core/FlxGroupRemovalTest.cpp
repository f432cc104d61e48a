// A group's removals in many orders, against a plain model: a vector
// erased from in place, as a group was before removals closed their gaps in
// bulk. After every few steps the group's members, length, walks and update
// order must be the model's, including when members are looked at in the
// middle of a run of removals, removed from inside an update, moved by a
// caller's own writes to the list, or held by two groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FlxGroup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxBasic;
using flixel::group::FlxGroup;
using platform::rt::make;
using platform::rt::Ref;

namespace group_removal_test {

// A member that logs its updates and may act on its group from inside one.
class Member : public FlxBasic {
  RT_DECLARE_CLASS(Member, FlxBasic)
 public:
  explicit Member(int id = 0, std::vector<int>* log = nullptr) : id(id), log(log) {}
  void update(double) override {
    if (log) log->push_back(id);
    if (onUpdate) onUpdate(this);
  }
  int id;
  std::vector<int>* log;
  std::function<void(Member*)> onUpdate;
};

// The group as a plain vector with holes, erased from at once.
struct Model {
  std::vector<Ref<FlxBasic>> members;
  int32_t length = 0;

  bool has(const Ref<FlxBasic>& m) const { return std::find(members.begin(), members.end(), m) != members.end(); }
  void add(const Ref<FlxBasic>& m) {
    if (has(m)) return;
    for (int32_t i = 0; i < length; ++i)
      if (!members[i]) {
        members[i] = m;
        return;
      }
    members.push_back(m);
    length++;
  }
  void insert(int32_t position, const Ref<FlxBasic>& m) {
    if (has(m)) return;
    position = std::max(position, 0);
    if (position < length && !members[position]) {
      members[position] = m;
      return;
    }
    members.insert(members.begin() + std::min<size_t>(position, members.size()), m);
    length++;
  }
  bool remove(const Ref<FlxBasic>& m, bool splice) {
    auto it = std::find(members.begin(), members.end(), m);
    if (!m || it == members.end()) return false;
    if (splice) {
      members.erase(it);
      length--;
    } else {
      *it = nullptr;
    }
    return true;
  }
};

struct FlxGroupRemovalTest : ::testing::Test {
  static void SetUpTestSuite() { platform::rt::registerClass<Member>(); }

  Ref<Member> made(int id) { return make<Member>(id, &log); }

  static std::string when(const std::string& what, int step) { return what + ", step " + std::to_string(step); }

  // Everything a caller sees of the group, against the model.
  static void expectAsModel(FlxGroup& group, const Model& model, const std::string& when) {
    ASSERT_EQ(group.get_length(), model.length) << when;
    ASSERT_EQ(group.members.size(), model.members.size()) << when;
    for (size_t i = 0; i < model.members.size(); ++i) ASSERT_EQ(group.members[i], model.members[i]) << when << " at " << i;
    std::vector<FlxBasic*> walked, expected;
    group.forEach([&](FlxBasic* m) { walked.push_back(m); });
    // Walks go by index up to the length.
    for (int32_t i = 0; i < model.length && i < static_cast<int32_t>(model.members.size()); ++i)
      if (model.members[static_cast<size_t>(i)]) expected.push_back(model.members[static_cast<size_t>(i)].get());
    ASSERT_EQ(walked, expected) << when << ": forEach order";
    for (size_t i = 0; i < model.members.size(); ++i) {
      if (model.members[i]) {
        ASSERT_EQ(group.indexNear(model.members[i].get(), 0), static_cast<int32_t>(i)) << when << ": indexNear";
      }
    }
  }

  std::vector<int> log;
};

std::vector<int> ascending(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
  return v;
}

}  // namespace group_removal_test

using namespace group_removal_test;

RT_REFLECT(group_removal_test::Member, "test.core.GroupRemovalMember") { c.constructor<>(); }

// Orders in which a script lets its sprites go or a song's notes leave the
// field, with and without splice, with re-additions filling the holes,
// insertions in front (as notes come onto the field), and looks at the list
// now and then in the middle of a run.
TEST_F(FlxGroupRemovalTest, RemovalsInEveryOrderLeaveTheGroupAsThePlainModel) {
  struct Case {
    const char* what;
    int count;
    std::function<std::vector<int>(int)> order;
    bool inFront;  // members put in with insert(0) instead of add
  };
  const Case cases[] = {
      {"oldest first", 60, ascending, false},
      {"newest first", 60,
       [](int n) {
         auto v = ascending(n);
         std::reverse(v.begin(), v.end());
         return v;
       },
       false},
      {"every other, then the rest", 60,
       [](int n) {
         std::vector<int> v;
         for (int i = 0; i < n; i += 2) v.push_back(i);
         for (int i = 1; i < n; i += 2) v.push_back(i);
         return v;
       },
       false},
      {"shuffled", 300,
       [](int n) {
         auto v = ascending(n);
         std::shuffle(v.begin(), v.end(), std::mt19937(83));
         return v;
       },
       false},
      {"put in front, oldest first", 60, ascending, true},
      {"put in front, shuffled", 300,
       [](int n) {
         auto v = ascending(n);
         std::shuffle(v.begin(), v.end(), std::mt19937(7));
         return v;
       },
       true},
  };
  for (const Case& c : cases) {
    auto group = make<FlxGroup>();
    Model model;
    std::vector<Ref<FlxBasic>> all;
    for (int i = 0; i < c.count; ++i) {
      all.push_back(made(i));
      if (c.inFront) {
        group->insert(0, all.back());
        model.insert(0, all.back());
      } else {
        group->add(all.back());
        model.add(all.back());
      }
    }
    expectAsModel(*group, model, std::string(c.what) + ", filled");
    int step = 0;
    for (int i : c.order(c.count)) {
      const std::string at = when(c.what, step);
      const bool splice = step % 4 != 3;
      ASSERT_EQ(group->remove(all[static_cast<size_t>(i)], splice), all[static_cast<size_t>(i)]) << at;
      model.remove(all[static_cast<size_t>(i)], splice);
      ASSERT_EQ(group->remove(all[static_cast<size_t>(i)], true), nullptr) << at << ": removed twice";
      // Every fifth step a new member comes, into a hole or at the end;
      // every seventh one goes in front.
      if (step % 5 == 4) {
        all.push_back(made(1000 + step));
        group->add(all.back());
        model.add(all.back());
      }
      if (step % 7 == 6) {
        all.push_back(made(2000 + step));
        group->insert(0, all.back());
        model.insert(0, all.back());
      }
      if (step % 11 == 0) expectAsModel(*group, model, at);
      ++step;
    }
    expectAsModel(*group, model, std::string(c.what) + ", at the end");
  }
}

// removeAt and a removal found near a slot the caller saw (the pop-ups'
// way), mixed with removals by object.
TEST_F(FlxGroupRemovalTest, RemovalBySlotAndByObjectAgree) {
  auto group = make<FlxGroup>();
  Model model;
  std::vector<Ref<FlxBasic>> all;
  for (int i = 0; i < 40; ++i) {
    all.push_back(made(i));
    group->add(all.back());
    model.add(all.back());
  }
  for (int step = 0; step < 30; ++step) {
    if (step % 2 == 0) {
      const int32_t slot = group->indexNear(all[static_cast<size_t>(step)].get(), step);
      ASSERT_EQ(group->removeAt(slot, true), all[static_cast<size_t>(step)]) << step;
    } else {
      group->remove(all[static_cast<size_t>(step)], true);
    }
    model.remove(all[static_cast<size_t>(step)], true);
    ASSERT_NO_FATAL_FAILURE(expectAsModel(*group, model, when("by slot", step)));
  }
  EXPECT_EQ(group->removeAt(-1, true), nullptr);
  EXPECT_EQ(group->removeAt(group->get_length(), true), nullptr);
}

// A member that removes itself, or one before it, from inside its update
// makes the walk skip the next one, as erasing from the list under a walk
// by index always did; one that removes a later member spares the walk.
TEST_F(FlxGroupRemovalTest, RemovalsFromInsideAnUpdateKeepTheWalkOfThePlainList) {
  struct Case {
    const char* what;
    int removes;  // relative to the member updating: 0 itself, -1 the one before, +2 two after
    std::vector<int> updated;
  };
  const Case cases[] = {
      {"itself", 0, {0, 1, 3, 5, 7, 9}},
      {"the one before", -1, {0, 1, 3, 5, 7, 9}},
      {"two after", 2, {0, 1, 2, 4, 5, 6, 8, 9}},
  };
  for (const Case& c : cases) {
    auto group = make<FlxGroup>();
    std::vector<Ref<Member>> all;
    for (int i = 0; i < 10; ++i) {
      all.push_back(made(i));
      group->add(all.back());
    }
    // Members 1, 3, 5 and 7 act, each on the member c.removes away from it.
    for (int i : {1, 3, 5, 7})
      all[static_cast<size_t>(i)]->onUpdate = [&group, &all, i, &c](Member*) {
        group->remove(all[static_cast<size_t>(i + c.removes)], true);
      };
    log.clear();
    group->update(0.1);
    EXPECT_EQ(log, c.updated) << c.what;
    Model model;
    for (auto& m : all) model.add(m);
    for (int i : {1, 3, 5, 7}) {
      const bool ran = std::find(log.begin(), log.end(), i) != log.end();
      if (ran) model.remove(all[static_cast<size_t>(i + c.removes)], true);
    }
    expectAsModel(*group, model, c.what);
  }
}

// Members moved by a caller's own writes to the list (a sort of its own, a
// member pushed in directly), and members of two groups at once: their hints
// are wrong, and removal still finds them.
TEST_F(FlxGroupRemovalTest, MembersMovedBehindTheGroupsBackOrHeldTwiceAreStillFound) {
  auto first = make<FlxGroup>(), second = make<FlxGroup>();
  Model model;
  std::vector<Ref<FlxBasic>> all;
  for (int i = 0; i < 50; ++i) {
    all.push_back(made(i));
    first->add(all.back());
    model.add(all.back());
    second->insert(0, all.back());
  }
  std::reverse(first->members.begin(), first->members.end());
  std::reverse(model.members.begin(), model.members.end());
  auto pushed = made(99);
  first->members.push_back(pushed);
  model.members.push_back(pushed);
  std::vector<int> order = ascending(50);
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  int step = 0;
  for (int i : order) {
    ASSERT_EQ(first->remove(all[static_cast<size_t>(i)], true), all[static_cast<size_t>(i)]) << step;
    ASSERT_EQ(second->remove(all[static_cast<size_t>(i)], true), all[static_cast<size_t>(i)]) << step;
    model.remove(all[static_cast<size_t>(i)], true);
    model.length = first->get_length();  // the pushed member never counted in the length
    if (step % 9 == 0) {
      ASSERT_NO_FATAL_FAILURE(expectAsModel(*first, model, when("moved", step)));
    }
    ++step;
  }
  EXPECT_EQ(first->members.size(), 1u);
  EXPECT_EQ(first->members[0], pushed);
  EXPECT_EQ(second->get_length(), 0);
  EXPECT_TRUE(second->members.empty());
}

// What a script sees of `members` by name is the list with its cuts closed,
// also through a view it read before the removals.
TEST_F(FlxGroupRemovalTest, TheMembersScriptsReadAreTheClosedList) {
  auto group = make<FlxGroup>();
  std::vector<Ref<FlxBasic>> all;
  for (int i = 0; i < 6; ++i) {
    all.push_back(made(i));
    group->add(all.back());
  }
  platform::rt::Value view = platform::rt::Reflection::getField(*group, "members");
  ASSERT_TRUE(view.isArray());
  group->remove(all[1], true);
  group->remove(all[3], true);
  auto array = view.asIArray();
  ASSERT_EQ(array->get_length(), 4);
  const int expected[] = {0, 2, 4, 5};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(static_cast<Member*>(array->read(i).asObject().get())->id, expected[i]) << i;
}
