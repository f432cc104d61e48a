#pragma once
// The root of the engine's object model: identity, the four life-cycle flags,
// the object-kind code and an optional own camera list.

#include <cstdint>
#include <string>

#include "engine/core/IFlxBasic.h"
#include "platform/runtime/List.h"

namespace flixel {

class FlxCamera;

// A camera list is one shared object: handing it to an object stores it.
using FlxCameraList = platform::rt::List<platform::rt::Ref<FlxCamera>>;

class FlxBasic : public IFlxBasic {
  RT_DECLARE_CLASS(FlxBasic, IFlxBasic)
 public:
  // Object-kind codes, so collision code can tell groups from objects.
  static constexpr int32_t BASIC = 0;
  static constexpr int32_t OBJECT = 1;
  static constexpr int32_t GROUP = 2;
  static constexpr int32_t TILEMAP = 3;
  static constexpr int32_t SPRITEGROUP = 4;

  // The next identity to hand out; never reset.
  static int32_t idEnumerator;

  FlxBasic();
  ~FlxBasic() override;

  void destroy() override;
  void kill() override;
  void revive() override;
  void update(double elapsed) override;
  void draw() override;

  bool get_active() const final { return active; }
  bool get_visible() const final { return visible; }
  bool get_alive() const final { return alive; }
  bool get_exists() const final { return exists; }
  bool set_active(bool value) override { return active = value; }
  bool set_visible(bool value) override { return visible = value; }
  bool set_alive(bool value) override { return alive = value; }
  bool set_exists(bool value) override { return exists = value; }

  platform::rt::Ref<FlxCamera> get_camera() const;
  virtual platform::rt::Ref<FlxCamera> set_camera(platform::rt::Ref<FlxCamera> value);
  // The own list, else the default list object itself (not a copy).
  platform::rt::Ref<FlxCameraList> get_cameras() const;
  virtual platform::rt::Ref<FlxCameraList> set_cameras(platform::rt::Ref<FlxCameraList> value);

  int32_t get_flixelType() const { return flixelType; }

  std::string toString() override;

  int32_t ID = 0;
  // Where the object last went in a group's member list, counted from the
  // list's start and from its end: hints the group checks before use
  // (FlxGroupMembers.h), so that removing a member needs no search.
  int32_t groupSlotHint = -1;
  int32_t groupSlotHintFromEnd = -1;

 protected:
  bool active = true;
  bool visible = true;
  bool alive = true;
  bool exists = true;
  int32_t flixelType = BASIC;
  platform::rt::Ref<FlxCameraList> _cameras;
};

}  // namespace flixel
