// Weak references share one block with their object: the block must
// outlive whichever goes last, the object or its last weak reference,
// and be freed exactly once (the sanitizer build reports either fault).
#include "platform/runtime/WeakRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/runtime/Ref.h"

namespace {

using platform::rt::make;
using platform::rt::Object;
using platform::rt::Ref;
using platform::rt::WeakRef;

struct Probe : Object {};

TEST(WeakRefTest, CopiesSeeTheObjectUntilItIsFreedWhicheverGoesFirst) {
  // Each case frees the object at a different point among its references.
  for (int freeAt = 0; freeAt <= 3; ++freeAt) {
    SCOPED_TRACE(freeAt);
    Ref<Probe> object = make<Probe>();
    std::optional<WeakRef<Probe>> first(object);
    if (freeAt == 0) object = nullptr;
    std::optional<WeakRef<Probe>> copy(*first);
    if (freeAt == 1) object = nullptr;
    WeakRef<Probe> assigned;
    assigned = *copy;
    first.reset();
    if (freeAt == 2) object = nullptr;
    copy.reset();
    EXPECT_EQ(assigned.get() != nullptr, freeAt == 3);
    object = nullptr;
    EXPECT_FALSE(assigned);
  }
}

TEST(WeakRefTest, ResettingAndSelfAssigningKeepTheCountsRight) {
  Ref<Probe> a = make<Probe>();
  Ref<Probe> b = make<Probe>();
  WeakRef<Probe> weak(a);
  const WeakRef<Probe>& same = weak;
  weak = same;
  EXPECT_EQ(weak.get(), a.get());
  weak = b.get();
  EXPECT_EQ(weak.get(), b.get());
  a = nullptr;
  EXPECT_EQ(weak.get(), b.get()) << "freeing the first object must not touch the second's block";
  weak.reset();
  EXPECT_FALSE(weak);
  EXPECT_EQ(weak.identity(), nullptr);
}

TEST(WeakRefTest, ManyReferencesCopiedInsideCallbacksOutliveTheirObject) {
  // The shape that inlines a reference's copy next to another's release.
  Ref<Probe> object = make<Probe>();
  WeakRef<Probe> weak(object);
  std::vector<std::function<bool()>> checks;
  for (int i = 0; i < 4; ++i) checks.push_back([weak] { return weak.get() != nullptr; });
  for (const auto& check : checks) EXPECT_TRUE(check());
  const void* identity = weak.identity();
  object = nullptr;
  for (const auto& check : checks) EXPECT_FALSE(check());
  EXPECT_EQ(weak.identity(), identity) << "identity survives the object";
  checks.clear();
  EXPECT_FALSE(weak);
}

}  // namespace
