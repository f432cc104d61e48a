/*
 * Keeps a sprite's named animations, plays at most one of them at a time and turns its progress
 * into the frame the sprite shows. The building methods resolve names, prefixes or numbers to
 * indices in the sprite's frame collection, then go through store for a new animation or appendTo
 * for an existing one. Frame changes made here end in set_frameIndex, which updates the sprite
 * through the hooks and runs the frame callback. Callbacks may switch or remove animations, so
 * methods that can trigger one hold their own reference first. After destroy the table and the
 * sprite are null, and the guards at the top of the methods rely on that.
 */
#include "engine/graphics/animation/FlxAnimationController.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Value.h"

namespace flixel::animation {

using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFramesCollection;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The text from the first "." at or after the prefix to the end of the name.
int32_t postfixLengthOf(const std::string& name, size_t prefixLength) {
  // Searching from the end of the prefix keeps a dot inside the prefix from counting. For
  // "walk0012.png" with prefix length 4 the dot is at 8 of 12 characters, so the result is 4, the
  // length of ".png".
  size_t dot = name.find('.', prefixLength);
  return dot == std::string::npos ? 0 : static_cast<int32_t>(name.size() - dot);
}

}  // namespace

FlxAnimationController::FlxAnimationController(platform::rt::Object* sprite, const SpriteHooks* hooks)
    : _sprite(sprite), _animations(std::make_unique<AnimationTable>()), _hooks(hooks) {
  // No frame has been chosen yet. The first valid index therefore differs from this one and
  // reaches the sprite.
  frameIndex = -1;
}

FlxAnimationController::~FlxAnimationController() = default;

FlxFramesCollection* FlxAnimationController::spriteFrames() const {
  // Null when either the sprite or the hooks are absent, which includes the time after destroy. A
  // non-null result thus proves that both can be used, and set_frameIndex depends on this.
  return _sprite && _hooks ? _hooks->frames(*_sprite) : nullptr;
}

int32_t FlxAnimationController::spriteNumFrames() const {
  return _sprite && _hooks ? _hooks->numFrames(*_sprite) : 0;
}

FlxFramesCollection* FlxAnimationController::collection() const { return spriteFrames(); }

int32_t FlxAnimationController::get_frames() const { return spriteNumFrames(); }

// -- Building ----------------------------------------------------------------

void FlxAnimationController::store(const std::string& animName, const Ref<FrameList>& list, double frameRate,
                                   bool looped, bool flipX, bool flipY) {
  // An empty list is ignored rather than stored, so a lookup that matched no frames leaves an
  // animation already filed under this name in place.
  if (!list || list->empty() || !_animations) return;
  // A replaced animation stays alive while it may still be current.
  (*_animations)[animName] = make<FlxAnimation>(this, animName, list, frameRate, looped, flipX, flipY);
}

void FlxAnimationController::appendTo(const std::string& animName, const std::vector<int32_t>& indices) {
  AnimationRef anim = getByName(animName);
  if (!anim || !anim->frames) return;
  // The push goes into the shared list itself, so it also shows in other animations built on the
  // same list, and in the caller's list if add stored that one.
  for (int32_t i : indices) anim->frames->push(i);
}

void FlxAnimationController::add(const std::string& animName, const Ref<FrameList>& list, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
  if (!list) return;
  int32_t count = spriteNumFrames();
  // Indices at or beyond the sprite's frame count are left out. The usual case, with nothing to
  // drop, stores the caller's own list and so keeps it shared; only a list that needs filtering is
  // copied.
  bool dropped = std::any_of(list->begin(), list->end(), [count](int32_t i) { return i >= count; });
  if (!dropped) {
    store(animName, list, frameRate, looped, flipX, flipY);
    return;
  }
  // With 4 sprite frames, the list 0, 1, 7 is stored as 0, 1. If nothing is left, store ignores
  // the call.
  auto kept = make<FrameList>();
  for (int32_t i : *list)
    if (i < count) kept->push(i);
  store(animName, kept, frameRate, looped, flipX, flipY);
}

