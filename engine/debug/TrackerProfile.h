#pragma once
// Which fields of a class the debugger's tracker window would show, and
// which further classes' profiles it would add. Nothing creates one here.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::system::debug {

class TrackerProfile : public platform::rt::Object {
  RT_DECLARE_CLASS(TrackerProfile, platform::rt::Object)
 public:
  // Stored as given; a list that is absent stays null.
  explicit TrackerProfile(platform::rt::Value objectClass = nullptr, platform::rt::Value variables = nullptr,
                          platform::rt::Value extensions = nullptr);

  // "(variables: [...] | extensions: [...])"; the class is not part of it.
  std::string toString() const;

  // A class reference.
  platform::rt::Value objectClass;
  // A list of field names, or null.
  platform::rt::Value variables;
  // A list of class references, or null.
  platform::rt::Value extensions;
};

}  // namespace flixel::system::debug
