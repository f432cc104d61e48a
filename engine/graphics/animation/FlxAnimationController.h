#pragma once
// A sprite's named animations: built from index lists or from the frame
// names of the sprite's frame collection, played one at a time, turned into
// the sprite's shown frame, with a frame callback and a finish callback.
//
// The controller refers to its sprite without owning it. It is written
// against what it needs of a sprite, read through a small table of accessors
// made for the sprite's class when the controller is constructed:
//
//   frames             Ref<FlxFramesCollection> (or get_frames())
//   frame              Ref<FlxFrame> (or get_frame())
//   set_frame(Ref<FlxFrame>)  null shows the collection's first frame
//   numFrames          int32_t (or get_numFrames())
//   angle              double (or get_angle())
//   bakedRotationAngle double
//   dirty              bool (the controller only sets it)
//
// Removing or replacing the playing animation is safe: a removed current
// animation is stopped and dropped before it is destroyed; a replaced one
// stays current (alive, no longer in the table) until another is played.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxPrerotatedAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/List.h"

namespace flixel::animation {

class FlxAnimationController : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxAnimationController, flixel::util::IFlxDestroyable)
 public:
  using FrameList = FlxAnimation::FrameList;
  using FrameRef = platform::rt::Ref<flixel::graphics::frames::FlxFrame>;
  using AnimationRef = platform::rt::Ref<FlxAnimation>;
  using AnimationTable = std::map<std::string, AnimationRef>;

  // Accessors of the owning sprite (see above).
  struct SpriteHooks {
    flixel::graphics::frames::FlxFramesCollection* (*frames)(platform::rt::Object&);
    flixel::graphics::frames::FlxFrame* (*frame)(platform::rt::Object&);
    void (*setFrame)(platform::rt::Object&, const FrameRef&);
    int32_t (*numFrames)(platform::rt::Object&);
    double (*angle)(platform::rt::Object&);
    double (*bakedRotationAngle)(platform::rt::Object&);
    void (*markDirty)(platform::rt::Object&);
  };

  template <class Sprite>
  static const SpriteHooks* hooksFor();

  template <class Sprite>
  explicit FlxAnimationController(Sprite* sprite)
      : FlxAnimationController(static_cast<platform::rt::Object*>(sprite), hooksFor<Sprite>()) {}
  FlxAnimationController(platform::rt::Object* sprite, const SpriteHooks* hooks);
  ~FlxAnimationController() override;

  // -- Building --------------------------------------------------------------
  // Entries not below the sprite's frame count are dropped; when none is,
  // the given list object itself is kept. An empty result adds nothing.
  void add(const std::string& name, const platform::rt::Ref<FrameList>& frames, double frameRate = 30,
           bool looped = true, bool flipX = false, bool flipY = false);
  void add(const std::string& name, const std::vector<int32_t>& frames, double frameRate = 30, bool looped = true,
           bool flipX = false, bool flipY = false);
  void append(const std::string& name, const std::vector<int32_t>& frames);
  void addByNames(const std::string& name, const std::vector<std::string>& frameNames, int32_t frameRate = 30,
                  bool looped = true, bool flipX = false, bool flipY = false);
  void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);
  void addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                          const std::string& postfix, int32_t frameRate = 30, bool looped = true, bool flipX = false,
                          bool flipY = false);
  void appendByStringIndices(const std::string& name, const std::string& prefix,
                             const std::vector<std::string>& indices, const std::string& postfix);
  void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                    const std::string& postfix, int32_t frameRate = 30, bool looped = true, bool flipX = false,
                    bool flipY = false);
  void appendByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                       const std::string& postfix);
  void addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate = 30, bool looped = true,
                   bool flipX = false, bool flipY = false);
  void appendByPrefix(const std::string& name, const std::string& prefix);

  // Building blocks.
  int32_t getFrameIndex(const FrameRef& frame) const;
  // First position whose name is prefix + an integer equal to index + postfix.
  int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) const;
  void findByPrefix(std::vector<FrameRef>& animFrames, const std::string& prefix) const;
  void byNamesHelper(std::vector<int32_t>& addTo, const std::vector<std::string>& frameNames) const;
  void byStringIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                             const std::vector<std::string>& indices, const std::string& postfix) const;
  void byIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix, const std::vector<int32_t>& indices,
                       const std::string& postfix) const;
  void byPrefixHelper(std::vector<int32_t>& addTo, std::vector<FrameRef>& animFrames, const std::string& prefix) const;

  // -- Playing ---------------------------------------------------------------
  // A null name stops and drops the current animation; an unknown name
  // changes nothing.
  void play(const std::optional<std::string>& animName, bool force = false, bool reversed = false,
            int32_t frame = 0);
  void reset();
  void finish();
  void stop();
  void pause();
  void resume();
  void reverse();
  AnimationRef getByName(const std::string& name) const;
  void remove(const std::string& name);
  void randomFrame();
  void update(double elapsed);

  const AnimationRef& get_curAnim() const { return _curAnim; }
  AnimationRef set_curAnim(AnimationRef anim);
  std::optional<std::string> get_name() const;
  std::optional<std::string> set_name(std::optional<std::string> animName);
  bool get_paused() const { return _curAnim ? _curAnim->paused : false; }
  bool set_paused(bool value);
  bool get_finished() const { return _curAnim ? _curAnim->finished : true; }
  bool set_finished(bool value);
  std::optional<std::string> get_frameName() const;
  std::optional<std::string> set_frameName(std::optional<std::string> value);
  // The sprite's frame count.
  int32_t get_frames() const;
  int32_t get_frameIndex() const { return frameIndex; }
  int32_t set_frameIndex(int32_t frame);

  void fireCallback();
  void fireFinishCallback(const std::optional<std::string>& name = std::nullopt);

  // -- Prerotation, copying, teardown -------------------------------------
  void createPrerotated(FlxAnimationController* parent = nullptr);
  void clearPrerotated();
  void clearAnimations();
  void destroyAnimations();
  FlxAnimationController* copyFrom(FlxAnimationController* controller);
  void destroy() override;

  platform::rt::Object* get_sprite() const { return _sprite; }

  int32_t frameIndex = -1;
  // callback(name or null, curFrame or the frame index, frameIndex)
  platform::rt::Callable callback;
  // finishCallback(name)
  platform::rt::Callable finishCallback;

  platform::rt::Object* _sprite = nullptr;
  AnimationRef _curAnim;
  // The sprite may set the table aside (null) while it changes its frames.
  std::unique_ptr<AnimationTable> _animations;
  platform::rt::Ref<FlxPrerotatedAnimation> _prerotated;

 private:
  flixel::graphics::frames::FlxFramesCollection* spriteFrames() const;
  int32_t spriteNumFrames() const;
  // The sprite's frame collection, for the operations that need one.
  flixel::graphics::frames::FlxFramesCollection* collection() const;
  void store(const std::string& name, const platform::rt::Ref<FrameList>& frames, double frameRate, bool looped,
             bool flipX, bool flipY);
  void appendTo(const std::string& name, const std::vector<int32_t>& indices);

  const SpriteHooks* _hooks = nullptr;
};

