#pragma once
// A clickable sprite with an optional label of type T (a sprite, a text, or
// any object for the widget kit's buttons). It shows one of three statuses
// (normal, highlighted, pressed) as an animation of its own graphic, moves
// and fades its label with the status, and reports through four events:
// `onUp` (a click), `onDown`, `onOver` and `onOut`. It reads the mouse
// buttons listed in `mouseButtons` and every touch, on each camera it is
// drawn on, once per update; releasing the left mouse button while pressed
// also clicks at once, from the stage's "mouseUp" listener. Its own `input`
// reports pressed and released like a key.
//
// Decided behaviour:
// - A click needs the release over the button: the stage listener clicks
//   only when the left button is one of `mouseButtons`, the button was not
//   pressed by some other input, and the pointer is over it on one of its
//   cameras. A press dragged off and released there ends with `onOut`.
// - Each input is handled at most once per update, even when the button
//   is drawn on several cameras that all see the pointer.
// - A callback may destroy the button: the update in progress stops there.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/IFlxInput.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/mouse/FlxMouseButtonID.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/system/FlxAssets.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/app/MouseEvent.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::ui {

// The status values every button form shares (also FlxButton's statics).
struct FlxButtonStatus {
  static constexpr int32_t NORMAL = 0;
  static constexpr int32_t HIGHLIGHT = 1;
  static constexpr int32_t PRESSED = 2;
};

template <class T>
std::string typedButtonClassName() {
  std::string element = T::static_class().get_name();
  for (char& ch : element)
    if (ch == '.') ch = '_';
  return "flixel.ui.FlxTypedButton_" + element;
}

template <class T>
class FlxTypedButton : public flixel::FlxSprite, public flixel::input::IFlxInput {
  static_assert(std::is_base_of_v<platform::rt::Object, T>, "a label is an object");
  RT_DECLARE_TEMPLATE_CLASS(FlxTypedButton, flixel::FlxSprite, typedButtonClassName<T>())
 public:
  using LabelRef = platform::rt::Ref<T>;
  using EventRef = platform::rt::Ref<_FlxButton::FlxButtonEvent>;

  explicit FlxTypedButton(double x = 0, double y = 0, platform::rt::Callable onClick = nullptr)
      : FlxSprite(x, y), _initClick(std::move(onClick)) {
    labelOffsets = {flixel::math::FlxPoint::get(0, 0), flixel::math::FlxPoint::get(0, 0),
                    flixel::math::FlxPoint::get(0, 1)};
  }

  void constructed() override {
    FlxSprite::constructed();
    loadDefaultGraphic();
    onUp = platform::rt::make<_FlxButton::FlxButtonEvent>(std::move(_initClick));
    _initClick = nullptr;
    onDown = platform::rt::make<_FlxButton::FlxButtonEvent>();
    onOver = platform::rt::make<_FlxButton::FlxButtonEvent>();
    onOut = platform::rt::make<_FlxButton::FlxButtonEvent>();
    set_status(FlxButtonStatus::NORMAL);
    scrollFactor->set(0, 0);
    _onStageUp = platform::rt::Callable::bind(this, &FlxTypedButton::onUpEventListener);
    _stage = FlxG::get_stage();
    if (auto* stage = _stage.get()) stage->addEventListener(platform::app::MouseEvent::MOUSE_UP, _onStageUp);
    input = platform::rt::make<flixel::input::FlxInput<int32_t>>(0);
    _releasePointer = platform::rt::make<flixel::input::FlxPointer>();
  }

  // -- Overridable operations, in slot order --------------------------------------
  virtual void loadDefaultGraphic() { loadGraphic(flixel::system::FlxAssets::DEFAULT_BUTTON, true, 80, 20); }

  virtual void updateStatusAnimation() {
    const size_t i = static_cast<size_t>(status);
    animation->play(status >= 0 && i < statusAnimations.size() ? std::optional<std::string>(statusAnimations[i])
                                                                : std::nullopt);
  }

