#pragma once
// The one array interface of the runtime. `Array` (values), `List<T>`
// (typed, shared) and `VectorView<T>` (a live view over a std::vector field
// of an object) implement it; a Value holding any of them is an array, and
// reflection reaches `length`, `push`, `insert`, `remove`, `indexOf` and
// `pop` on all of them through this record.
//
// Reads outside the array (negative indices included) give null; writing
// past the end lengthens it, the new slots holding null (the zero of a typed
// element); writing at a negative index does nothing.

#include <cstdint>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace platform::rt {

class IArray : public Object {
  RT_DECLARE_CLASS(IArray, Object)
 public:
  virtual int32_t get_length() const = 0;
  virtual Value read(int32_t index) const = 0;
  virtual void write(int32_t index, const Value& v) = 0;
  // Appends and answers the new length.
  virtual int32_t pushValue(const Value& v) = 0;
  // A negative position counts as 0, one past the end appends.
  virtual void insertValue(int32_t position, const Value& v) = 0;
  // Takes out the first element equal to `v`; false when there is none.
  virtual bool removeValue(const Value& v) = 0;
  virtual int32_t indexOfValue(const Value& v) const;
  // Takes out and answers the last element (null when empty).
  virtual Value popValue() = 0;
};

}  // namespace platform::rt
