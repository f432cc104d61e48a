#pragma once
// One connected game controller. Once per step it reads every control of
// its platform device, turns each into a four-state button by raw ID (the
// control index), turns stick movement past a threshold into digital
// direction buttons, and answers queries by model-independent input ID
// through its model's mapping, or by raw ID. Analog values get a dead zone,
// per axis or over the whole stick.
//
// Only the gamepad manager creates, updates and destroys gamepads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/FlxGamepadButton.h"
#include "engine/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/app/GameInputDevice.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad {

class FlxGamepadManager;

namespace lists {
class FlxGamepadButtonList;
class FlxGamepadAnalogList;
class FlxGamepadMotionValueList;
class FlxGamepadPointerValueList;
}  // namespace lists

class FlxGamepad : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxGamepad, flixel::util::IFlxDestroyable)
 public:
  // Raw IDs from here on get no button: no device has that many controls
  // and no model numbers a direction that high, while a raw constant such
  // as OUYA's 16777234 must not grow the button array to its size.
  static constexpr int32_t MAX_RAW_ID = 256;
  static constexpr double DEFAULT_DEAD_ZONE = 0.15;

  explicit FlxGamepad(int32_t id = 0, FlxGamepadManager* manager = nullptr,
                      std::optional<FlxGamepadModel> model = std::nullopt);
  ~FlxGamepad() override;

  void update();
  // Every button straight to RELEASED; values stay.
  void reset();
  // Not connected any more: no buttons, no manager.
  void destroy() override;
  std::string toString() const;

  // Null for a negative raw ID and from MAX_RAW_ID on; otherwise the button,
  // made on first use.
  platform::rt::Ref<FlxGamepadButton> getButton(int32_t rawID);
  // ANY: some button has the state; NONE: no button has it; otherwise the
  // button behind the input ID (false when the model lacks it).
  bool checkStatus(int32_t inputID, int32_t state) const;
  bool checkStatusRaw(int32_t rawID, int32_t state) const;
  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  // Some button is held.
  bool anyInput() const;
  bool checkButtonArrayState(const std::vector<int32_t>* inputIDs, int32_t state) const;
  bool checkButtonArrayStateRaw(const std::vector<int32_t>* rawIDs, int32_t state) const;
  bool anyPressed(const std::vector<int32_t>& ids) const { return checkButtonArrayState(&ids, FlxInputState::PRESSED); }
  bool anyJustPressed(const std::vector<int32_t>& ids) const {
    return checkButtonArrayState(&ids, FlxInputState::JUST_PRESSED);
  }
  bool anyJustReleased(const std::vector<int32_t>& ids) const {
    return checkButtonArrayState(&ids, FlxInputState::JUST_RELEASED);
  }
  bool anyPressedRaw(const std::vector<int32_t>& ids) const {
    return checkButtonArrayStateRaw(&ids, FlxInputState::PRESSED);
  }
  bool anyJustPressedRaw(const std::vector<int32_t>& ids) const {
    return checkButtonArrayStateRaw(&ids, FlxInputState::JUST_PRESSED);
  }
  bool anyJustReleasedRaw(const std::vector<int32_t>& ids) const {
    return checkButtonArrayStateRaw(&ids, FlxInputState::JUST_RELEASED);
  }
  int32_t firstJustPressedRawID() const;
  int32_t firstJustReleasedRawID() const;
  // The first held button (not, as the name was once read, the first one up).
  int32_t firstPressedRawID() const;
  int32_t firstPressedID() const { return mapping->getID(firstPressedRawID()); }
  int32_t firstJustPressedID() const { return mapping->getID(firstJustPressedRawID()); }
  int32_t firstJustReleasedID() const { return mapping->getID(firstJustReleasedRawID()); }
  std::optional<std::string> getInputLabel(int32_t inputID) const { return mapping->getInputLabel(inputID); }

  // Single axes (triggers): independent dead zone.
  double getAxis(int32_t inputID) const { return getAxisRaw(mapping->getRawID(inputID)); }
  double getAxisRaw(int32_t rawID) const { return getAnalogAxisValueIndependent(rawID); }
  // The stick the ID names, with the gamepad's dead-zone mode; 0 for other IDs.
  double getXAxis(int32_t inputID) const { return getXAxisRaw(mapping->getAnalogStick(inputID).get()); }
  double getYAxis(int32_t inputID) const { return getYAxisRaw(mapping->getAnalogStick(inputID).get()); }
  double getXAxisRaw(const FlxGamepadAnalogStick* stick) const { return getAnalogXAxisValue(stick); }
  double getYAxisRaw(const FlxGamepadAnalogStick* stick) const { return getAnalogYAxisValue(stick); }
  double getAnalogXAxisValue(const FlxGamepadAnalogStick* stick) const;
  double getAnalogYAxisValue(const FlxGamepadAnalogStick* stick) const;
  // A pooled point the caller owns.
  platform::rt::Ref<flixel::math::FlxPoint> getAnalogAxes(int32_t inputID) const;

  double getAxisValue(int32_t rawID) const;
  double getAnalogAxisValueIndependent(int32_t rawID) const;
  double getAnalogAxisValueCircular(const FlxGamepadAnalogStick* stick, int32_t rawID) const;
  double applyAxisFlip(double value, int32_t rawID) const;
  bool isAxisForAnalogStick(int32_t rawID) const;
  FlxGamepadAnalogStick* getAnalogStickByAxis(int32_t rawID) const;
  void handleAxisMove(int32_t rawID, double value, double oldValue);
  void handleAxisMoveSub(const FlxGamepadAnalogStick& stick, int32_t rawID, double value, double oldValue,
                         double sign = 1);
  platform::rt::Ref<mappings::FlxGamepadMapping> createMappingForModel(FlxGamepadModel model) const;

  // The device's name; null without a device.
  std::optional<std::string> get_name() const;
  double get_deadZone() const;
  double set_deadZone(double value) { return _deadZone = value; }
  FlxGamepadModel get_model() const { return _model; }
  FlxGamepadModel set_model(FlxGamepadModel value);
  std::optional<FlxGamepadAttachment> get_attachment() const { return _attachment; }
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value);
  platform::rt::Ref<FlxGamepadManager> get_manager() const;
  const platform::rt::Ref<platform::app::GameInputDevice>& get_device() const { return _device; }

  int32_t id;
  FlxGamepadModel detectedModel;
  platform::rt::Ref<mappings::FlxGamepadMapping> mapping;
  bool connected = true;
  FlxGamepadDeadZoneMode deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
  platform::rt::Ref<lists::FlxGamepadButtonList> pressed;
  platform::rt::Ref<lists::FlxGamepadButtonList> released;
  platform::rt::Ref<lists::FlxGamepadButtonList> justPressed;
  platform::rt::Ref<lists::FlxGamepadButtonList> justReleased;
  platform::rt::Ref<lists::FlxGamepadAnalogList> analog;
  platform::rt::Ref<lists::FlxGamepadMotionValueList> motion;
  platform::rt::Ref<lists::FlxGamepadPointerValueList> pointer;
  // By raw ID; entries may be null. Empty after destroy.
  std::vector<platform::rt::Ref<FlxGamepadButton>> buttons;

 private:
  friend class FlxGamepadManager;
  void unlinkLists();

  FlxGamepadManager* _manager;  // the manager owns its gamepads
  FlxGamepadModel _model = FlxGamepadModel::XINPUT;
  std::optional<FlxGamepadAttachment> _attachment;
  double _deadZone = DEFAULT_DEAD_ZONE;
  platform::rt::Ref<platform::app::GameInputDevice> _device;
};

}  // namespace flixel::input::gamepad
