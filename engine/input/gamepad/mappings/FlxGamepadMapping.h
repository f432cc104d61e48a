#pragma once
// Translation between model-independent input IDs and the raw IDs of one
// controller model, with short display labels, the model's sticks, flipped
// axes and motion and pointer support. The base answers "no such input"
// everywhere; one subclass per model supplies the data.
//
// Construction is two-phase: constructed() applies a given attachment
// through the virtual set_attachment, then runs the model's initValues.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/mappings/Manufacturer.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::mappings {

class FlxGamepadMapping : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadMapping, platform::rt::Object)
 public:
  explicit FlxGamepadMapping(std::optional<FlxGamepadAttachment> attachment = std::nullopt)
      : _initialAttachment(attachment) {}
  void constructed() override;

  virtual void initValues() {}
  virtual int32_t getID(int32_t) const { return FlxGamepadInputID::NONE; }
  virtual int32_t getRawID(int32_t) const { return -1; }
  virtual bool isAxisFlipped(int32_t) const { return false; }
  virtual bool isAxisForMotion(int32_t) const { return false; }
  virtual FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) { return attachment = value; }
  // Null for an input the model lacks, unless the model's own table names it.
  virtual std::optional<std::string> getInputLabel(int32_t inputID) const;

  // leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, null otherwise.
  const platform::rt::Ref<FlxGamepadAnalogStick>& getAnalogStick(int32_t inputID) const;
  FlxGamepadAttachment get_attachment() const { return attachment; }

  bool supportsMotion = false;
  bool supportsPointer = false;
  platform::rt::Ref<FlxGamepadAnalogStick> leftStick;
  platform::rt::Ref<FlxGamepadAnalogStick> rightStick;
  FlxGamepadAttachment attachment = FlxGamepadAttachment::NONE;
  std::optional<Manufacturer> manufacturer;

  // One row of a model's table: the raw ID of an input. A one-way row
  // answers getRawID only.
  struct Pair {
    int32_t input;
    int32_t raw;
    bool oneWay = false;
  };
  struct Label {
    int32_t input;
    const char* text;
  };

  // The label every model shares for an input, null when it has none.
  static const char* genericLabel(int32_t inputID);

 protected:
  static int32_t idIn(std::span<const Pair> table, int32_t rawID);
  static int32_t rawIn(std::span<const Pair> table, int32_t inputID);
  static const char* labelIn(std::span<const Label> table, int32_t inputID);
  // The digital direction of this mapping's sticks (left first) that has
  // that raw ID; NONE when none has.
  int32_t stickDirectionID(int32_t rawID) const;
  // The raw ID of a direction ID on the given sticks (either may be null);
  // -1 for any other ID.
  static int32_t stickDirectionRaw(int32_t inputID, const FlxGamepadAnalogStick* left,
                                   const FlxGamepadAnalogStick* right);
  // A model whose table holds its buttons and whose sticks give the rest:
  // the table's ID for a raw ID, else the stick direction's.
  int32_t buttonOrStickID(std::span<const Pair> table, int32_t rawID) const;
  // The table's raw ID for an ID, else the direction's raw ID on the sticks.
  static int32_t buttonOrStickRaw(std::span<const Pair> table, int32_t inputID, const FlxGamepadAnalogStick* left,
                                  const FlxGamepadAnalogStick* right);
  // The label of a model with a table of its own: that table, else the generic rule.
  std::optional<std::string> labelFrom(std::span<const Label> table, int32_t inputID) const;

 private:
  std::optional<FlxGamepadAttachment> _initialAttachment;
};

}  // namespace flixel::input::gamepad::mappings
