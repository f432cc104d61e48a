#pragma once
// One row of the gameplay changers: like a settings row, but its value is
// the entry `variable` of ClientPrefs.gameplaySettings, and it has no
// description. A stored value of another kind than the row's (a hand-edited
// save) is replaced by the row's default when the row is built, and writes
// of another kind are refused, so the modifiers are always saved in their
// own kinds.

#include <string>
#include <vector>

#include "options/Option.h"

class GameplayOption : public options::Option {
  RT_DECLARE_CLASS(GameplayOption, options::Option)
 public:
  GameplayOption(const std::string& name = "Unknown", const std::string& variable = "",
                 const std::string& type = "bool",
                 const platform::rt::Value& defaultValue = platform::rt::Value(NO_DEFAULT),
                 const std::vector<std::string>& options = {});
  void constructed() override;

  platform::rt::Value getValue() const override;
  void setValue(const platform::rt::Value& value) override;
};
