#pragma once
// Moves numeric fields of any object, named directly ("x") or by a dotted
// path ("scale.x"). Writes go through the target's setters. Start values are
// read on the first update after the delay and kept for every later run.

#include <string>
#include <vector>

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class VarTween : public FlxTween {
  RT_DECLARE_CLASS(VarTween, FlxTween)
 public:
  explicit VarTween(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : FlxTween(std::move(options), std::move(manager)) {}

  // One field being moved: its holder after the path, its last name, the
  // value it started from (NaN until known) and the distance to cover (the
  // end value until the start is known).
  struct PropertyInfo {
    platform::rt::Value object;
    std::string field;
    double startValue;
    double range;
  };

  VarTween* tween(platform::rt::Value object, platform::rt::Ref<platform::rt::Record> properties, double duration);
  void update(double elapsed) override;
  void destroy() override;
  bool isTweenOf(const platform::rt::Value& object, const std::string* field) override;

  void initializeVars();
  void setStartValues();

  const std::vector<PropertyInfo>& get_propertyInfos() const { return _propertyInfos; }

 private:
  // Reading and writing one named field of a record or a reflected object;
  // the one place the tween touches its targets by name.
  static platform::rt::Value readField(const platform::rt::Value& holder, std::string_view name);
  static void writeField(const platform::rt::Value& holder, std::string_view name, double value);

  platform::rt::Value _object;
  platform::rt::Ref<platform::rt::Record> _properties;
  std::vector<PropertyInfo> _propertyInfos;
};

}  // namespace flixel::tweens::misc
