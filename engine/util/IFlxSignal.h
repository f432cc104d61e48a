#pragma once
// What every signal offers, whatever the arity of its dispatch.

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"

namespace flixel::util {

class IFlxSignal : public IFlxDestroyable {
  RT_DECLARE_CLASS(IFlxSignal, IFlxDestroyable)
 public:
  virtual void add(const platform::rt::Callable& listener) = 0;
  virtual void addOnce(const platform::rt::Callable& listener) = 0;
  virtual void remove(const platform::rt::Callable& listener) = 0;
  virtual void removeAll() = 0;
  virtual bool has(const platform::rt::Callable& listener) const = 0;
  // The signal's dispatch operation as a callable value.
  virtual platform::rt::Callable get_dispatch() const = 0;
};

}  // namespace flixel::util
