/*
 * Backs an option row with one entry of the shared gameplay settings map instead of a field of its
 * own. Reads go straight to the map and writes pass through fittedToRow first; nothing here saves
 * to disk.
 */
#include "GameplayOption.h"

#include <algorithm>

#include "ClientPrefs.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using platform::rt::Value;

GameplayOption::GameplayOption(const std::string& name, const std::string& variable, const std::string& type,
                               const Value& defaultValue, const std::vector<std::string>& options)
    : Option(name, std::string(), variable, type, defaultValue, options) {}

void GameplayOption::constructed() {
  Option::constructed();
  const Value stored = getValue();
  const std::optional<Value> fallback = fittedToRow(defaultValue);
  // A fitting stored value stays untouched, and if the default does not fit the row either,
  // nothing is written.
  if (fittedToRow(stored) || !fallback) return;
  RT_TRACE("Gameplay setting \"" + variable + "\" holds " + stored.toString() + "; it is reset to " +
           defaultValue.toString());
  ClientPrefs::gameplaySettings->set(variable, *fallback);
  // The stored text has just changed, so the choice index is taken again; a negative result is
  // raised to 0, the first choice.
  if (get_type() == "string") curOption = std::max(choiceIndex(getValue()), 0);
}

Value GameplayOption::getValue() const {
  return ClientPrefs::gameplaySettings ? ClientPrefs::gameplaySettings->get(variable) : Value();
}

void GameplayOption::setValue(const Value& value) {
  // The map is created on the first write, whereas getValue answers a null Value when there is
  // none.
  if (!ClientPrefs::gameplaySettings) ClientPrefs::gameplaySettings = platform::rt::Record::newMap();
  std::optional<Value> written = fittedToRow(value);
  if (!written) {
    RT_TRACE("Gameplay setting \"" + variable + "\" keeps its value: " + value.toString() + " is of another kind");
    return;
  }
  ClientPrefs::gameplaySettings->set(variable, *written);
}

RT_REFLECT(GameplayOption, "GameplayOption") {
  using platform::rt::Value;
  c.constructor<std::string, std::string, std::string, Value, std::vector<std::string>>(
      {Value("Unknown"), Value(""), Value("bool"), Value(GameplayOption::NO_DEFAULT), Value()});
}