  virtual void updateButton() {
    bool overlap = checkMouseOverlap();
    if (isDestroyed()) return;
    if (!overlap) overlap = checkTouchOverlap();
    if (isDestroyed()) return;
    if (currentInput && currentInput->get_justReleased() && overlap) {
      onUpHandler();
      if (isDestroyed()) return;
    }
    if (status != FlxButtonStatus::NORMAL &&
        (!overlap || (currentInput && currentInput->get_justReleased())))
      onOutHandler();
  }

  virtual void onUpHandler() {
    set_status(FlxButtonStatus::NORMAL);
    if (input) input->releaseInput();
    setCurrentInput(nullptr);
    if (onUp) onUp->fire();
  }

  virtual void onDownHandler() {
    set_status(FlxButtonStatus::PRESSED);
    if (input) input->press();
    if (onDown) onDown->fire();
  }

  virtual void onOverHandler() {
    if (!FlxG::mouse || !FlxG::mouse->enabled) {
      set_status(FlxButtonStatus::NORMAL);
      return;
    }
    set_status(FlxButtonStatus::HIGHLIGHT);
    if (onOver) onOver->fire();
  }

  virtual void onOutHandler() {
    set_status(FlxButtonStatus::NORMAL);
    if (input) input->releaseInput();
    if (onOut) onOut->fire();
  }

  // -- Life cycle and frame work ----------------------------------------------------
  void destroy() override {
    if (LabelRef old = label) {
      releaseScrollFactor(old.get());
      if constexpr (requires { old->destroy(); }) old->destroy();
    }
    set_label(nullptr);
    onUp = flixel::util::FlxDestroyUtil::destroy(onUp);
    onDown = flixel::util::FlxDestroyUtil::destroy(onDown);
    onOver = flixel::util::FlxDestroyUtil::destroy(onOver);
    onOut = flixel::util::FlxDestroyUtil::destroy(onOut);
    flixel::util::FlxDestroyUtil::putArray(labelOffsets);
    labelAlphas.clear();
    setCurrentInput(nullptr);
    input = nullptr;
    _releasePointer = nullptr;
    if (auto* stage = _stage.get()) stage->removeEventListener(platform::app::MouseEvent::MOUSE_UP, _onStageUp);
    _stage = nullptr;
    _onStageUp = nullptr;
    FlxSprite::destroy();
  }

  // A destroyed button still in a group is inert.
  void update(double elapsed) override {
    if (isDestroyed()) return;
    platform::rt::Ref<FlxTypedButton> self(this);  // a callback may drop the last holder
    FlxSprite::update(elapsed);
    if (visible) {
      updateButton();
      if (isDestroyed()) return;
      if (status != lastStatus) {
        updateStatusAnimation();
        lastStatus = status;
      }
    }
    input->update();
  }

  void draw() override {
    if (isDestroyed()) return;
    FlxSprite::draw();
    if (_spriteLabel && _spriteLabel->get_visible()) {
      _spriteLabel->set_cameras(get_cameras());
      _spriteLabel->draw();
    }
  }

  double set_x(double value) override {
    FlxSprite::set_x(value);
    updateLabelPosition();
    return x;
  }

  double set_y(double value) override {
    FlxSprite::set_y(value);
    updateLabelPosition();
    return y;
  }

  // Whatever graphic is loaded, the three names show its first three frames.
  void graphicLoaded() override {
    FlxSprite::graphicLoaded();
    setupAnimation("normal", 0);
    setupAnimation("highlight", 1);
    setupAnimation("pressed", 2);
  }

  double set_alpha(double value) override {
    FlxSprite::set_alpha(value);
    updateLabelAlpha();
    return alpha;
  }

