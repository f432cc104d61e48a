// Listener order, identity, removal during dispatch, and the event flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Convert.h"

using namespace platform::display;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Small listeners record what reaches them: a vector of ids or names shows which ran and in what
// order, and the hits of this counter show how often a bound method ran. Most tests send an event
// by name through a bare dispatcher; the flags test instead sends event objects through a child
// sprite inside a parent, to see where they travel. Each test builds its own objects, so no
// listener carries over to the next.
class Counter : public platform::rt::Object {
 public:
  int hits = 0;
  void hit(Event*) { ++hits; }
};

}  // namespace

TEST(EventDispatcher, ListenersRunByPriorityThenInOrder) {
  auto d = make<EventDispatcher>();
  std::vector<int> order;
  auto add = [&](int id, int priority) {
    // The id is copied because the lambda runs after this call has returned; only the vector,
    // which outlives the dispatch, is held by reference.
    d->addEventListener("ping", Callable::from([&order, id](Event*) { order.push_back(id); }), false, priority);
  };
  add(1, 0);
  add(2, 0);
  add(3, 5);
  add(4, 0);
  add(5, -1);
  EXPECT_TRUE(d->dispatch("ping"));
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4, 5}));
  EXPECT_TRUE(d->hasEventListener("ping"));
  EXPECT_FALSE(d->hasEventListener("pong"));
}

TEST(EventDispatcher, ListenersMatchByIdentity) {
  auto d = make<EventDispatcher>();
  auto counter = make<Counter>();
  d->addEventListener("ping", Callable::bind(counter.get(), &Counter::hit));
  // Each bind makes a fresh Callable, so the match has to rest on the pair of object and method.
  d->addEventListener("ping", Callable::bind(counter.get(), &Counter::hit));
  d->dispatch("ping");
  EXPECT_EQ(counter->hits, 1) << "the same bound method is one listener";
  d->removeEventListener("ping", Callable::bind(counter.get(), &Counter::hit));
  d->dispatch("ping");
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FALSE(d->hasEventListener("ping"));
}

TEST(EventDispatcher, RemovalDuringDispatchTakesEffectAtOnce) {
  auto d = make<EventDispatcher>();
  std::vector<std::string> calls;
  Callable second = Callable::from([&](Event*) { calls.push_back("second"); });
  Callable third = Callable::from([&](Event*) { calls.push_back("third"); });
  d->addEventListener("go", Callable::from([&](Event*) {
    calls.push_back("first");
    d->removeEventListener("go", second);
    d->addEventListener("go", third);
  }));
  d->addEventListener("go", second);
  d->dispatch("go");
  // The second listener was still to come and is skipped; the third, added in this pass, waits for
  // the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  d->dispatch("go");
  // The first listener adds the third again here, yet it runs once.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(EventDispatcher, EventsCarryTargetsAndFlags) {
  auto parent = make<Sprite>();
  auto child = make<Sprite>();
  parent->addChild(child);
  std::vector<std::string> seen;
  parent->addEventListener("boom", Callable::from([&](Event* e) {
    seen.push_back(std::string("parent, target child: ") + (e->get_target() == child.get() ? "yes" : "no") +
                   ", current parent: " + (e->get_currentTarget() == parent.get() ? "yes" : "no"));
    e->preventDefault();
  }));
  child->addEventListener("boom", Callable::from([&](Event* e) {
    seen.push_back("child");
    EXPECT_EQ(e->get_eventPhase(), EventPhase::AT_TARGET);
  }));
  // The child's listener cancels nothing, so the false result comes from the parent and is known
  // only after bubbling.
  EXPECT_FALSE(child->dispatchEvent(make<Event>("boom", true, true)));
  EXPECT_EQ(seen, (std::vector<std::string>{"child", "parent, target child: yes, current parent: yes"}));

  seen.clear();
  EXPECT_TRUE(child->dispatchEvent(make<Event>("boom", false, true))) << "a plain event does not bubble";
  EXPECT_EQ(seen.size(), 1u);

  seen.clear();
  child->addEventListener("boom", Callable::from([](Event* e) { e->stopPropagation(); }));
  // Stopping propagation is not cancelling: the parent is not reached, but the result stays true.
  EXPECT_TRUE(child->dispatchEvent(make<Event>("boom", true, false)));
  EXPECT_EQ(seen, (std::vector<std::string>{"child"}));

  auto plain = make<Event>("x", false, false);
  plain->preventDefault();
  EXPECT_FALSE(plain->isDefaultPrevented()) << "only cancelable events can be cancelled";
}

TEST(EventDispatcher, AListenerNeverKeepsItsObjectAlive) {
  auto d = make<EventDispatcher>();
  platform::rt::WeakRef<Counter> weak;
  {
    auto counter = make<Counter>();
    weak = counter.get();
    d->addEventListener("ping", Callable::bind(counter.get(), &Counter::hit));
  }
  EXPECT_FALSE(weak);
  // The registration outlives the counter, so dispatch has to pass over a listener whose object is
  // gone.
  EXPECT_TRUE(d->dispatch("ping"));
}
