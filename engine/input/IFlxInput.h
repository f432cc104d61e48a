#pragma once
// The read-only view of one digital input: key, mouse button, gamepad button
// or touch. A plain interface beside the object model, so that a class with
// its own base (a touch is a pointer) can offer it too; code that holds an
// object asks `dynamic_cast<IFlxInput*>`. Each implementing class lists the
// four properties in its own reflection record.

namespace flixel::input {

class IFlxInput {
 public:
  virtual ~IFlxInput() = default;
  virtual bool get_justReleased() const = 0;
  virtual bool get_released() const = 0;
  virtual bool get_pressed() const = 0;
  virtual bool get_justPressed() const = 0;
};

}  // namespace flixel::input