  // -- Label, status and animations ------------------------------------------------
  const LabelRef& get_label() const { return label; }
  LabelRef set_label(LabelRef value) {
    if (label && label != value) releaseScrollFactor(label.get());
    if (auto* object = dynamic_cast<flixel::FlxObject*>(value.get())) {
      if (object->scrollFactor && object->scrollFactor != scrollFactor) object->scrollFactor->put();
      object->scrollFactor = scrollFactor;
    }
    label = value;
    _spriteLabel = platform::rt::Ref<flixel::FlxSprite>(dynamic_cast<flixel::FlxSprite*>(value.get()));
    updateLabelPosition();
    return value;
  }

  int32_t get_status() const { return status; }
  int32_t set_status(int32_t value) {
    status = value;
    updateLabelAlpha();
    return status;
  }

  void setupAnimation(const std::string& name, int32_t frameIndex) {
    int32_t index = std::max(0, std::min(frameIndex, numFrames - 1));
    animation->add(name, std::vector<int32_t>{index});
  }

  void updateLabelPosition() {
    if (!_spriteLabel || status < 0 || static_cast<size_t>(status) >= labelOffsets.size()) return;
    const auto& offset = labelOffsets[static_cast<size_t>(status)];
    if (!offset) return;
    double bx = pixelPerfectPosition ? std::floor(x) : x;
    double by = pixelPerfectPosition ? std::floor(y) : y;
    _spriteLabel->set_x(bx + offset->x);
    _spriteLabel->set_y(by + offset->y);
  }

  void updateLabelAlpha() {
    if (_spriteLabel && status >= 0 && labelAlphas.size() > static_cast<size_t>(status))
      _spriteLabel->set_alpha(alpha * labelAlphas[static_cast<size_t>(status)]);
  }

  // Copies the button's pictures into the atlas (under its graphic's key,
  // a sprite label's under the label's) and shows them from there. False
  // when a picture does not fit; the button may then already show its
  // atlas copy while the label keeps its own graphic.
  bool stampOnAtlas(const platform::rt::Ref<flixel::graphics::atlas::FlxAtlas>& atlas) {
    if (!atlas || !graphic) return false;
    auto buttonNode = atlas->addNode(graphic->bitmap, graphic->key);
    if (!buttonNode) return false;
    auto tiles = frames.template cast<flixel::graphics::frames::FlxTileFrames>();
    auto tileSize = flixel::math::FlxPoint::get(tiles && tiles->tileSize ? tiles->tileSize->x : frameWidth,
                                                tiles && tiles->tileSize ? tiles->tileSize->y : frameHeight);
    set_frames(buttonNode->getTileFrames(tileSize));
    tileSize->put();
    if (_spriteLabel) {
      // A size query renders a text label's pending changes first.
      _spriteLabel->get_width();
      auto labelGraphic = _spriteLabel->get_graphic();
      if (!labelGraphic) return false;
      auto labelNode = atlas->addNode(labelGraphic->bitmap, labelGraphic->key);
      if (!labelNode) return false;
      _spriteLabel->set_frames(labelNode->getImageFrame());
    }
    return true;
  }

  // -- Input ------------------------------------------------------------------------
  bool get_justReleased() const override { return input && input->get_justReleased(); }
  bool get_released() const override { return !input || input->get_released(); }
  bool get_pressed() const override { return input && input->get_pressed(); }
  bool get_justPressed() const override { return input && input->get_justPressed(); }

  // Whether any listed mouse button overlaps; each is handled on the first
  // camera that sees it over the button.
  bool checkMouseOverlap() {
    bool overlap = false;
    if (!FlxG::mouse) return false;
    auto cameras = get_cameras();
    for (int32_t id : mouseButtons) {
      auto* button = flixel::input::mouse::FlxMouseButton::getByID(id);
      if (!button) continue;
      if (checkOnCameras(*FlxG::mouse, button, *button, button->justPressedPosition, cameras)) overlap = true;
      if (isDestroyed()) return overlap;
    }
    return overlap;
  }

