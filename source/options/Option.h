#pragma once
// One row of a settings page: a label, a description and a binding to one
// ClientPrefs static named by text, read and written by reflection. Its
// type decides how it shows and edits: a check box ("bool"), a number
// ("int", "float", "percent") or a list of choices ("string").
//
// Writes keep the setting's own kind: a number row writes a number, an int
// setting receives a whole number, and a value of another kind (a script's
// text into a number setting) is refused with a trace line, so the settings
// save never holds a setting in the wrong kind.

#include <optional>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace options {

class Option : public platform::rt::Object {
  RT_DECLARE_CLASS(Option, platform::rt::Object)
 public:
  // The default given when a row names none: derived from the type.
  static constexpr const char* NO_DEFAULT = "null variable value";

  Option(const std::string& name = "Unknown", const std::optional<std::string>& description = std::string(),
         const std::string& variable = "", const std::string& type = "bool",
         const platform::rt::Value& defaultValue = platform::rt::Value(NO_DEFAULT),
         const std::vector<std::string>& options = {});
  void constructed() override;
  // Drops the row's text and callback.
  void destroy();

  // The setting as stored (null when there is none).
  virtual platform::rt::Value getValue() const;
  // Writes the setting; a value that does not fit the setting's kind is
  // refused (traced).
  virtual void setValue(const platform::rt::Value& value);
  // The value as the row edits it: the stored one when it is of the row's
  // kind, else the row's default.
  platform::rt::Value rowValue() const;
  bool fitsRowKind(const platform::rt::Value& value);

  void setChild(platform::rt::Ref<Alphabet> text);
  void change();

  // The normalised type, stored back: "int", "float", "percent", "string"
  // or "bool".
  std::string get_type();
  std::string set_type(const std::string& value) { return type = value; }
  std::optional<std::string> get_text() const;
  std::optional<std::string> set_text(const std::string& value);

  bool isNumber() { const std::string t = get_type(); return t == "int" || t == "float" || t == "percent"; }
  // Within the bounds that are set.
  double clamp(double value) const;
  // The number as the row stores it: a whole number (halves up) for "int",
  // `decimals` places otherwise.
  platform::rt::Value rounded(double value);
  // `displayFormat` with the value ("%v", a percent row times 100) and the
  // default ("%d").
  std::string valueText();
  // One press of left or right: a number row steps from its value (the
  // bounded, rounded result also becomes `holdValue`), a choice row moves
  // to the next or previous choice, wrapping.
  void pressStep(bool leftHeld, bool leftPressed, double& holdValue);
  // Holding on a number row: `holdValue` runs on unrounded, the setting
  // takes it rounded.
  void holdStep(bool leftHeld, double elapsed, double& holdValue);
  // The value fitted to the row's kind, or none.
  std::optional<platform::rt::Value> fittedToRow(const platform::rt::Value& value);
  // The index of the value's text among the choices; -1 when absent.
  int32_t choiceIndex(const platform::rt::Value& value) const;

  platform::rt::Ref<Alphabet> child;
  platform::rt::Callable onChange;
  std::string type = "bool";
  bool showBoyfriend = false;
  double scrollSpeed = 50;
  std::string variable;
  platform::rt::Value defaultValue;
  int32_t curOption = 0;
  std::vector<std::string> options;
  double changeValue = 1;
  std::optional<double> minValue;
  std::optional<double> maxValue;
  int32_t decimals = 1;
  std::string displayFormat = "%v";
  std::string description;
  std::string name = "Unknown";

 protected:
  // The value fitted to the kind of `current` (the setting's own), or none.
  static std::optional<platform::rt::Value> fitted(const platform::rt::Value& current,
                                                    const platform::rt::Value& value);
  // Applies the type's defaults after the value is known.
  void finishConstruction();
};

}  // namespace options