namespace detail {

template <class S>
auto* spriteFramesOf(S& s) {
  if constexpr (requires { s.get_frames(); }) return platform::rt::Ref(s.get_frames()).get();
  else return s.frames.get();
}
template <class S>
auto* spriteFrameOf(S& s) {
  if constexpr (requires { s.get_frame(); }) return platform::rt::Ref(s.get_frame()).get();
  else return s.frame.get();
}
template <class S>
int32_t spriteNumFramesOf(S& s) {
  if constexpr (requires { s.get_numFrames(); }) return s.get_numFrames();
  else return s.numFrames;
}
template <class S>
double spriteAngleOf(S& s) {
  if constexpr (requires { s.get_angle(); }) return s.get_angle();
  else return s.angle;
}

}  // namespace detail

template <class Sprite>
const FlxAnimationController::SpriteHooks* FlxAnimationController::hooksFor() {
  using platform::rt::Object;
  static constexpr SpriteHooks hooks{
      [](Object& o) -> flixel::graphics::frames::FlxFramesCollection* {
        return detail::spriteFramesOf(static_cast<Sprite&>(o));
      },
      [](Object& o) -> flixel::graphics::frames::FlxFrame* { return detail::spriteFrameOf(static_cast<Sprite&>(o)); },
      [](Object& o, const FrameRef& f) { static_cast<Sprite&>(o).set_frame(f); },
      [](Object& o) -> int32_t { return detail::spriteNumFramesOf(static_cast<Sprite&>(o)); },
      [](Object& o) -> double { return detail::spriteAngleOf(static_cast<Sprite&>(o)); },
      [](Object& o) -> double { return static_cast<Sprite&>(o).bakedRotationAngle; },
      [](Object& o) { static_cast<Sprite&>(o).dirty = true; },
  };
  return &hooks;
}

}  // namespace flixel::animation
