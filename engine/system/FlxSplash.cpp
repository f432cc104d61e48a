/*
 * Runs the intro as a chain of callbacks. create saves the global settings it changes, puts a
 * sprite and a text field on the stage and starts five one-shot timers; each firing lets
 * timerCallback draw the piece that _curPart points to and advance it. The fifth piece starts the
 * two fades, and the end of the sprite's fade runs onComplete, which restores the saved settings,
 * takes the objects off the stage and switches state. onComplete relies on the values create has
 * cached.
 */
#include "engine/system/FlxSplash.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/app/Stage.h"
#include "platform/media/Sound.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"
#include "platform/text/TextFormat.h"

namespace flixel::system {

using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;

const platform::rt::ClassInfo* FlxSplash::nextState = nullptr;
bool FlxSplash::muted = false;

namespace {

constexpr const char* kName = "Quillforge";

}  // namespace

void FlxSplash::create() {
  _cachedBgColor = FlxG::cameras->get_bgColor();
  FlxG::cameras->set_bgColor(0xFF000000u);
  _cachedTimestep = FlxG::fixedTimestep;
  FlxG::fixedTimestep = false;
  _cachedAutoPause = FlxG::autoPause;
  FlxG::autoPause = false;
  if (FlxG::keys) FlxG::keys->enabled = false;

  // Three parallel lists: entry i of _colors and _functions belongs to piece i, and there is one
  // time for each piece. The count is also written out as 5 in timerCallback, so adding a piece
  // means changing all of these.
  _times = {0.041, 0.184, 0.334, 0.495, 0.636};
  _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
  _functions = {[this] { drawGreen(); }, [this] { drawYellow(); }, [this] { drawRed(); }, [this] { drawBlue(); },
                [this] { drawLightBlue(); }};
  // The timers are not tied to a piece: whichever fires next draws the next one.
  for (double t : _times) make<flixel::util::FlxTimer>()->start(t, Callable::bind(this, &FlxSplash::timerCallback), 1);

  // Without a stage the game's own size stands in for the layout, and the two objects are created
  // but not shown.
  platform::display::Stage* stage = FlxG::get_stage();
  int32_t stageWidth = stage ? stage->get_stageWidth() : FlxG::width;
  int32_t stageHeight = stage ? stage->get_stageHeight() : FlxG::height;
  _sprite = make<platform::display::Sprite>();
  _gfx = _sprite->get_graphics();
  _text = make<platform::display::TextField>();
  _text->set_selectable(false);
  _text->set_embedFonts(true);
  _text->set_defaultTextFormat(make<platform::text::TextFormat>(FlxAssets::FONT_DEFAULT, 16.0, 0xFFFFFFu, std::nullopt,
                                                                std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                                platform::text::TextFormatAlign::CENTER));
  _text->set_text(kName);
  if (stage) {
    stage->addChild(_sprite);
    stage->addChild(_text);
  }
  // Called by hand once both objects exist, since this is where they get their position and scale.
  onResize(stageWidth, stageHeight);

  if (!muted)
    if (auto jingle = FlxG::sound->load(Ref<platform::rt::Object>(FlxAssets::getSound(FlxAssets::SPLASH_SOUND))))
      jingle->play();
}

void FlxSplash::timerCallback(Ref<flixel::util::FlxTimer>) {
  // Also covers a timer that fires after destroy: _functions is empty then, so the call returns
  // before it touches the null _text.
  if (_curPart < 0 || _curPart >= static_cast<int32_t>(_functions.size())) return;
  _functions[_curPart]();
  _text->set_textColor(static_cast<uint32_t>(_colors[_curPart]));
  _text->set_text(kName);
  ++_curPart;
  // _curPart has already been advanced, so 5 means that the last piece has just been drawn.
  if (_curPart == 5) {
    using flixel::tweens::FlxEase;
    using flixel::tweens::FlxTween;
    FlxTween::tween(_sprite, Record::of({{"alpha", 0.0}}), 3.0,
                    Record::of({{"ease", FlxEase::byName("quadOut")},
                                {"onComplete", Callable::bind(this, &FlxSplash::onComplete)}}));
    // Same length and easing as the sprite's fade, but no onComplete: the ending must run only
    // once.
    FlxTween::tween(_text, Record::of({{"alpha", 0.0}}), 3.0, Record::of({{"ease", FlxEase::byName("quadOut")}}));
  }
}

void FlxSplash::onResize(int32_t width, int32_t height) {
  FlxState::onResize(width, height);
  // A resize can come before create or after destroy, when there is nothing to lay out.
  if (!_sprite || !_text) return;
  double sx = FlxG::game ? FlxG::game->get_scaleX() : 1, sy = FlxG::game ? FlxG::game->get_scaleY() : 1;
  _sprite->set_x(width * 0.5);
  // The offsets are in unscaled units, hence the factor sy. With height 720 and sy 2 the logo's
  // origin is at 360 - 40 = 320 and the text at 320 + 160 = 480, below the logo's lower edge at
  // 320 + 50 * 2 = 420.
  _sprite->set_y(height * 0.5 - 20 * sy);
  // Divided by the scale that is applied to the field below: 1280 at scale 2 gives 640, which is
  // shown 1280 wide again, so the centred name stays in the middle.
  _text->set_width(width / sx);
  _text->set_x(0);
  _text->set_y(_sprite->get_y() + 80 * sy);
  _text->set_scaleX(sx);
  _sprite->set_scaleX(sx);
  _text->set_scaleY(sy);
  _sprite->set_scaleY(sy);
}

void FlxSplash::onComplete(Ref<flixel::tweens::FlxTween>) {
  FlxG::cameras->set_bgColor(_cachedBgColor);
  FlxG::fixedTimestep = _cachedTimestep;
  FlxG::autoPause = _cachedAutoPause;
  if (FlxG::keys) FlxG::keys->enabled = true;
  // Both hang on the stage and not in this state, so they have to be removed here; without a stage
  // they have no parent and are skipped.
  for (Ref<platform::display::DisplayObject> shown : {Ref<platform::display::DisplayObject>(_sprite),
                                                      Ref<platform::display::DisplayObject>(_text)})
    if (shown && shown->get_parent()) shown->get_parent()->removeChild(shown);
  Ref<flixel::FlxState> next;
  try {
    if (nextState) next = nextState->create().cast<flixel::FlxState>();
  } catch (const platform::rt::Error& e) {
    RT_TRACE(std::string("Cannot create the state after the splash: ") + e.what());
  }
  // With no class set, or when creating it throws an Error, an empty state takes over, so the
  // splash still ends.
  if (!next) next = make<flixel::FlxState>();
  FlxG::switchState(next);
  if (FlxG::game) FlxG::game->_gameJustStarted = true;
}

// Only drops references and empties the lists; settings and stage are put back in onComplete.
void FlxSplash::destroy() {
  _sprite = nullptr;
  _gfx = nullptr;
  _text = nullptr;
  _times.clear();
  _colors.clear();
  _functions.clear();
  FlxState::destroy();
}

// The first point is read unchecked, so the list must not be empty. Coordinates are relative to
// the sprite's origin, the middle of the logo.
void FlxSplash::drawPolygon(uint32_t color, std::initializer_list<std::pair<double, double>> points) {
  if (!_gfx) return;
  _gfx->beginFill(color, 1);
  auto it = points.begin();
  _gfx->moveTo(it->first, it->second);
  for (++it; it != points.end(); ++it) _gfx->lineTo(it->first, it->second);
  _gfx->endFill();
}

// The central diamond, its tips cut one unit wide. The four corner pieces below reuse its corner
// points, such as (0, -37) and (-37, 0) for yellow, so they meet it without a gap.
void FlxSplash::drawGreen() {
  drawPolygon(0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}

void FlxSplash::drawYellow() { drawPolygon(0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}}); }

