#pragma once
// The plug-in that owns tweens: it creates them, advances the active ones
// once per step, runs their end-of-run handling after every tween of the
// step was advanced, and drops them all on every state switch.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Callable.h"

namespace flixel::tweens {

class FlxTweenManager : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FlxTweenManager, flixel::FlxBasic)
 public:
  FlxTweenManager() = default;
  void constructed() override;

  // Each creator sets the tween up (which starts it) and lists it.
  platform::rt::Ref<misc::VarTween> tween(platform::rt::Value object, platform::rt::Ref<platform::rt::Record> values,
                                          double duration = 1, TweenOptions options = nullptr);
  platform::rt::Ref<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                        TweenOptions options = nullptr, platform::rt::Callable tweenFunction = nullptr);
  platform::rt::Ref<misc::AngleTween> angle(platform::rt::Ref<FlxSprite> sprite, double fromAngle, double toAngle,
                                            double duration = 1, TweenOptions options = nullptr);
  platform::rt::Ref<misc::ColorTween> color(platform::rt::Ref<FlxSprite> sprite, double duration, uint32_t fromColor,
                                            uint32_t toColor, TweenOptions options = nullptr);

  platform::rt::Ref<motion::LinearMotion> linearMotion(platform::rt::Ref<FlxObject> object, double fromX, double fromY,
                                                       double toX, double toY, double timeOrSpeed = 1,
                                                       bool byDuration = true, TweenOptions options = nullptr);
  platform::rt::Ref<motion::QuadMotion> quadMotion(platform::rt::Ref<FlxObject> object, double fromX, double fromY,
                                                   double controlX, double controlY, double toX, double toY,
                                                   double timeOrSpeed = 1, bool byDuration = true,
                                                   TweenOptions options = nullptr);
  platform::rt::Ref<motion::CubicMotion> cubicMotion(platform::rt::Ref<FlxObject> object, double fromX, double fromY,
                                                     double aX, double aY, double bX, double bY, double toX,
                                                     double toY, double duration = 1, TweenOptions options = nullptr);
  platform::rt::Ref<motion::CircularMotion> circularMotion(platform::rt::Ref<FlxObject> object, double centerX,
                                                           double centerY, double radius, double angle,
                                                           bool clockwise, double timeOrSpeed = 1,
                                                           bool byDuration = true, TweenOptions options = nullptr);
  // The points are copied in order; null means none.
  platform::rt::Ref<motion::LinearPath> linearPath(platform::rt::Ref<FlxObject> object,
                                                   std::vector<platform::rt::Ref<flixel::math::FlxPoint>> points,
                                                   double timeOrSpeed = 1, bool byDuration = true,
                                                   TweenOptions options = nullptr);
  platform::rt::Ref<motion::QuadPath> quadPath(platform::rt::Ref<FlxObject> object,
                                               std::vector<platform::rt::Ref<flixel::math::FlxPoint>> points,
                                               double timeOrSpeed = 1, bool byDuration = true,
                                               TweenOptions options = nullptr);

  template <class T>
  platform::rt::Ref<T> add(const platform::rt::Ref<T>& tween, bool start = false) {
    addTween(tween, start);
    return tween;
  }
  // Deactivates (and by default destroys) the tween; the last tween takes its slot.
  platform::rt::Ref<FlxTween> remove(const platform::rt::Ref<FlxTween>& tween, bool destroy = true);

  void update(double elapsed) override;
  // Deactivates and destroys every tween; no callback runs. Runs on every state switch.
  void clear();
  // Brings every active tween that does not repeat to its end values.
  void completeAll();
  template <class F>
  void forEach(F&& function) {
    for (size_t i = 0; i < _tweens.size(); ++i) {
      platform::rt::Ref<FlxTween> tween = _tweens[i];
      function(tween.get());
    }
  }

  // Paths are field names joined by dots ("x", "scale.x"); none means any
  // field of the object. A null object throws.
  void cancelTweensOf(const platform::rt::Value& object, const std::vector<std::string>& paths = {});
  void completeTweensOf(const platform::rt::Value& object, const std::vector<std::string>& paths = {});
  template <class F>
  void forEachTweensOf(const platform::rt::Value& object, const std::vector<std::string>& paths, F&& function) {
    checkTarget(object);
    if (paths.empty()) {
      for (size_t i = _tweens.size(); i-- > 0;) {
        if (i >= _tweens.size()) continue;
        platform::rt::Ref<FlxTween> tween = _tweens[i];
        if (tween->isTweenOf(object, nullptr)) function(tween.get());
      }
      return;
    }
    std::vector<std::pair<platform::rt::Value, std::string>> targets = resolvePaths(object, paths);
    for (size_t i = _tweens.size(); i-- > 0;) {
      if (i >= _tweens.size()) continue;
      platform::rt::Ref<FlxTween> tween = _tweens[i];
      for (auto& [target, field] : targets)
        if (tween->isTweenOf(target, &field)) {
          function(tween.get());
          break;
        }
    }
  }

  void destroy() override;

  std::vector<platform::rt::Ref<FlxTween>> _tweens;

 private:
  void addTween(const platform::rt::Ref<FlxTween>& tween, bool start);
  // A tween that failed (a property it cannot move) is reported and dropped,
  // so one bad tween does not end the game.
  void dropFailed(const platform::rt::Ref<FlxTween>& tween, const std::exception& error);
  static void checkTarget(const platform::rt::Value& object);
  static void completeTween(FlxTween* tween);
  static std::vector<std::pair<platform::rt::Value, std::string>> resolvePaths(const platform::rt::Value& object,
                                                                              const std::vector<std::string>& paths);
  platform::rt::Ref<FlxTween> rt_add(platform::rt::Ref<FlxTween> tween, bool start) { return add(tween, start); }
  void rt_forEach(platform::rt::Callable function);
  void rt_forEachTweensOf(platform::rt::Value object, std::vector<std::string> paths, platform::rt::Callable function);
  void rt_cancelTweensOf(platform::rt::Value object, std::vector<std::string> paths) { cancelTweensOf(object, paths); }
  void rt_completeTweensOf(platform::rt::Value object, std::vector<std::string> paths) {
    completeTweensOf(object, paths);
  }

  platform::rt::Callable _clearListener;
  // Reused every step, so a warm step allocates nothing.
  std::vector<platform::rt::Ref<FlxTween>> _finished;
};

}  // namespace flixel::tweens
