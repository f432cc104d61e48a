#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/ArrayItems.h"

using platform::rt::Array;
using platform::rt::ArrayItems;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Strings long enough to live on the heap, so that a lost, doubled or stale
// element shows as a wrong text or, under the sanitizer, a bad access.
Value text(int i) { return Value("element number " + std::to_string(i) + " of a list that grows and shrinks"); }

void expectSame(const ArrayItems& items, const std::vector<Value>& model, int step) {
  ASSERT_EQ(items.size(), model.size()) << "step " << step;
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(items[i], model[i]) << "step " << step << ", index " << i;
}

// Random edits, across the edge between the elements kept inside and a
// buffer, give what the same edits give a std::vector.
TEST(ArrayItemsTest, EditsMatchAStandardVector) {
  std::mt19937 random(7);
  ArrayItems items;
  std::vector<Value> model;
  for (int step = 0; step < 3000; ++step) {
    const size_t n = model.size();
    const size_t at = n ? random() % (n + 1) : 0;
    switch (random() % 9) {
      case 0:
      case 1:
        items.push_back(text(step));
        model.push_back(text(step));
        break;
      case 2:
        items.insert(items.begin() + at, text(step));
        model.insert(model.begin() + at, text(step));
        break;
      case 3: {
        const Value range[] = {text(step), Value(step), text(-step)};
        items.insert(items.begin() + at, std::begin(range), std::end(range));
        model.insert(model.begin() + at, std::begin(range), std::end(range));
        break;
      }
      case 4:
        if (at < n) {
          items.erase(items.begin() + at);
          model.erase(model.begin() + at);
        }
        break;
      case 5: {
        const size_t last = std::min(n, at + random() % 4);
        items.erase(items.begin() + at, items.begin() + last);
        model.erase(model.begin() + at, model.begin() + last);
        break;
      }
      case 6: {
        const size_t size = at + random() % 3;
        items.resize(size, text(step));
        model.resize(size, text(step));
        break;
      }
      case 7: {
        ArrayItems moved(std::move(items));
        EXPECT_TRUE(items.empty());
        items = step % 2 ? std::move(moved) : ArrayItems(moved);
        break;
      }
      default:
        if (n) {
          items.pop_back();
          model.pop_back();
        }
    }
    expectSame(items, model, step);
    if (model.size() > 40) {
      items.clear();
      model.clear();
    }
  }
}

// An element added from the list itself is read before the list moves to a
// bigger buffer, wherever it goes.
TEST(ArrayItemsTest, ElementsOfTheListItselfCanBeAddedToIt) {
  for (size_t n = 1; n <= 2 * ArrayItems::INLINE_CAPACITY + 1; ++n) {
    ArrayItems items;
    std::vector<Value> model;
    for (size_t i = 0; i < n; ++i) {
      items.push_back(text(static_cast<int>(i)));
      model.push_back(text(static_cast<int>(i)));
    }
    items.push_back(items.front());
    model.push_back(model.front());
    items.insert(items.begin(), items.back());
    model.insert(model.begin(), model.back());
    items.insert(items.begin() + 1, items.begin(), items.end());
    std::vector<Value> copy = model;
    model.insert(model.begin() + 1, copy.begin(), copy.end());
    items.resize(items.size() + 5, items[1]);
    model.resize(model.size() + 5, model[1]);
    expectSame(items, model, static_cast<int>(n));
  }
}

// Every reference an element holds is let go exactly once, whether the list
// is copied, moved, or its elements are overwritten.
TEST(ArrayItemsTest, HeldReferencesAreReleasedOnce) {
  Ref<Array> held = platform::rt::make<Array>();
  for (size_t n : {size_t{2}, size_t{ArrayItems::INLINE_CAPACITY}, size_t{20}}) {
    {
      ArrayItems items(n, Value(held));
      EXPECT_EQ(held->get_refCount(), static_cast<int>(n) + 1);
      ArrayItems copy = items;
      ArrayItems moved = std::move(items);
      EXPECT_EQ(held->get_refCount(), static_cast<int>(2 * n) + 1);
      copy.swap(moved);
      copy.erase(copy.begin());
      moved[0] = Value();
      EXPECT_EQ(held->get_refCount(), static_cast<int>(2 * n) - 1);
    }
    EXPECT_EQ(held->get_refCount(), 1);
  }
}

// A value assigned what only it keeps alive takes it before letting go.
TEST(ArrayItemsTest, AValueTakesAnElementOfWhatItHolds) {
  for (bool move : {false, true}) {
    Value v(Array::of({text(1), text(2)}));
    Array* array = v.asArray().get();
    if (move) {
      v = std::move(array->items[1]);
    } else {
      v = array->items[1];
    }
    EXPECT_EQ(v, text(2));
  }
}

}  // namespace
