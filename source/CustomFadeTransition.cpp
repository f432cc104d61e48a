/*
 * Wipes the screen between two screens with a black block and a gradient strip that slide
 * downwards together. With isTransIn set the block starts over the screen and leaves it at the
 * bottom; otherwise it comes in from above until it covers the screen. Only the strip is tweened,
 * and attachBlock keeps the block against it. The static callback and camera are set from outside
 * before a wipe and are used up by it. The covering wipe runs the callback once, on completion or
 * on early destruction.
 */
#include "CustomFadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxGradient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/List.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::tweens::FlxTween;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;

// One slot shared by all transitions, emptied by runFinishCallback as it is used.
platform::rt::Callable CustomFadeTransition::finishCallback;
Ref<flixel::FlxCamera> CustomFadeTransition::nextCamera;

namespace {

constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t CLEAR = 0x00000000u;
// Enough rows for a smooth gradient at any size; taller wipes stretch it.
constexpr int32_t MAX_GRADIENT_ROWS = 2048;

// A sprite showing its graphic stretched to width x height, hitbox included.
void stretch(FlxSprite& sprite, int32_t width, int32_t height) {
  // The lower bound of 1 avoids a division by zero for an empty frame. A 1 x 1 graphic stretched
  // to 1280 x 720 gets the scale 1280, 720.
  sprite.scale->set(static_cast<double>(width) / std::max(1, sprite.frameWidth),
                    static_cast<double>(height) / std::max(1, sprite.frameHeight));
  // The positions below rely on get_height() giving the stretched height.
  sprite.updateHitbox();
}

}  // namespace

CustomFadeTransition::CustomFadeTransition(double duration, bool isTransIn)
    : isTransIn(isTransIn), _duration(duration) {}

void CustomFadeTransition::sizeFor(double zoom, int32_t& width, int32_t& height) {
  // A zoom that is not finite counts as MAX_ZOOM, giving the smallest size. A zoom of 0.5, if
  // within the limits, turns a width of 1280 into 2560.
  double z = std::clamp(std::isfinite(zoom) ? zoom : MAX_ZOOM, MIN_ZOOM, MAX_ZOOM);
  width = std::max(1, platform::rt::toInt32(FlxG::width / z));
  height = std::max(1, platform::rt::toInt32(FlxG::height / z));
}

void CustomFadeTransition::constructed() {
  MusicBeatSubstate::constructed();
  int32_t w = 0, h = 0;
  sizeFor(FlxG::camera ? FlxG::camera->get_zoom() : 1.0, w, h);

  // The black end of the strip faces the block: at the bottom when uncovering, at the top when
  // covering.
  const std::vector<flixel::util::FlxColor> colors =
      isTransIn ? std::vector<flixel::util::FlxColor>{CLEAR, BLACK} : std::vector<flixel::util::FlxColor>{BLACK, CLEAR};
  transGradient = flixel::util::FlxGradient::createGradientFlxSprite(1, std::min(h, MAX_GRADIENT_ROWS), colors);
  stretch(*transGradient, w, h);
  transGradient->scrollFactor->set(0, 0);
  add(transGradient);

  transBlack = make<FlxSprite>();
  transBlack->makeGraphic(1, 1, flixel::util::FlxColor(BLACK));
  // The covering wipe ends with the block's lower edge at h + 50, so its top is at h + 50 - (h +
  // 400) = -350 and the whole height stays covered.
  stretch(*transBlack, w, h + 400);
  transBlack->scrollFactor->set(0, 0);
  add(transBlack);

  // Centres the wider sprites on the screen: w = 2560 on a width of 1280 gives -640.
  const double x = -(w - FlxG::width) / 2.0;
  transGradient->set_x(x);
  transBlack->set_x(x);

  auto options = Record::of({{"ease", Callable::function(&flixel::tweens::FlxEase::linear)}});
  if (isTransIn) {
    // The block is still at y 0 here, so the strip starts fully above it.
    transGradient->set_y(transBlack->y - transBlack->get_height());
    options->set("onComplete", Callable::bind(this, &CustomFadeTransition::onInComplete));
    FlxTween::tween(transGradient, Record::of({{"y", static_cast<double>(h + 50)}}), _duration, options);
  } else {
    transGradient->set_y(-h);
    transBlack->set_y(transGradient->y - transBlack->get_height() + 50);
    options->set("onComplete", Callable::bind(this, &CustomFadeTransition::onOutComplete));
    // Only the covering wipe is kept in leTween. destroy() takes a set leTween as the sign that a
    // finish callback may be due, so the uncovering wipe must not be stored here.
    leTween = FlxTween::tween(transGradient, Record::of({{"y", static_cast<double>(h + 50)}}), _duration, options);
  }

  if (nextCamera) {
    auto cameras = make<flixel::FlxCameraList>();
    cameras->items.push_back(nextCamera);
    transGradient->set_cameras(cameras);
    transBlack->set_cameras(cameras);
  }
  // Cleared so that the camera applies to this wipe alone.
  nextCamera = nullptr;
}

void CustomFadeTransition::attachBlock() {
  if (!transGradient || !transBlack) return;
  if (isTransIn)
    transBlack->set_y(transGradient->y + transGradient->get_height());
  else
    transBlack->set_y(transGradient->y - transBlack->get_height());
}

// Attaching on both sides of the base update closes the gap whether the strip moved before this
// update or during it.
void CustomFadeTransition::update(double elapsed) {
  attachBlock();
  MusicBeatSubstate::update(elapsed);
  attachBlock();
}

void CustomFadeTransition::onInComplete(Ref<FlxTween>) { close(); }

void CustomFadeTransition::onOutComplete(Ref<FlxTween>) {
  // Set before the callback, which may lead to destroy(); with the flag still false, destroy()
  // would run the callback again.
  _outFinished = true;
  runFinishCallback();
}

void CustomFadeTransition::runFinishCallback() {
  // Taken out first: the callback switches screens, and a second call for
  // the same switch would make a second new screen.
  Callable callback = std::move(finishCallback);
  // A moved-from object has no guaranteed value, so the slot is emptied explicitly.
  finishCallback = nullptr;
  if (callback) callback();
}

void CustomFadeTransition::destroy() {
  if (leTween) {
    // Replaced before it covered the screen: the switch in force still happens.
    if (!_outFinished) runFinishCallback();
    leTween->cancel();
    leTween = nullptr;
  }
  MusicBeatSubstate::destroy();
  transGradient = nullptr;
  transBlack = nullptr;
}

RT_REFLECT(CustomFadeTransition, "CustomFadeTransition") {
  using platform::rt::Value;
  // Without arguments this is a covering wipe of 0.7 seconds.
  c.constructor<double, bool>({Value(0.7), Value(false)});
  c.field("isTransIn", &CustomFadeTransition::isTransIn);
  c.field("transGradient", &CustomFadeTransition::transGradient);
  c.field("transBlack", &CustomFadeTransition::transBlack);
  c.field("leTween", &CustomFadeTransition::leTween);
  c.staticField("finishCallback", &CustomFadeTransition::finishCallback);
  c.staticField("nextCamera", &CustomFadeTransition::nextCamera);
}