void FlxSplash::drawRed() { drawPolygon(0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}}); }

void FlxSplash::drawBlue() { drawPolygon(0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}}); }

void FlxSplash::drawLightBlue() { drawPolygon(0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}}); }

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxSplash, "flixel.system.FlxSplash") {
  c.constructor<>();
  // Reflection sees the class by name: reading gives an empty string while none is set, and
  // writing looks the name up.
  c.staticProperty(
      "nextState", [] { return FlxSplash::nextState ? FlxSplash::nextState->get_name() : std::string(); },
      +[](std::string name) { FlxSplash::nextState = platform::rt::Reflection::resolveClass(name); });
  c.staticField("muted", &FlxSplash::muted);
  c.field("_sprite", &FlxSplash::_sprite);
  c.field("_gfx", &FlxSplash::_gfx);
  c.field("_text", &FlxSplash::_text);
  c.field("_times", &FlxSplash::_times);
  c.field("_colors", &FlxSplash::_colors);
  c.field("_curPart", &FlxSplash::_curPart);
  c.field("_cachedBgColor", &FlxSplash::_cachedBgColor);
  c.field("_cachedTimestep", &FlxSplash::_cachedTimestep);
  c.field("_cachedAutoPause", &FlxSplash::_cachedAutoPause);
  c.method("timerCallback", &FlxSplash::timerCallback);
  c.method("onComplete", &FlxSplash::onComplete);
  c.method("drawGreen", &FlxSplash::drawGreen);
  c.method("drawYellow", &FlxSplash::drawYellow);
  c.method("drawRed", &FlxSplash::drawRed);
  c.method("drawBlue", &FlxSplash::drawBlue);
  c.method("drawLightBlue", &FlxSplash::drawLightBlue);
}
