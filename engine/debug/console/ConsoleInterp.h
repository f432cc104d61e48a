#pragma once
// The console's own interpreter: field reads and writes on null are refused
// with InvalidAccess naming the field (the runtime's resolver would quietly
// read null), and it lists the names a command can use.

#include <string>
#include <vector>

#include "platform/script/Interp.h"

namespace flixel::system::debug::console {

class ConsoleInterp : public platform::script::Interp {
  RT_DECLARE_CLASS(ConsoleInterp, platform::script::Interp)
 public:
  // An iterator driven by name could run for ever: collecting stops here.
  static constexpr int32_t MAX_ITEMS = 1 << 20;

  ConsoleInterp() = default;

  // The keys of `locals`, then those of `variables`, each in map order.
  std::vector<std::string> getGlobals() const;
  // What an iterator yields, calling its "hasNext" and "next" by name.
  platform::rt::Ref<platform::rt::Array> toArray(const platform::rt::Value& iterator);

  platform::rt::Value get(const platform::rt::Value& object, const std::string& field) override;
  platform::rt::Value set(const platform::rt::Value& object, const std::string& field,
                          const platform::rt::Value& value) override;
};

}  // namespace flixel::system::debug::console
