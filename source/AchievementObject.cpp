/*
 * Builds the pop-up's panel, icon and two texts and runs it through a chain of two tweens. The
 * constructor just keeps the name and camera; constructed() builds the members and starts the
 * fade-in, whose end starts the delayed fade-out, whose end calls onFinish. alphaTween holds the
 * current tween, so destroy can cancel the chain at either stage. loadIcon stands apart and works
 * on whatever sprite it is given.
 */
#include "AchievementObject.h"

#include "Achievements.h"
#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/WeakRef.h"

using flixel::FlxSprite;
using flixel::util::FlxColor;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace achievement_object {

constexpr int32_t kCell = 150;

// The width of 280 keeps the text inside the panel: the icon ends at x 170, the text starts at 190
// and so ends at 470, ten short of the panel's edge at 480.
Ref<flixel::text::FlxText> line(double x, double y, const std::string& text) {
  auto field = make<flixel::text::FlxText>(x, y, 280, text, 16);
  field->setFormat(Paths::font("vcr.ttf"), 16, FlxColor(0xFFFFFFFFu), std::string("left"));
  field->scrollFactor->set(0, 0);
  return field;
}

}  // namespace achievement_object

AchievementObject::AchievementObject(std::string name, Ref<flixel::FlxCamera> camera)
    : FlxTypedSpriteGroup(0, 0), _name(std::move(name)), _camera(std::move(camera)) {}

void AchievementObject::loadIcon(FlxSprite& sprite, const std::string& id) {
  int32_t cell = Achievements::getAchievementIndex(id);
  Paths::GraphicRef graphic;
  if (const AchievementDocument* doc = Achievements::documentOf(id)) {
    graphic = Paths::image(doc->icon);
    cell = 0;
  } else {
    graphic = Paths::image("achievementgrid");
  }
  sprite.loadGraphic(graphic, true, achievement_object::kCell, achievement_object::kCell);
  // An id without a row shows the first cell rather than reading past the sheet.
  const int32_t cells = sprite.frames ? sprite.frames->get_numFrames() : 0;
  if (cell < 0 || cell >= cells) cell = 0;
  // One frame at rate 0, not looped: the animation just selects the cell.
  sprite.animation->add("icon", std::vector<int32_t>{cell}, 0, false, false, false);
  sprite.animation->play(std::string("icon"));
}

void AchievementObject::constructed() {
  FlxTypedSpriteGroup::constructed();
  ClientPrefs::saveSettings();

  // A mod document overrides a built-in row of the same name; with neither, the panel appears with
  // empty texts.
  std::string name, description;
  if (const Achievements::Row* row = Achievements::rowOf(_name)) {
    name = row->name;
    description = row->description;
  }
  if (const AchievementDocument* doc = Achievements::documentOf(_name)) {
    name = doc->name;
    description = doc->description;
  }

  auto bg = make<FlxSprite>(60, 50);
  bg->makeGraphic(420, 120, FlxColor(0xFF000000u));
  bg->scrollFactor->set(0, 0);

  auto icon = make<FlxSprite>(bg->x + 10, bg->y + 10);
  loadIcon(*icon, _name);
  icon->scrollFactor->set(0, 0);
  // 150 times two thirds gives 100. updateHitbox has to follow, because get_width, which places
  // the texts, reports the old width until then.
  icon->setGraphicSize(platform::rt::toInt32(icon->get_width() * (2.0 / 3)));
  icon->updateHitbox();
  icon->antialiasing = ClientPrefs::globalAntialiasing;

  auto nameText = achievement_object::line(icon->x + icon->get_width() + 20, icon->y + 16, name);
  auto descText = achievement_object::line(nameText->x, nameText->y + 32, description);

  // Added back to front: the panel goes first, or it would cover the rest.
  add(bg);
  add(nameText);
  add(descText);
  add(icon);
  // Members take the group's scroll factor when added: the group's own keeps them fixed.
  scrollFactor->set(0, 0);

  auto cameras = _camera ? flixel::FlxCameraList::of({_camera}) : flixel::FlxCamera::get_defaultCameras();
  // Set once the members are in, so the whole pop-up starts invisible and the tween has 0 to rise
  // from.
  set_alpha(0);
  for (FlxSprite* member : {bg.get(), static_cast<FlxSprite*>(nameText.get()), static_cast<FlxSprite*>(descText.get()),
                            icon.get()})
    member->set_cameras(cameras);

  // The callback holds the pop-up weakly: if it is gone when the fade ends, nothing is called.
  auto weak = platform::rt::WeakRef<AchievementObject>(this);
  alphaTween = flixel::tweens::FlxTween::tween(
      Value(Ref<AchievementObject>(this)), Record::of({{"alpha", 1.0}}), FADE_SECONDS,
      Record::of({{"onComplete", Callable::from([weak](Value) {
                     if (auto self = weak.lock()) self->fadedIn();
                   })}}));
}

// Creates the second tween at once but delays its start, so the pop-up has faded out about 3.5 s
// after it was built (0.5 + 2.5 + 0.5).
void AchievementObject::fadedIn() {
  auto weak = platform::rt::WeakRef<AchievementObject>(this);
  alphaTween = flixel::tweens::FlxTween::tween(
      Value(Ref<AchievementObject>(this)), Record::of({{"alpha", 0.0}}), FADE_SECONDS,
      Record::of({{"startDelay", Value(SHOWN_SECONDS)}, {"onComplete", Callable::from([weak](Value) {
                                                           if (auto self = weak.lock()) self->fadedOut();
                                                         })}}));
}

void AchievementObject::fadedOut() {
  alphaTween = nullptr;
  // Called once: a second end of the same fade finds nothing to call.
  Callable done = std::move(onFinish);
  // A moved-from callable has no state to rely on, hence the explicit null. Calling the local one
  // leaves the handler free to destroy this pop-up, which clears onFinish.
  onFinish = nullptr;
  if (done) done();
}

void AchievementObject::destroy() {
  // Cancelled before the base class tears down the group, so no tween goes on changing the alpha
  // of a destroyed object.
  if (alphaTween) alphaTween->cancel();
  alphaTween = nullptr;
  onFinish = nullptr;
  _camera = nullptr;
  FlxTypedSpriteGroup::destroy();
}

RT_REFLECT(AchievementObject, "AchievementObject") {
  using T = AchievementObject;
  c.constructor<std::string, Ref<flixel::FlxCamera>>({Value(""), Value()});
  c.field("onFinish", &T::onFinish);
  c.field("alphaTween", &T::alphaTween);
}
