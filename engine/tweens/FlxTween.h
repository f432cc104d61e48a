#pragma once
// The base of every tween: a clock that runs `duration` seconds after a delay,
// turns the time into an eased progress `scale`, calls its callbacks and, at
// the end of a run, stays, disappears, loops or ping-pongs by its type. The
// subclasses apply `scale` to their targets; chained tweens start when it ends.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"

namespace flixel {
class FlxObject;
class FlxSprite;
namespace math {
class FlxPoint;
}
}

namespace flixel::tweens {

class FlxTweenManager;

namespace misc {
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
}  // namespace misc

namespace motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

// The end-of-run kinds, as bit flags; BACKWARD is added to one of them.
struct FlxTweenType {
  static constexpr int32_t PERSIST = 1;
  static constexpr int32_t LOOPING = 2;
  static constexpr int32_t PINGPONG = 4;
  static constexpr int32_t ONESHOT = 8;
  static constexpr int32_t BACKWARD = 16;
};

// Options are a shared record read by name: "type", "onStart", "onUpdate",
// "onComplete" (functions of the tween), "ease" (a function of progress),
// "startDelay", "loopDelay". Every field may be absent.
using TweenOptions = platform::rt::Ref<platform::rt::Record>;

class FlxTween : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxTween, flixel::util::IFlxDestroyable)
 public:
  static constexpr int32_t PERSIST = FlxTweenType::PERSIST;
  static constexpr int32_t LOOPING = FlxTweenType::LOOPING;
  static constexpr int32_t PINGPONG = FlxTweenType::PINGPONG;
  static constexpr int32_t ONESHOT = FlxTweenType::ONESHOT;
  static constexpr int32_t BACKWARD = FlxTweenType::BACKWARD;

  // Installed by the plug-in front end at start-up.
  static platform::rt::Ref<FlxTweenManager> globalManager;

  // A record without "type" (or with a null one) gets ONESHOT written into it.
  explicit FlxTween(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr);

  void destroy() override;
  virtual void update(double elapsed);
  virtual FlxTween* start();
  virtual void onEnd();
  // Whether this tween animates `object` (and that field of it, when given).
  // A null field means any field.
  virtual bool isTweenOf(const platform::rt::Value& object, const std::string* field);

  // End-of-run handling; the manager calls it after the update that finished.
  void finish();
  void restart();
  // Ends now and leaves the manager; a queued successor starts.
  void cancel();
  // Ends this tween and everything queued after it; no successor starts.
  void cancelChain();
  FlxTween* then(const platform::rt::Ref<FlxTween>& tween);
  FlxTween* addChainedTween(const platform::rt::Ref<FlxTween>& tween) { return then(tween); }
  FlxTween* wait(double delay);
  FlxTween* setDelays(double startDelay = 0, double loopDelay = 0);

  bool get_active() const { return active; }
  bool set_active(bool value);
  int32_t get_type() const { return type; }
  int32_t set_type(int32_t value);
  double get_startDelay() const { return startDelay; }
  double set_startDelay(double value);
  double get_loopDelay() const { return loopDelay; }
  double set_loopDelay(double value);
  double get_percent() const;
  double set_percent(double value);

  void setVarsOnEnd();
  void processTweenChain();
  void doNextTween(const platform::rt::Ref<FlxTween>& next);
  void setChain(std::vector<platform::rt::Ref<FlxTween>> list);

  // Shortcuts to the global manager's operations of the same names.
  static platform::rt::Ref<misc::VarTween> tween(platform::rt::Value object, platform::rt::Ref<platform::rt::Record> values,
                                                 double duration = 1, TweenOptions options = nullptr);
  static platform::rt::Ref<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                               TweenOptions options = nullptr,
                                               platform::rt::Callable tweenFunction = nullptr);
  static platform::rt::Ref<misc::AngleTween> angle(platform::rt::Ref<FlxSprite> sprite, double fromAngle,
                                                   double toAngle, double duration = 1,
                                                   TweenOptions options = nullptr);
  static platform::rt::Ref<misc::ColorTween> color(platform::rt::Ref<FlxSprite> sprite, double duration,
                                                   uint32_t fromColor, uint32_t toColor,
                                                   TweenOptions options = nullptr);
  static platform::rt::Ref<motion::LinearMotion> linearMotion(platform::rt::Ref<FlxObject> object, double fromX,
                                                              double fromY, double toX, double toY,
                                                              double timeOrSpeed = 1, bool byDuration = true,
                                                              TweenOptions options = nullptr);
  static platform::rt::Ref<motion::QuadMotion> quadMotion(platform::rt::Ref<FlxObject> object, double fromX,
                                                          double fromY, double controlX, double controlY, double toX,
                                                          double toY, double timeOrSpeed = 1, bool byDuration = true,
                                                          TweenOptions options = nullptr);
  static platform::rt::Ref<motion::CubicMotion> cubicMotion(platform::rt::Ref<FlxObject> object, double fromX,
                                                            double fromY, double aX, double aY, double bX, double bY,
                                                            double toX, double toY, double duration = 1,
                                                            TweenOptions options = nullptr);
  static platform::rt::Ref<motion::CircularMotion> circularMotion(platform::rt::Ref<FlxObject> object,
                                                                  double centerX, double centerY, double radius,
                                                                  double angle, bool clockwise,
                                                                  double timeOrSpeed = 1, bool byDuration = true,
                                                                  TweenOptions options = nullptr);
  static platform::rt::Ref<motion::LinearPath> linearPath(
      platform::rt::Ref<FlxObject> object, std::vector<platform::rt::Ref<flixel::math::FlxPoint>> points,
      double timeOrSpeed = 1, bool byDuration = true, TweenOptions options = nullptr);
  static platform::rt::Ref<motion::QuadPath> quadPath(
      platform::rt::Ref<FlxObject> object, std::vector<platform::rt::Ref<flixel::math::FlxPoint>> points,
      double timeOrSpeed = 1, bool byDuration = true, TweenOptions options = nullptr);
  static void cancelTweensOf(platform::rt::Value object, std::vector<std::string> paths = {});
  static void completeTweensOf(platform::rt::Value object, std::vector<std::string> paths = {});

  platform::rt::Ref<FlxTweenManager> get_manager() const { return manager.lock(); }

  // Not owning: the manager holds its tweens. Null after destroy.
  platform::rt::WeakRef<FlxTweenManager> manager;
  double duration = 0;
  platform::rt::Callable ease;
  platform::rt::Callable onStart;
  platform::rt::Callable onUpdate;
  platform::rt::Callable onComplete;
  bool finished = false;
  double scale = 0;
  bool backward = false;
  int32_t executions = 0;

  double _secondsSinceStart = 0;
  double _delayToUse = 0;
  bool _running = false;
  bool _waitingForRestart = false;
  // Where the manager last put the tween in its list: taking it out needs
  // no search (a burst of n ending tweens would cost n squared).
  size_t _slot = 0;
  // Tweens to run after this one, in order; empty when none are queued.
  std::vector<platform::rt::Ref<FlxTween>> _chainedTweens;
  platform::rt::Ref<FlxTween> _nextTweenInChain;

 protected:
  // The delay of the run in progress: the loop delay after the first run.
  double currentDelay() const { return executions > 0 ? loopDelay : startDelay; }

  bool active = false;
  int32_t type = ONESHOT;
  double startDelay = 0;
  double loopDelay = 0;

 private:
  bool rt_isTweenOf(platform::rt::Value object, platform::rt::Value field);
  static TweenOptions resolveTweenOptions(TweenOptions options);
  // The end kind this type acts as (see finish).
  int32_t endKind() const;
  double easedProgress(double t) const;
};

}  // namespace flixel::tweens

// The manager is complete wherever tweens are made.
#include "engine/tweens/FlxTweenManager.h"
