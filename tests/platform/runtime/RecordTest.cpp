#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Record.h"

using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The record against a plain list of pairs in insertion order, erased from in place.
struct RecordModel {
  std::vector<std::pair<std::string, double>> fields;

  void set(const std::string& name, double v) {
    for (auto& f : fields)
      if (f.first == name) {
        f.second = v;
        return;
      }
    fields.emplace_back(name, v);
  }
  bool remove(const std::string& name) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.first == name; });
    if (it == fields.end()) return false;
    fields.erase(it);
    return true;
  }
};

void expectRecordAsModel(const Record& record, const RecordModel& model, const std::vector<std::string>& everyName,
                const std::string& when) {
  ASSERT_EQ(record.size(), static_cast<int32_t>(model.fields.size())) << when;
  for (const std::string& name : everyName) {
    auto it = std::find_if(model.fields.begin(), model.fields.end(), [&](auto& f) { return f.first == name; });
    if (it == model.fields.end()) {
      ASSERT_FALSE(record.has(name)) << when << ": " << name << " is still there";
    } else {
      ASSERT_TRUE(record.has(name)) << when << ": " << name << " went missing";
      ASSERT_EQ(record.get(name).asFloat(), it->second) << when << ": " << name;
    }
  }
  const auto& fields = record.fields();
  ASSERT_EQ(fields.size(), model.fields.size()) << when;
  for (size_t i = 0; i < fields.size(); ++i) {
    ASSERT_EQ(fields[i].first, model.fields[i].first) << when << ": order at " << i;
    ASSERT_EQ(fields[i].second.asFloat(), model.fields[i].second) << when << ": value at " << i;
  }
}

std::string fieldName(int i) { return "tag" + std::to_string(i); }

// Orders in which a script lets its tagged timers and tweens go, each
// checked against the model after every step, including re-adding names that
// left and reading the fields in the middle of a run of removals.
TEST(RecordTest, RemovalKeepsOrderAndLookUpInEveryOrder) {
  struct Case {
    const char* what;
    int count;
    std::function<std::vector<int>(int)> order;
  };
  auto ascending = [](int n) {
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    return v;
  };
  const Case cases[] = {
      {"oldest first", 40, ascending},
      {"newest first", 40,
       [&](int n) {
         auto v = ascending(n);
         std::reverse(v.begin(), v.end());
         return v;
       }},
      {"every other, then the rest", 40,
       [&](int n) {
         std::vector<int> v;
         for (int i = 0; i < n; i += 2) v.push_back(i);
         for (int i = 1; i < n; i += 2) v.push_back(i);
         return v;
       }},
      {"shuffled", 200,
       [&](int n) {
         auto v = ascending(n);
         std::shuffle(v.begin(), v.end(), std::mt19937(83));
         return v;
       }},
      {"small record", 6, ascending},
      {"just past the indexed size", 10, ascending},
  };
  for (const Case& c : cases) {
    auto record = Record::newMap();
    RecordModel model;
    std::vector<std::string> names;
    for (int i = 0; i < c.count; ++i) {
      names.push_back(fieldName(i));
      record->set(names.back(), Value(double(i)));
      model.set(names.back(), double(i));
    }
    names.push_back("never there");
    expectRecordAsModel(*record, model, names, std::string(c.what) + ", filled");
    int step = 0;
    for (int i : c.order(c.count)) {
      const std::string when = std::string(c.what) + ", step " + std::to_string(step);
      ASSERT_TRUE(record->remove(fieldName(i))) << when;
      model.remove(fieldName(i));
      ASSERT_FALSE(record->remove(fieldName(i))) << when << ": removed twice";
      // Every third step re-files an earlier name, which goes to the end.
      if (step % 3 == 2) {
        const std::string again = fieldName(i);
        record->set(again, Value(1000.0 + step));
        model.set(again, 1000.0 + step);
      }
      // Every fifth step writes over a living field in place.
      if (step % 5 == 4 && !model.fields.empty()) {
        const std::string living = model.fields[model.fields.size() / 2].first;
        record->set(living, Value(-1.0 * step));
        model.set(living, -1.0 * step);
      }
      if (step % 7 == 0) expectRecordAsModel(*record, model, names, when);
      ++step;
    }
    expectRecordAsModel(*record, model, names, std::string(c.what) + ", at the end");
    EXPECT_EQ(record->keys().size(), model.fields.size()) << c.what;
  }
}

// A removal from a large record must not shift the fields behind it (that
// made each removal cost the whole record, so a burst of n removals n
// squared): a living field's value stays where it is while others go, until
// half of the slots are holes.
TEST(RecordTest, RemovingFromALargeRecordLeavesTheOtherFieldsInPlace) {
  auto record = Record::newMap();
  const int count = 1000;
  for (int i = 0; i < count; ++i) record->set(fieldName(i), Value(double(i)));
  const Value* last = record->find(fieldName(count - 1));
  for (int i = 0; i < count / 2 - 1; ++i) {
    ASSERT_TRUE(record->remove(fieldName(i)));
    ASSERT_EQ(record->find(fieldName(count - 1)), last) << "the fields moved at removal " << i;
  }
  EXPECT_EQ(record->size(), count / 2 + 1);
  // Half holes: they are closed, and the record is as if built again.
  ASSERT_TRUE(record->remove(fieldName(count / 2 - 1)));
  EXPECT_EQ(record->size(), count / 2);
  EXPECT_EQ(record->fields().front().first, fieldName(count / 2));
  EXPECT_EQ(record->get(fieldName(count - 1)).asFloat(), count - 1.0);
}

// A removed field lets its value go at once, holes or not.
TEST(RecordTest, ARemovedFieldReleasesItsValue) {
  auto record = Record::newMap();
  for (int i = 0; i < 50; ++i) record->set(fieldName(i), Value(Record::newMap()));
  Ref<Record> held = record->get(fieldName(10)).as<Record>();
  ASSERT_TRUE(held);
  const int32_t before = held->get_refCount();
  record->remove(fieldName(10));
  EXPECT_EQ(held->get_refCount(), before - 1);
}

}  // namespace