  bool checkTouchOverlap() {
    bool overlap = false;
    if (!FlxG::touches) return false;
    auto cameras = get_cameras();
    for (size_t i = 0; i < FlxG::touches->list.size(); ++i) {
      platform::rt::Ref<flixel::input::touch::FlxTouch> touch = FlxG::touches->list[i];
      if (!touch) continue;
      if (checkOnCameras(*touch, touch.get(), *touch, touch->justPressedPosition, cameras)) overlap = true;
      if (isDestroyed()) return overlap;
    }
    return overlap;
  }

  // Whether the pointer overlaps the button on that camera; an overlapping
  // input is handled (its press or hover takes effect).
  bool checkInput(const flixel::input::FlxPointer& pointer, platform::rt::Object* inputObject,
                  flixel::input::IFlxInput& pointerInput, const PointRef& pressPosition, FlxCamera* camera) {
    if (std::isfinite(maxInputMovement) && inputObject == _currentInputObject.get() && pressPosition) {
      double moved = pressPosition->distanceTo(pointer.getScreenPosition(nullptr, flixel::math::FlxPoint::weak()));
      if (moved > maxInputMovement) {
        setCurrentInput(nullptr);
        return false;
      }
    }
    pointer.getWorldPosition(camera, _point);
    if (!overlapsPoint(_point, true, camera)) return false;
    updateStatus(inputObject, pointerInput);
    return true;
  }

  void updateStatus(platform::rt::Object* inputObject, flixel::input::IFlxInput& pointerInput) {
    if (pointerInput.get_justPressed()) {
      setCurrentInput(inputObject);
      onDownHandler();
    } else if (status == FlxButtonStatus::NORMAL) {
      if (allowSwiping && pointerInput.get_pressed())
        onDownHandler();
      else
        onOverHandler();
    }
  }

  // The stage's "mouseUp": a click when the release happens over the button.
  void onUpEventListener(platform::rt::Value) {
    if (!visible || !exists || !active || status != FlxButtonStatus::PRESSED) return;
    if (!listensTo(flixel::input::mouse::FlxMouseButtonID::LEFT)) return;
    auto* left = flixel::input::mouse::FlxMouseButton::getByID(flixel::input::mouse::FlxMouseButtonID::LEFT);
    if (_currentInputObject && _currentInputObject.get() != left) return;
    if (!releasedOver()) return;
    platform::rt::Ref<FlxTypedButton> self(this);
    onUpHandler();
  }

  // -- State ------------------------------------------------------------------------
  LabelRef label;
  std::vector<PointRef> labelOffsets;
  std::vector<double> labelAlphas{0.8, 1.0, 0.5};
  std::vector<std::string> statusAnimations{"normal", "highlight", "pressed"};
  bool allowSwiping = true;
  std::vector<int32_t> mouseButtons{flixel::input::mouse::FlxMouseButtonID::LEFT};
  double maxInputMovement = std::numeric_limits<double>::infinity();
  int32_t status = FlxButtonStatus::NORMAL;
  EventRef onUp;
  EventRef onDown;
  EventRef onOver;
  EventRef onOut;
  platform::rt::Ref<flixel::FlxSprite> _spriteLabel;
  platform::rt::Ref<flixel::input::FlxInput<int32_t>> input;
  // The pointer input that pressed the button (a mouse button or a touch).
  flixel::input::IFlxInput* currentInput = nullptr;
  int32_t lastStatus = -1;

  platform::rt::Ref<platform::rt::Object> get_currentInput() const { return _currentInputObject; }