void FlxAnimationController::add(const std::string& animName, const std::vector<int32_t>& list, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
  // The vector is copied into a new list, so unlike the overload above nothing is shared with the
  // caller.
  add(animName, make<FrameList>(list), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::append(const std::string& animName, const std::vector<int32_t>& list) {
  // Same upper limit as in add, applied before the shared list is touched.
  int32_t count = spriteNumFrames();
  std::vector<int32_t> kept;
  for (int32_t i : list)
    if (i < count) kept.push_back(i);
  appendTo(animName, kept);
}

void FlxAnimationController::addByNames(const std::string& animName, const std::vector<std::string>& frameNames,
                                        int32_t frameRate, bool looped, bool flipX, bool flipY) {
  if (!collection()) return;
  std::vector<int32_t> indices;
  // Names that match no frame are skipped without notice, so the animation may be shorter than the
  // list of names. No check against the frame count follows, because the indices come from the
  // collection itself.
  byNamesHelper(indices, frameNames);
  store(animName, make<FrameList>(std::move(indices)), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::appendByNames(const std::string& animName, const std::vector<std::string>& frameNames) {
  if (!collection()) return;
  std::vector<int32_t> indices;
  byNamesHelper(indices, frameNames);
  appendTo(animName, indices);
}

void FlxAnimationController::addByStringIndices(const std::string& animName, const std::string& prefix,
                                                const std::vector<std::string>& indices, const std::string& postfix,
                                                int32_t frameRate, bool looped, bool flipX, bool flipY) {
  if (!collection()) return;
  std::vector<int32_t> list;
  // The entries are joined as text, so leading zeros matter: "walk", "03" and ".png" look up
  // exactly "walk03.png". addByIndices compares numbers instead.
  byStringIndicesHelper(list, prefix, indices, postfix);
  store(animName, make<FrameList>(std::move(list)), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::appendByStringIndices(const std::string& animName, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) {
  if (!collection()) return;
  std::vector<int32_t> list;
  byStringIndicesHelper(list, prefix, indices, postfix);
  appendTo(animName, list);
}

void FlxAnimationController::addByIndices(const std::string& animName, const std::string& prefix,
                                          const std::vector<int32_t>& indices, const std::string& postfix,
                                          int32_t frameRate, bool looped, bool flipX, bool flipY) {
  if (!collection()) return;
  std::vector<int32_t> list;
  // Matches by value whatever the padding: index 3 finds "walk3.png" as well as "walk0003.png",
  // taking whichever comes first in the collection.
  byIndicesHelper(list, prefix, indices, postfix);
  store(animName, make<FrameList>(std::move(list)), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::appendByIndices(const std::string& animName, const std::string& prefix,
                                             const std::vector<int32_t>& indices, const std::string& postfix) {
  if (!collection()) return;
  std::vector<int32_t> list;
  byIndicesHelper(list, prefix, indices, postfix);
  appendTo(animName, list);
}

void FlxAnimationController::addByPrefix(const std::string& animName, const std::string& prefix, int32_t frameRate,
                                         bool looped, bool flipX, bool flipY) {
  if (!collection()) return;
  std::vector<FrameRef> animFrames;
  findByPrefix(animFrames, prefix);
  // Without a match nothing is stored, and an existing animation of this name stays as it was.
  if (animFrames.empty()) return;
  std::vector<int32_t> list;
  byPrefixHelper(list, animFrames, prefix);
  store(animName, make<FrameList>(std::move(list)), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::appendByPrefix(const std::string& animName, const std::string& prefix) {
  if (!collection()) return;
  std::vector<FrameRef> animFrames;
  findByPrefix(animFrames, prefix);
  if (animFrames.empty()) return;
  std::vector<int32_t> list;
  byPrefixHelper(list, animFrames, prefix);
  appendTo(animName, list);
}

int32_t FlxAnimationController::getFrameIndex(const FrameRef& frameObj) const {
  FlxFramesCollection* frames = collection();
  // Without a collection the answer is -1, the same "not found" value that findSpriteFrame gives.
  return frames ? frames->getFrameIndex(frameObj) : -1;
}

int32_t FlxAnimationController::findSpriteFrame(const std::string& prefix, int32_t index,
                                                const std::string& postfix) const {
  FlxFramesCollection* frames = collection();
  if (!frames) return -1;
  // The sprite's count and the collection's own count are read separately, so the smaller one
  // bounds the scan and keeps the index inside the frames array.
  int32_t count = std::min(spriteNumFrames(), frames->get_numFrames());
  for (int32_t i = 0; i < count; ++i) {
    const FrameRef& f = frames->frames[static_cast<size_t>(i)];
    if (!f || !f->name) continue;
    const std::string& n = *f->name;
    // The length test must come first. Prefix "aba" and postfix "ba" both fit the name "aba" by
    // overlapping, and the unsigned length of the middle would then wrap round to a huge value.
    if (n.size() < prefix.size() + postfix.size() || !n.starts_with(prefix) || !n.ends_with(postfix)) continue;
    std::string_view middle(n.data() + prefix.size(), n.size() - prefix.size() - postfix.size());
    // Only the text between prefix and postfix is parsed, and a middle that is not a number never
    // matches. The first match wins, so a duplicate later in the collection is not reached.
    if (auto number = platform::rt::parseInt(middle); number && *number == index) return i;
  }
  return -1;
}

void FlxAnimationController::findByPrefix(std::vector<FrameRef>& animFrames, const std::string& prefix) const {
  FlxFramesCollection* frames = collection();
  if (!frames) return;
  for (auto& f : frames->frames)
    if (f && f->name && f->name->starts_with(prefix)) animFrames.push_back(f);
}

void FlxAnimationController::byNamesHelper(std::vector<int32_t>& addTo,
                                           const std::vector<std::string>& frameNames) const {
  FlxFramesCollection* frames = collection();
  if (!frames) return;
  // The order of the requested names is kept, and a name given twice yields its index twice, which
  // is how a frame is made to repeat.
  for (auto& n : frameNames)
    if (FrameRef f = frames->getByName(n)) addTo.push_back(getFrameIndex(f));
}

void FlxAnimationController::byStringIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) const {
  FlxFramesCollection* frames = collection();
  if (!frames) return;
  for (auto& entry : indices)
    if (FrameRef f = frames->getByName(prefix + entry + postfix)) addTo.push_back(getFrameIndex(f));
}

void FlxAnimationController::byIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                                             const std::vector<int32_t>& indices, const std::string& postfix) const {
  for (int32_t entry : indices) {
    // Each entry scans the frames anew, so the cost grows with entries times frames. This runs
    // when an animation is built, not on each tick.
    int32_t position = findSpriteFrame(prefix, entry, postfix);
    if (position != -1) addTo.push_back(position);
  }
}

void FlxAnimationController::byPrefixHelper(std::vector<int32_t>& addTo, std::vector<FrameRef>& animFrames,
                                            const std::string& prefix) const {
  if (animFrames.empty() || !animFrames.front()->name) return;
  // The postfix length is measured on the first frame only and used for all of them, so frames
  // sharing a prefix are expected to have endings of equal length.
  int32_t postfix = postfixLengthOf(*animFrames.front()->name, prefix.size());
  // Sorted before the indices are read, because the playing order comes from the names and not
  // from the order in the collection. The caller's vector is reordered by this.
  FlxFrame::sort(animFrames, static_cast<int32_t>(prefix.size()), postfix);
  for (auto& f : animFrames) addTo.push_back(getFrameIndex(f));
}

// -- Playing -----------------------------------------------------------------

void FlxAnimationController::play(const std::optional<std::string>& animName, bool force, bool reversed,
                                  int32_t frame) {
  // No name means no animation: the current one is stopped without a finish callback and let go,
  // while the sprite keeps its frame.
  if (!animName) {
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    return;
  }
  if (!_animations) return;
  auto it = _animations->find(*animName);
  // An unknown name changes nothing, and the current animation goes on running.
  if (it == _animations->end()) return;
  // The old flips count only when switching to another name. With no previous animation, or the
  // same one again, they stay false, so an animation that flips marks the sprite dirty on each
  // such play.
  bool oldFlipX = false, oldFlipY = false;
  if (_curAnim && _curAnim->name != *animName) {
    oldFlipX = _curAnim->flipX;
    oldFlipY = _curAnim->flipY;
    _curAnim->stop();
  }
  // Held here: a callback run by play may switch or remove animations.
  AnimationRef anim = it->second;
  // Made current before it plays, so that a callback run from inside play already sees the new
  // animation and its name.
  _curAnim = anim;
  anim->play(force, reversed, frame);
  // Flipping changes how the sprite is drawn even when the frame stays the same, so the sprite has
  // to be told separately.
  if ((anim->flipX != oldFlipX || anim->flipY != oldFlipY) && _sprite && _hooks) _hooks->markDirty(*_sprite);
}

void FlxAnimationController::reset() {
  // The local reference keeps the animation alive through the finish callback, which may remove it
  // or switch to another. finish and reverse hold one for the same reason.
  if (AnimationRef anim = _curAnim) anim->reset();
}

void FlxAnimationController::finish() {
  if (AnimationRef anim = _curAnim) anim->finish();
}

void FlxAnimationController::stop() {
  // Stopping only sets flags and runs no callback, so no extra reference is needed. The animation
  // stays current and can be played again.
  if (_curAnim) _curAnim->stop();
}

void FlxAnimationController::pause() {
  if (_curAnim) _curAnim->pause();
}

void FlxAnimationController::resume() {
  if (_curAnim) _curAnim->resume();
}

void FlxAnimationController::reverse() {
  if (AnimationRef anim = _curAnim) anim->reverse();
}

FlxAnimationController::AnimationRef FlxAnimationController::getByName(const std::string& animName) const {
  if (!_animations) return nullptr;
  auto it = _animations->find(animName);
  return it == _animations->end() ? nullptr : it->second;
}

void FlxAnimationController::remove(const std::string& animName) {
  if (!_animations) return;
  auto it = _animations->find(animName);
  if (it == _animations->end()) return;
  // Keeps the animation alive past the erase, which may drop the table's last reference to it.
  AnimationRef anim = it->second;
  _animations->erase(it);
  // The controller lets go of it first: it must not play a destroyed animation.
  if (anim == _curAnim) {
    anim->stop();
    _curAnim = nullptr;
  }
  anim->destroy();
}

void FlxAnimationController::randomFrame() {
  // The current animation is let go first; otherwise its next update would replace the random
  // frame.
  if (_curAnim) {
    _curAnim->stop();
    _curAnim = nullptr;
  }
  set_frameIndex(FlxG::random->int_(0, spriteNumFrames() - 1));
}

void FlxAnimationController::update(double elapsed) {
  // A playing or merely current animation takes precedence. The prerotated one follows the
  // sprite's angle only while no animation is current.
  if (_curAnim) {
    AnimationRef anim = _curAnim;
    // Called through the local reference, since a callback during the update may clear _curAnim.
    anim->update(elapsed);
  } else if (_prerotated && _sprite && _hooks) {
    Ref<FlxPrerotatedAnimation> pre = _prerotated;
    pre->set_angle(_hooks->angle(*_sprite));
  }
}

FlxAnimationController::AnimationRef FlxAnimationController::set_curAnim(AnimationRef anim) {
  // Assigning the animation that is already current does nothing, so it is not restarted.
  // Assigning null stops the old one and leaves none.
  if (anim != _curAnim) {
    if (_curAnim) _curAnim->stop();
    if (anim) anim->play();
    _curAnim = anim;
  }
  return anim;
}

std::optional<std::string> FlxAnimationController::get_name() const {
  if (!_curAnim) return std::nullopt;
  return _curAnim->name;
}

std::optional<std::string> FlxAnimationController::set_name(std::optional<std::string> animName) {
  // Follows the rules of play: null stops the current animation and an unknown name is ignored.
  // The requested name is returned either way, so the result does not prove that it is playing.
  play(animName);
  return animName;
}

bool FlxAnimationController::set_paused(bool value) {
  if (_curAnim) {
    if (value) _curAnim->pause();
    else _curAnim->resume();
  }
  return value;
}

bool FlxAnimationController::set_finished(bool value) {
  // Only true has an effect. Setting false does not restart an animation; that takes play.
  if (value && _curAnim) {
    AnimationRef anim = _curAnim;
    anim->finish();
  }
  return value;
}

std::optional<std::string> FlxAnimationController::get_frameName() const {
  if (!_sprite || !_hooks) return std::nullopt;
  // Read from the frame the sprite shows now and not from frameIndex, so it is right even if the
  // sprite's frame was set elsewhere.
  FlxFrame* f = _hooks->frame(*_sprite);
  return f ? f->name : std::nullopt;
}

std::optional<std::string> FlxAnimationController::set_frameName(std::optional<std::string> value) {
  FlxFramesCollection* frames = collection();
  if (frames && value) {
    // The current animation is given up only once the frame is found; an unknown name leaves it
    // running.
    if (FrameRef f = frames->getByName(*value)) {
      if (_curAnim) {
        _curAnim->stop();
        _curAnim = nullptr;
      }
      set_frameIndex(getFrameIndex(f));
    }
  }
  return value;
}

int32_t FlxAnimationController::set_frameIndex(int32_t frame) {
  FlxFramesCollection* frames = spriteFrames();
  int32_t count = spriteNumFrames();
  // With no frames to show, the index stays as it was and no callback runs.
  if (!frames || count <= 0) return frameIndex;
  // Indices past the end wrap round: 5 with 4 frames becomes 1.
  frame = platform::rt::imod(frame, count);
  FrameRef next = frame >= 0 ? frames->getByIndex(frame) : nullptr;
  // A looped animation of one frame comes back to it on every tick; the
  // sprite showing it already is left alone (the callback still hears it).
  if (frame != frameIndex || _hooks->frame(*_sprite) != next.get()) _hooks->setFrame(*_sprite, next);
  // Stored before the callback, which may read it or set another one. The return statement reads
  // the field again for that reason.
  frameIndex = frame;
  fireCallback();
  return frameIndex;
}

void FlxAnimationController::fireCallback() {
  if (!callback) return;
  // The callback gets the animation's name, the position within the animation and the index in the
  // sprite's collection. With no animation the name is null and the sprite index fills both
  // numbers.
  if (_curAnim) callback(Value(_curAnim->name), _curAnim->curFrame, frameIndex);
  else callback(Value(), frameIndex, frameIndex);
}

void FlxAnimationController::fireFinishCallback(const std::optional<std::string>& animName) {
  if (!finishCallback) return;
  finishCallback(animName ? Value(*animName) : Value());
}

// -- Prerotation, copying, teardown -------------------------------------------

void FlxAnimationController::createPrerotated(FlxAnimationController* parentController) {
  // Prerotation replaces the named animations, so the table is emptied along with any earlier
  // prerotated animation.
  destroyAnimations();
  // With a parent given, the new animation belongs to the parent and the baked angle comes from
  // the parent's sprite. The starting angle is still that of this controller's own sprite.
  FlxAnimationController* owner = parentController ? parentController : this;
  double baked = owner->_sprite && owner->_hooks ? owner->_hooks->bakedRotationAngle(*owner->_sprite) : 0;
  _prerotated = make<FlxPrerotatedAnimation>(owner, baked);
  _prerotated->set_angle(_sprite && _hooks ? _hooks->angle(*_sprite) : 0);
}

void FlxAnimationController::clearPrerotated() {
  // Destroyed before it is released, so that others still holding a reference, such as update, are
  // left with a destroyed object and not a live one.
  if (_prerotated) _prerotated->destroy();
  _prerotated = nullptr;
}

void FlxAnimationController::clearAnimations() {
  if (_animations) {
    // Moved out first: a destroy must not see a half-cleared table.
    AnimationTable old = std::move(*_animations);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    _animations->clear();
    for (auto& entry : old)
      if (entry.second) entry.second->destroy();
  }
  // The emptied table is kept: destroying a sprite allocates nothing here.
  if (!_animations) _animations = std::make_unique<AnimationTable>();
  // Also releases a current animation that store had replaced in the table and that the loop above
  // therefore did not reach.
  _curAnim = nullptr;
}

void FlxAnimationController::destroyAnimations() {
  clearAnimations();
  clearPrerotated();
}

FlxAnimationController* FlxAnimationController::copyFrom(FlxAnimationController* other) {
  // Copying from itself must stop here, because the next step would clear the very table to be
  // copied.
  if (!other || other == this) return this;
  destroyAnimations();
  if (other->_animations) {
    // Going through add builds new animations owned by this controller and drops indices that this
    // sprite does not have. The frame lists stay shared with the source when nothing is dropped.
    for (auto& [animName, anim] : *other->_animations)
      if (anim) add(animName, anim->frames, anim->frameRate, anim->looped, anim->flipX, anim->flipY);
  }
  if (other->_prerotated) createPrerotated();
  // An animation that was destroyed has an empty name and is not looked up. The copy starts from
  // its beginning, since the position within the run is not carried over.
  if (other->_curAnim && !other->_curAnim->name.empty()) play(other->_curAnim->name);
  // Comes last so that the copied index has the final word over a frame chosen by the steps above.
  set_frameIndex(other->frameIndex);
  return this;
}

void FlxAnimationController::destroy() {
  // The animations are destroyed while the sprite is still set; the pointers are cleared
  // afterwards.
  destroyAnimations();
  _animations = nullptr;
  callback = nullptr;
  // The hooks pointer may stay, because each use of it also requires a sprite.
  _sprite = nullptr;
}

}  // namespace flixel::animation

RT_REFLECT(flixel::animation::FlxAnimationController, "flixel.animation.FlxAnimationController") {
  using V = platform::rt::Value;
  using Self = FlxAnimationController;
  // Registered with its setter, which wraps the index, updates the sprite and runs the callback;
  // the two callbacks below are plain fields.
  c.property("frameIndex", &Self::get_frameIndex, &Self::set_frameIndex, &Self::frameIndex);
  c.field("callback", &Self::callback);
  c.field("finishCallback", &Self::finishCallback);
  c.property("curAnim", &Self::get_curAnim, &Self::set_curAnim, &Self::_curAnim);
  c.property("name", &Self::get_name, &Self::set_name);
  c.property("paused", &Self::get_paused, &Self::set_paused);
  c.property("finished", &Self::get_finished, &Self::set_finished);
  c.property("frameName", &Self::get_frameName, &Self::set_frameName);
  c.property("frames", &Self::get_frames);
  // The cast picks the overload that takes a shared list, since the name alone is ambiguous. The
  // overload taking a vector is not registered.
  c.method("add",
           static_cast<void (Self::*)(const std::string&, const Ref<Self::FrameList>&, double, bool, bool, bool)>(
               &Self::add),
           {30.0, true, false, false});
  c.method("append", &Self::append);
  // The default rate is an integer here and a double for add, matching the parameter types of the
  // two methods.
  c.method("addByNames", &Self::addByNames, {30, true, false, false});
  c.method("appendByNames", &Self::appendByNames);
  c.method("addByStringIndices", &Self::addByStringIndices, {30, true, false, false});
  c.method("appendByStringIndices", &Self::appendByStringIndices);
  c.method("addByIndices", &Self::addByIndices, {30, true, false, false});
  c.method("appendByIndices", &Self::appendByIndices);
  c.method("addByPrefix", &Self::addByPrefix, {30, true, false, false});
  c.method("appendByPrefix", &Self::appendByPrefix);
  c.method("getFrameIndex", &Self::getFrameIndex);
  c.method("findSpriteFrame", &Self::findSpriteFrame);
  c.method("play", &Self::play, {false, false, 0});
  c.method("reset", &Self::reset);
  c.method("finish", &Self::finish);
  c.method("stop", &Self::stop);
  c.method("pause", &Self::pause);
  c.method("resume", &Self::resume);
  c.method("reverse", &Self::reverse);
  c.method("getByName", &Self::getByName);
  c.method("remove", &Self::remove);
  c.method("randomFrame", &Self::randomFrame);
  c.method("update", &Self::update);
  c.method("fireCallback", &Self::fireCallback);
  // The name may be left out, in which case the finish callback receives null.
  c.method("fireFinishCallback", &Self::fireFinishCallback, {V()});
  c.method("createPrerotated", &Self::createPrerotated, {V()});
  c.method("clearPrerotated", &Self::clearPrerotated);
  c.method("clearAnimations", &Self::clearAnimations);
  c.method("destroyAnimations", &Self::destroyAnimations);
  c.method("copyFrom", &Self::copyFrom);
  c.method("destroy", &Self::destroy);
}
