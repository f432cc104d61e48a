#pragma once
// A shared record of named values kept in insertion order: parsed JSON
// objects, anonymous option records, save data. The `isMap` flag tells a
// string-keyed map apart from an anonymous object (the save format keeps it).

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/NodePool.h"
#include "platform/runtime/PoolAllocator.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/StringHash.h"
#include "platform/runtime/Value.h"

namespace platform::rt {

class Record final : public Object {
  RT_DECLARE_CLASS(Record, Object)
 public:
  // Fields in the thread's node pool, like Array's elements.
  using Field = std::pair<std::string, Value>;
  using Fields = std::vector<Field, PoolAllocator<Field>>;

  // Not defaulted, so that make<Record>() does not zero the node first.
  Record() {}
  Record(std::initializer_list<std::pair<std::string, Value>> fields);
  ~Record() override;

  static void* operator new(size_t bytes) { return NodePool::allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { NodePool::deallocate(p, bytes); }

  static Ref<Record> of(std::initializer_list<std::pair<std::string, Value>> fields) {
    return make<Record>(fields);
  }
  static Ref<Record> newMap() {
    auto r = make<Record>();
    r->isMap = true;
    return r;
  }

  bool has(std::string_view name) const { return find(name) != nullptr; }
  // Missing fields read as null.
  Value get(std::string_view name) const;
  const Value* find(std::string_view name) const;
  // Writes in place, or appends a new field at the end.
  void set(std::string_view name, Value v);
  // Appends a field the caller knows is not there yet, with no lookup: a
  // reader filling a new record tells its own names apart more cheaply.
  void appendNew(std::string_view name, Value v);
  // Near constant time in a large record: the field leaves a hole that a
  // later walk of the fields, or enough further holes, closes up.
  bool remove(std::string_view name);
  void clear();
  // Room for `fields` fields, when their number is known ahead.
  void reserve(size_t fields) { _fields.reserve(fields); }

  int32_t size() const noexcept { return static_cast<int32_t>(_fields.size() - _holes); }
  // The fields in order, holes closed first.
  const Fields& fields() const {
    if (_holes) closeHoles();
    return _fields;
  }
  std::vector<std::string> keys() const;

  bool isMap = false;

 private:
  // The field's position, or the number of fields when missing.
  size_t position(std::string_view name) const;
  // The index again from the fields (none for a small record).
  void reindex() const;
  // Moves the fields left over the holes, keeping their order, and follows
  // them in the index. A field is a hole when the index sends its name
  // elsewhere (or nowhere).
  void closeHoles() const;

  // Mutable: reading the fields of a record with holes closes them.
  mutable Fields _fields;
  // Field positions by name, kept once the record is large. Only an indexed
  // record has holes: a small one closes its gap at once.
  mutable StringMap<size_t> _index;
  mutable size_t _holes = 0;
};

}  // namespace platform::rt