  static void rt_reflect(platform::rt::ClassBuilder<FlxTypedButton>& c) {
    using B = FlxTypedButton;
    using platform::rt::Value;
    c.template constructor<double, double, platform::rt::Callable>({Value(0.0), Value(0.0), Value()});
    c.property("label", &B::get_label, &B::set_label, &B::label);
    c.property("status", &B::get_status, &B::set_status, &B::status);
    c.field("labelOffsets", &B::labelOffsets);
    c.field("labelAlphas", &B::labelAlphas);
    c.field("statusAnimations", &B::statusAnimations);
    c.field("allowSwiping", &B::allowSwiping);
    c.field("mouseButtons", &B::mouseButtons);
    c.field("maxInputMovement", &B::maxInputMovement);
    c.field("onUp", &B::onUp);
    c.field("onDown", &B::onDown);
    c.field("onOver", &B::onOver);
    c.field("onOut", &B::onOut);
    c.field("_spriteLabel", &B::_spriteLabel);
    c.field("input", &B::input);
    c.field("lastStatus", &B::lastStatus);
    c.property("currentInput", &B::get_currentInput);
    c.property("justReleased", &B::get_justReleased);
    c.property("released", &B::get_released);
    c.property("pressed", &B::get_pressed);
    c.property("justPressed", &B::get_justPressed);
    c.method("loadDefaultGraphic", &B::loadDefaultGraphic);
    c.method("updateStatusAnimation", &B::updateStatusAnimation);
    c.method("updateButton", &B::updateButton);
    c.method("onUpHandler", &B::onUpHandler);
    c.method("onDownHandler", &B::onDownHandler);
    c.method("onOverHandler", &B::onOverHandler);
    c.method("onOutHandler", &B::onOutHandler);
    c.method("setupAnimation", &B::setupAnimation);
    c.method("updateLabelPosition", &B::updateLabelPosition);
    c.method("updateLabelAlpha", &B::updateLabelAlpha);
    c.method("stampOnAtlas", &B::stampOnAtlas);
    c.method("update", &B::update);
    c.method("draw", &B::draw);
    c.method("destroy", &B::destroy);
  }

 protected:
  bool isDestroyed() const { return !input; }
  bool listensTo(int32_t id) const {
    for (int32_t listed : mouseButtons)
      if (listed == id) return true;
    return false;
  }
  void setCurrentInput(platform::rt::Object* object) {
    _currentInputObject = object;
    currentInput = dynamic_cast<flixel::input::IFlxInput*>(object);
  }

 private:
  // A label that leaves keeps the scroll factor it had, as its own point:
  // destroying it later must not pool the button's point.
  void releaseScrollFactor(platform::rt::Object* old) {
    auto* object = dynamic_cast<flixel::FlxObject*>(old);
    if (object && object->scrollFactor && object->scrollFactor == scrollFactor)
      object->scrollFactor = flixel::math::FlxPoint::get(scrollFactor->x, scrollFactor->y);
  }

  // One input on the button's cameras, handled on the first that sees it over the button.
  bool checkOnCameras(const flixel::input::FlxPointer& pointer, platform::rt::Object* inputObject,
                      flixel::input::IFlxInput& pointerInput, const PointRef& pressPosition,
                      const platform::rt::Ref<FlxCameraList>& cameras) {
    if (!cameras) return false;
    for (size_t i = 0; i < cameras->items.size(); ++i) {
      FlxCamera* camera = cameras->items[i].get();
      if (camera && checkInput(pointer, inputObject, pointerInput, pressPosition, camera)) return true;
      if (isDestroyed()) return false;
    }
    return false;
  }

  // Where the platform's pointer is now, not at the last update.
  bool releasedOver() {
    if (!FlxG::game || !_releasePointer) return false;
    _releasePointer->setGlobalScreenPositionUnsafe(FlxG::game->get_mouseX(), FlxG::game->get_mouseY());
    auto cameras = get_cameras();
    if (!cameras) return false;
    for (size_t i = 0; i < cameras->items.size(); ++i) {
      FlxCamera* camera = cameras->items[i].get();
      if (!camera) continue;
      _releasePointer->getWorldPosition(camera, _point);
      if (overlapsPoint(_point, true, camera)) return true;
    }
    return false;
  }

  platform::rt::Callable _initClick;
  platform::rt::Callable _onStageUp;
  platform::rt::WeakRef<platform::display::Stage> _stage;
  // Keeps the object behind `currentInput` alive while it is held.
  platform::rt::Ref<platform::rt::Object> _currentInputObject;
  platform::rt::Ref<flixel::input::FlxPointer> _releasePointer;
};

}  // namespace flixel::ui
