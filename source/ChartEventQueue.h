#pragma once
// Song play's pending chart events, earliest first: the list scripts read
// and write by name as "eventNotes" (a live array, as a vector field is),
// which the song takes from the front as it reaches each event. Held in a
// vector, every event taken moved all later ones down one place: a chart of
// 300,000 events close together gave no frame for half a minute. Held in a
// double-ended queue, taking the first costs the same however many wait;
// every other operation is the vector's.

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Value.h"

class ChartEventQueue {
 public:
  using Value = platform::rt::Value;
  using Items = std::deque<Value>;
  using value_type = Value;
  using size_type = Items::size_type;
  using difference_type = Items::difference_type;
  using reference = Value&;
  using const_reference = const Value&;
  using iterator = Items::iterator;
  using const_iterator = Items::const_iterator;
  // Read by name, the queue is a live array over this (VectorView.h).
  using ViewedAsVector = Items;

  ChartEventQueue() = default;
  ChartEventQueue(std::initializer_list<Value> events) : _items(events) {}
  explicit ChartEventQueue(const std::vector<Value>& events) : _items(events.begin(), events.end()) {}
  ChartEventQueue& operator=(std::initializer_list<Value> events) {
    _items.assign(events);
    return *this;
  }

  // The first event, taken out.
  Value takeFront() {
    Value first = std::move(_items.front());
    _items.pop_front();
    return first;
  }

  size_type size() const noexcept { return _items.size(); }
  bool empty() const noexcept { return _items.empty(); }
  Value& operator[](size_type i) { return _items[i]; }
  const Value& operator[](size_type i) const { return _items[i]; }
  Value& front() { return _items.front(); }
  const Value& front() const { return _items.front(); }
  Value& back() { return _items.back(); }
  const Value& back() const { return _items.back(); }
  iterator begin() { return _items.begin(); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }

  void push_back(const Value& v) { _items.push_back(v); }
  void push_back(Value&& v) { _items.push_back(std::move(v)); }
  void pop_back() { _items.pop_back(); }
  void pop_front() { _items.pop_front(); }
  iterator insert(const_iterator at, const Value& v) { return _items.insert(at, v); }
  iterator erase(const_iterator at) { return _items.erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return _items.erase(first, last); }
  void resize(size_type n) { _items.resize(n); }
  void clear() noexcept { _items.clear(); }

 private:
  Items _items;
};

namespace platform::rt {

// Written by name, the queue takes the array's elements as its events.
template <>
struct Conv<ChartEventQueue> {
  static Value to(const ChartEventQueue& queue) {
    return Conv<std::vector<Value>>::to(std::vector<Value>(queue.begin(), queue.end()));
  }
  static ChartEventQueue from(const Value& v) { return ChartEventQueue(Conv<std::vector<Value>>::from(v)); }
};

}  // namespace platform::rt
