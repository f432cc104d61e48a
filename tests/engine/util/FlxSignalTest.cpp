/*
 * Drives a signal through registration, dispatch, removal and failure, and checks which listeners
 * ran and in what order. Fixture listeners append their names to a shared vector, so comparing it
 * with a list settles both questions at once. The tests outside the fixture send values through
 * signals with parameters and through reflection, and record what arrived. Several tests change
 * the signal from inside a listener, because a change made in mid-dispatch follows other rules
 * than one made between dispatches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxTypedSignal;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Value;

namespace {
struct SignalTest : ::testing::Test {
  FlxTypedSignal<void()> signal;
  std::vector<std::string> calls;
  // The name is copied but the fixture is held by pointer, so the callable must not run after the
  // fixture is gone. Tests keep the result in a variable when add, has and remove must receive the
  // same listener.
  Callable recorder(const std::string& name) {
    return Callable::from([this, name] { calls.push_back(name); });
  }
};

class Listener : public platform::rt::Object {
 public:
  void onEvent() { ++count; }
  int count = 0;
};
}  // namespace

TEST_F(SignalTest, EmptyDispatchAndSingleRegistration) {
  signal.dispatch();
  EXPECT_TRUE(signal.get_signal()->pendingRemove.empty());
  auto f = recorder("f");
  signal.add(f);
  // A second add of a registered listener changes nothing: one dispatch records one "f".
  signal.add(f);
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"f"}));
  signal.remove(f);
  EXPECT_FALSE(signal.has(f));
  signal.add(nullptr);
  EXPECT_FALSE(signal.has(nullptr));
}

TEST_F(SignalTest, MixingAddAndAddOnceIsRefused) {
  auto f = recorder("f");
  const char* text = "You cannot addOnce() then add() the same listener without removing the relationship first.";
  signal.addOnce(f);
  try {
    signal.add(f);
    FAIL();
  } catch (const platform::rt::Error& e) {
    EXPECT_STREQ(e.what(), text);
  }
  auto g = recorder("g");
  signal.add(g);
  // The refusal works in both directions, and g stays a permanent listener, hence two "g" entries
  // after two dispatches.
  EXPECT_THROW(signal.addOnce(g), platform::rt::Error);
  signal.dispatch();
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"f", "g", "g"}));  // f stayed a once-listener
}

TEST_F(SignalTest, RemovalDuringDispatchIsDeferred) {
  auto c = recorder("c");
  bool hadC = false;
  signal.add(recorder("a"));
  signal.add(Callable::from([&] {
    // c sits behind this listener in the walk. The removal is only queued, so has(c) still answers
    // true and c runs once more before it goes.
    signal.remove(c);
    hadC = signal.has(c);
  }));
  signal.add(c);
  signal.dispatch();
  EXPECT_TRUE(hadC);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(signal.has(c));
  calls.clear();
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(SignalTest, ListenersAddedDuringDispatchRunInIt) {
  auto d = recorder("d");
  auto once = recorder("once");
  bool added = false;
  signal.add(Callable::from([&] {
    // Without the guard the second dispatch would register the once-listener again and "once"
    // would be recorded a second time.
    if (added) return;
    added = true;
    signal.add(d);
    signal.addOnce(once);
  }));
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"d", "once"}));
  calls.clear();
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"d"}));
}

TEST_F(SignalTest, RemoveAllInFirstListenerStopsTheWalk) {
  // Unlike remove, removeAll acts at once, so "b" never runs although it was registered before the
  // dispatch.
  signal.add(Callable::from([&] { signal.removeAll(); }));
  signal.add(recorder("b"));
  signal.dispatch();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(signal.get_signal()->handlers.empty());
}

TEST_F(SignalTest, ReboundMethodIsTheSameListener) {
  auto obj = make<Listener>();
  signal.add(Callable::bind(obj.get(), &Listener::onEvent));
  // Two separate binds of the same object and method count as equal, so the caller need not keep
  // the first callable in order to remove it.
  EXPECT_TRUE(signal.has(Callable::bind(obj.get(), &Listener::onEvent)));
  signal.dispatch();
  signal.remove(Callable::bind(obj.get(), &Listener::onEvent));
  signal.dispatch();
  EXPECT_EQ(obj->count, 1);
}

TEST_F(SignalTest, ThrowingListenerLeavesTheSignalUsable) {
  auto b = recorder("b");
  signal.add(Callable::from([&] {
    signal.remove(b);
    throw platform::rt::Error("boom");
  }));
  signal.add(b);
  EXPECT_THROW(signal.dispatch(), platform::rt::Error);
  EXPECT_FALSE(signal.get_signal()->processingListeners);
  EXPECT_FALSE(signal.has(b));  // the queued removal was applied
}

TEST(SignalArity, ArgumentsPassThroughInOrder) {
  FlxTypedSignal<void(int32_t)> one;
  FlxTypedSignal<void(int32_t, std::string, double, bool)> four;
  std::vector<std::string> seen;
  one.add([&](int32_t v) { seen.push_back(std::to_string(v)); });
  // Doubling 7 to 14 tells the two listeners apart, so the result also proves that they run in
  // registration order.
  one.add([&](int32_t v) { seen.push_back(std::to_string(v * 2)); });
  four.add([&](int32_t a, std::string b, double c, bool d) {
    seen.push_back(std::to_string(a) + b + std::to_string(c) + (d ? "T" : "F"));
  });
  one.dispatch(7);
  four.dispatch(1, "x", 2.5, true);
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "14", "1x2.500000T"}));
  EXPECT_EQ(four.get_signal()->get_class().get_name(), "flixel.util._FlxSignal.FlxSignal4");
}

TEST(SignalReflection, DispatchByName) {
  auto s = make<flixel::util::FlxSignal1>();
  Value got;
  s->add(Callable::from([&](Value v) { got = v; }));
  Value dispatch = platform::rt::Reflection::getField(*s, "dispatch");
  ASSERT_TRUE(dispatch.isCallable());
  dispatch.asCallable()(Value(42));
  EXPECT_EQ(got.asInt(), 42);
  EXPECT_FALSE(platform::rt::Reflection::getField(*s, "processingListeners").asBool());
}

TEST(SignalArity, RawObjectPointersArriveAsTheObject) {
  FlxTypedSignal<void(Listener*)> signal;
  auto obj = make<Listener>();
  Listener* seen = nullptr;
  signal.add([&](Listener* l) { seen = l; });
  signal.dispatch(obj.get());
  EXPECT_EQ(seen, obj.get());
}
