/*
 * Runs a calibration screen with two modes over a small stage: placing the rating and combo
 * digits, and setting the note delay against a looping song. create() builds everything in layers,
 * then update() sends input to the active mode, switches mode on ACCEPT and leaves on BACK. Edits
 * go straight into ClientPrefs, and the widgets are then repositioned or relabelled from there.
 * The song's time is handed to Conductor each update, and beatHit() answers with dancing
 * characters and a pulsing text to judge the delay by.
 */
#include "options/NoteOffsetState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "CustomFadeTransition.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "options/OptionsState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using flixel::util::FlxAxes;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

namespace note_offset_state {

// Only a width is given, so the height follows in proportion. updateHitbox then brings the
// sprite's width and height in line with the new scale; centring, hit tests and the delay bar's
// size rely on those.
void sizeBy(flixel::FlxSprite& sprite, double factor) {
  sprite.setGraphicSize(platform::rt::toInt32(sprite.get_width() * factor));
  sprite.updateHitbox();
}

int32_t roundedHalfUp(double value) { return platform::rt::toInt32(platform::rt::roundHalfUp(value)); }

std::string upperCase(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

bool keyJustPressed(int32_t code) { return FlxG::keys && FlxG::keys->justPressed->check(code); }

// Makes an empty line whose text is set later. A width of 0 lets the field grow with its text, and
// the zero scroll factor pins it to the screen.
Ref<flixel::text::FlxText> vcrText(double x, double y, double width, int32_t size, const char* align, bool border) {
  auto text = make<flixel::text::FlxText>(x, y, width, std::string(), size);
  if (border) {
    text->setFormat(Paths::font("vcr.ttf"), size, FlxColor(0xFFFFFFFFu), std::string(align),
                    flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
    text->set_borderSize(2);
  } else {
    text->setFormat(Paths::font("vcr.ttf"), size, FlxColor(0xFFFFFFFFu), std::string(align));
  }
  text->scrollFactor->set(0, 0);
  return text;
}

}  // namespace note_offset_state

NoteOffsetState::NoteOffsetState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      startMousePos(make<flixel::math::FlxPoint>()),
      startComboOffset(make<flixel::math::FlxPoint>()),
      _pointer(make<flixel::math::FlxPoint>()) {}

// Entries 0 and 1 are the rating's x and y, 2 and 3 those of the digits. A saved list that is too
// short reads as 0 instead of out of bounds.
int32_t NoteOffsetState::comboOffsetAt(size_t index) {
  return index < ClientPrefs::comboOffset.size() ? ClientPrefs::comboOffset[index] : 0;
}

void NoteOffsetState::setComboOffset(size_t index, int32_t value) {
  // Grows the list with zeros as needed: writing entry 3 of an empty list leaves four entries, the
  // first three being 0.
  if (ClientPrefs::comboOffset.size() <= index) ClientPrefs::comboOffset.resize(index + 1, 0);
  ClientPrefs::comboOffset[index] = value;
}

void NoteOffsetState::buildCameras() {
  camGame = make<flixel::FlxCamera>();
  camHUD = make<flixel::FlxCamera>();
  camOther = make<flixel::FlxCamera>();
  // Clearing the alpha byte makes the upper two cameras transparent, so the stage stays visible
  // beneath them.
  camHUD->bgColor &= 0x00FFFFFFu;
  camOther->bgColor &= 0x00FFFFFFu;
  // The order of these calls is the drawing order, with camOther on top. Passing false keeps the
  // added cameras from being defaults, so a sprite without cameras of its own is drawn by camGame
  // only.
  FlxG::cameras->reset(camGame);
  FlxG::cameras->add(camHUD, false);
  FlxG::cameras->add(camOther, false);
  CustomFadeTransition::nextCamera = camOther;
  camGame->scroll->set(120, 130);
  _hudCameras = flixel::FlxCameraList::of({camHUD});
}

void NoteOffsetState::buildStage() {
  add(make<BGSprite>(std::string("stageback"), -600, -200, 0.9, 0.9));
  auto front = make<BGSprite>(std::string("stagefront"), -650, 600, 0.9, 0.9);
  note_offset_state::sizeBy(*front, 1.1);
  add(front);
  // Low quality stops after the back wall and the floor; lights and curtains are extras.
  if (ClientPrefs::lowQuality) return;
  auto left = make<BGSprite>(std::string("stage_light"), -125, -100, 0.9, 0.9);
  note_offset_state::sizeBy(*left, 1.1);
  add(left);
  auto right = make<BGSprite>(std::string("stage_light"), 1225, -100, 0.9, 0.9);
  note_offset_state::sizeBy(*right, 1.1);
  right->set_flipX(true);
  add(right);
  auto curtains = make<BGSprite>(std::string("stagecurtains"), -500, -300, 1.3, 1.3);
  note_offset_state::sizeBy(*curtains, 0.9);
  add(curtains);
}

void NoteOffsetState::buildCharacters() {
  // Shifts a character by its own position offsets. A missing x or y entry counts as 0, so a short
  // list is harmless.
  auto moveByFile = [](Character& who) {
    const auto& at = who.positionArray;
    who.set_x(who.x + (at.size() > 0 ? at[0] : 0));
    who.set_y(who.y + (at.size() > 1 ? at[1] : 0));
  };
  gf = make<Character>(400, 130, std::string("gf"));
  moveByFile(*gf);
  gf->scrollFactor->set(0.95, 0.95);
  boyfriend = make<Character>(770, 100, std::string("bf"), true);
  moveByFile(*boyfriend);
  // Added after the stage and in this order, so gf stands behind boyfriend.
  add(gf);
  add(boyfriend);
}

void NoteOffsetState::buildCombo() {
  // This text is never added to the state. It only serves as the horizontal anchor that
  // repositionCombo reads; at a game width of 1280 its x is 448.
  coolText = make<flixel::text::FlxText>(0, 0, 0, std::string(), 32);
  coolText->screenCenter();
  coolText->set_x(FlxG::width * 0.35);

  rating = make<flixel::FlxSprite>();
  rating->loadGraphic(Paths::image("sick"));
  rating->set_cameras(_hudCameras);
  note_offset_state::sizeBy(*rating, 0.7);
  rating->antialiasing = ClientPrefs::globalAntialiasing;
  add(rating);

  comboNums = make<flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite>>();
  comboNums->set_cameras(_hudCameras);
  add(comboNums);
  // A new sample number on every visit.
  for (int32_t k = 0; k < 3; ++k) {
    // Without a random generator the digits are simply 0, 1 and 2. They sit 43 pixels apart, at 0,
    // 43 and 86 within the group.
    const int32_t digit = FlxG::random ? FlxG::random->int_(0, 9) : k;
    auto number = make<flixel::FlxSprite>(43 * k);
    number->loadGraphic(Paths::image("num" + std::to_string(digit)));
    number->set_cameras(_hudCameras);
    note_offset_state::sizeBy(*number, 0.5);
    number->antialiasing = ClientPrefs::globalAntialiasing;
    comboNums->add(number);
  }

  dumbTexts = make<flixel::group::FlxTypedGroup<flixel::text::FlxText>>();
  dumbTexts->set_cameras(_hudCameras);
  add(dumbTexts);
  // These two come last: placing the group needs its digits for the width, and repositionCombo
  // also refills the lines that createTexts has just made.
  createTexts();
  repositionCombo();
}

void NoteOffsetState::buildDelayBar() {
  timeTxt = note_offset_state::vcrText(0, 600, FlxG::width, 32, "center", true);
  timeTxt->set_visible(false);
  timeTxt->set_cameras(_hudCameras);

  // The working delay starts from the saved one. updateNoteDelay writes to timeTxt, so the text
  // has to exist by now.
  barPercent = ClientPrefs::noteOffset;
  updateNoteDelay();

  // Text, frame and bar hang on one another: the text at y 600 puts the frame at 608 and the bar
  // at 612. The bar is 8 pixels smaller each way than the frame and centred on it, which leaves a
  // 4 pixel border.
  timeBarBG = make<flixel::FlxSprite>(0, timeTxt->y + 8);
  timeBarBG->loadGraphic(Paths::image("timeBar"));
  note_offset_state::sizeBy(*timeBarBG, 1.2);
  timeBarBG->set_cameras(_hudCameras);
  timeBarBG->screenCenter(FlxAxes::X);
  timeBarBG->set_visible(false);

  // The bar reads the working delay by name every update.
  timeBar = make<flixel::ui::FlxBar>(0, timeBarBG->y + 4, flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
                                     platform::rt::toInt32(timeBarBG->get_width() - 8),
                                     platform::rt::toInt32(timeBarBG->get_height() - 8),
                                     Value(Ref<NoteOffsetState>(this)), "barPercent", delayMin, delayMax);
  timeBar->scrollFactor->set(0, 0);
  timeBar->screenCenter(FlxAxes::X);
  timeBar->createFilledBar(FlxColor(0xFF000000u), FlxColor(0xFFFFFFFFu));
  timeBar->set_numDivisions(800);
  timeBar->set_visible(false);
  timeBar->set_cameras(_hudCameras);

  // Frame, then bar, then text, so that the label is drawn over the filled part.
  add(timeBarBG);
  add(timeBar);
  add(timeTxt);
}

void NoteOffsetState::buildModeTitle() {
  // A translucent band behind the mode title; it is added before the text so the text lies on top.
  auto strip = make<flixel::FlxSprite>();
  strip->makeGraphic(FlxG::width, 40, FlxColor(0xFF000000u));
  strip->scrollFactor->set(0, 0);
  strip->set_alpha(0.6);
  strip->set_cameras(_hudCameras);
  add(strip);

  changeModeText = note_offset_state::vcrText(0, 4, FlxG::width, 32, "center", false);
  changeModeText->set_cameras(_hudCameras);
  add(changeModeText);
}

void NoteOffsetState::create() {
  // Cameras come first because the builders below hand out _hudCameras.
  buildCameras();
  persistentUpdate = true;
  if (FlxG::sound) FlxG::sound->pause();
  buildStage();
  buildCharacters();
  buildCombo();

  beatText = make<Alphabet>(0, 0, std::string("Beat Hit!"), true, false, 0.05, 0.6);
  beatText->set_x(beatText->x + 260);
  beatText->set_alpha(0);
  // Constant downward pull on the text; pulse() gives it the upward push that this turns around.
  beatText->acceleration->set_y(250);
  beatText->set_visible(false);
  add(beatText);

  buildDelayBar();
  buildModeTitle();
  // Has to follow all the builders, since it touches the rating, the digits, the bar, the beat
  // text and the title without null checks.
  updateMode();

  Conductor::changeBPM(CALIBRATION_BPM);
  if (FlxG::sound) FlxG::sound->playMusic(Value(Paths::music("offsetSong")), 1, true);
  MusicBeatState::create();
}

void NoteOffsetState::createTexts() {
  for (int32_t i = 0; i < 4; ++i) {
    // The last two lines get 24 extra pixels to set the pairs apart: y is 48, 78, 132 and 162.
    auto line = note_offset_state::vcrText(10, 48 + i * 30 + (i >= 2 ? 24 : 0), 0, 24, "left", true);
    dumbTexts->add(line);
    line->set_cameras(_hudCameras);
  }
}

void NoteOffsetState::reloadTexts() {
  auto& lines = dumbTexts->members;
  // Does nothing until createTexts has made all four lines.
  if (lines.size() < 4) return;
  auto pair = [](size_t a) {
    return "[" + std::to_string(comboOffsetAt(a)) + ", " + std::to_string(comboOffsetAt(a + 1)) + "]";
  };
  lines[0]->set_text("Rating Offset:");
  lines[1]->set_text(pair(0));
  lines[2]->set_text("Numbers Offset:");
  lines[3]->set_text(pair(2));
}

void NoteOffsetState::repositionCombo() {
  // Centring again first makes the placement absolute, so repeated calls do not add up. Offsets
  // count upwards, hence the subtraction on y: a rating offset of 10 puts it 70 pixels above the
  // centre, and a digits offset of 10 puts them 70 below instead of 80.
  rating->screenCenter();
  rating->set_x(coolText->x - 40 + comboOffsetAt(0));
  rating->set_y(rating->y - (60 + comboOffsetAt(1)));
  comboNums->screenCenter();
  comboNums->set_x(coolText->x - 90 + comboOffsetAt(2));
  comboNums->set_y(comboNums->y + (80 - comboOffsetAt(3)));
  reloadTexts();
}

void NoteOffsetState::updateMode() {
  rating->set_visible(onComboMenu);
  comboNums->set_visible(onComboMenu);
  dumbTexts->set_visible(onComboMenu);
  timeBarBG->set_visible(!onComboMenu);
  timeBar->set_visible(!onComboMenu);
  timeTxt->set_visible(!onComboMenu);
  beatText->set_visible(!onComboMenu);
  changeModeText->set_text(note_offset_state::upperCase(onComboMenu ? "< Combo Offset (Press Accept to Switch) >"
                                                             : "< Note/Beat Delay (Press Accept to Switch) >"));
  // The cursor is needed only for dragging, so it shows in combo mode alone.
  if (FlxG::mouse) FlxG::mouse->set_visible(onComboMenu);
}

void NoteOffsetState::updateNoteDelay() {
  // The preference holds whole milliseconds while barPercent keeps its fraction, so that small
  // steps from a held key are not lost between frames.
  ClientPrefs::noteOffset = note_offset_state::roundedHalfUp(barPercent);
  timeTxt->set_text("Current offset: " + std::to_string(static_cast<int64_t>(std::floor(barPercent))) + " ms");
}

flixel::math::FlxPoint& NoteOffsetState::pointerInHud() {
  // The result lives in the shared _pointer and the next call overwrites it, so a position to be
  // kept must be copied. The mouse must exist; comboInput checks that before it calls dragInput.
  FlxG::mouse->getScreenPosition(camHUD.get(), _pointer);
  return *_pointer;
}

bool NoteOffsetState::contains(flixel::FlxSprite& sprite, const flixel::math::FlxPoint& at) {
  // A plain box test with the edges included, so transparent parts of the image count as hits.
  const double dx = at.x - sprite.x, dy = at.y - sprite.y;
  return dx >= 0 && dx <= sprite.get_width() && dy >= 0 && dy <= sprite.get_height();
}

void NoteOffsetState::comboInput() {
  const bool shift = FlxG::keys && FlxG::keys->pressed->check(FlxKey::SHIFT);
  const int32_t step = shift ? 10 : 1;
  struct KeyMove {
    int32_t key;
    size_t offset;
    int32_t sign;
  };
  // Each entry is a key, the offset it changes and the direction. UP and W are positive because
  // offsets grow upwards. With SHIFT held, UP takes a rating y of 5 to 15.
  static constexpr KeyMove kMoves[] = {{FlxKey::LEFT, 0, -1}, {FlxKey::RIGHT, 0, 1}, {FlxKey::UP, 1, 1},
                                       {FlxKey::DOWN, 1, -1}, {FlxKey::A, 2, -1},    {FlxKey::D, 2, 1},
                                       {FlxKey::W, 3, 1},     {FlxKey::S, 3, -1}};
  bool moved = false;
  // Every key is checked, so two pressed in the same frame both count, and the sprites are moved
  // once afterwards.
  for (const KeyMove& m : kMoves) {
    if (!note_offset_state::keyJustPressed(m.key)) continue;
    setComboOffset(m.offset, comboOffsetAt(m.offset) + m.sign * step);
    moved = true;
  }
  if (moved) repositionCombo();
  if (FlxG::mouse) dragInput();
  Ref<Controls> c = get_controls();
  // Runs after keys and dragging, so a reset wins over any other change in the same frame.
  if (c && c->get_RESET()) {
    for (size_t i = 0; i < 4; ++i) setComboOffset(i, 0);
    repositionCombo();
  }
}

void NoteOffsetState::dragInput() {
  if (FlxG::mouse->get_justPressed()) {
    // Empty means nothing is held, true the digits and false the rating. A press beside both
    // therefore leaves nothing to drag.
    holdingObjectType.reset();
    const flixel::math::FlxPoint& at = pointerInHud();
    startMousePos->set(at.x, at.y);
    // The digits win where both overlap.
    if (contains(*comboNums, at)) {
      holdingObjectType = true;
      startComboOffset->set(comboOffsetAt(2), comboOffsetAt(3));
    } else if (contains(*rating, at)) {
      holdingObjectType = false;
      startComboOffset->set(comboOffsetAt(0), comboOffsetAt(1));
    }
  }
  // Letting go is handled before moving, so the frame of the release no longer shifts the object.
  if (FlxG::mouse->get_justReleased()) holdingObjectType.reset();
  if (!holdingObjectType || !FlxG::mouse->get_justMoved()) return;
  const flixel::math::FlxPoint& at = pointerInHud();
  const size_t k = *holdingObjectType ? 2 : 0;
  // Measured from where the drag began, not from the last frame, so rounding does not build up.
  // Grabbed at x 400 with offset 20, a pointer at 415 gives 35. For y, grabbed at 300 with offset
  // 20, a pointer at 290 gives -(290 - 300 - 20), which is 30.
  setComboOffset(k, note_offset_state::roundedHalfUp(at.x - startMousePos->x + startComboOffset->x));
  // Screen y grows downwards; the offset grows upwards.
  setComboOffset(k + 1, -note_offset_state::roundedHalfUp(at.y - startMousePos->y - startComboOffset->y));
  repositionCombo();
}

void NoteOffsetState::delayInput(double elapsed) {
  Ref<Controls> c = get_controls();
  if (!c) return;
  // Both bounds are cast because std::clamp needs a single type. The lambda returns a copy, so no
  // reference to these temporaries escapes.
  auto clampDelay = [this](double value) {
    return std::clamp(value, static_cast<double>(delayMin), static_cast<double>(delayMax));
  };
  if (c->get_UI_LEFT_P()) {
    // A tap steps from the saved whole number, not from barPercent, so it lands on a whole
    // millisecond even when a hold ended on a fraction. Left wins if both are pressed.
    barPercent = clampDelay(ClientPrefs::noteOffset - 1);
    updateNoteDelay();
  } else if (c->get_UI_RIGHT_P()) {
    barPercent = clampDelay(ClientPrefs::noteOffset + 1);
    updateNoteDelay();
  }
  double direction = 1;
  if (c->get_UI_LEFT() || c->get_UI_RIGHT()) {
    holdTime += elapsed;
    if (c->get_UI_LEFT()) direction = -1;
  }
  // Releasing either key restarts the wait, and since this comes before the test below, nothing
  // moves in that frame.
  if (c->get_UI_LEFT_R() || c->get_UI_RIGHT_R()) holdTime = 0;
  if (holdTime > HOLD_DELAY) {
    // Scaling by elapsed makes HOLD_SPEED a rate per second, independent of the frame rate.
    barPercent = clampDelay(barPercent + HOLD_SPEED * elapsed * direction);
    updateNoteDelay();
  }
  if (c->get_RESET()) {
    // Clearing the hold time makes a key that is still down wait out HOLD_DELAY again, so the
    // delay does not run off from 0 at once.
    holdTime = 0;
    barPercent = 0;
    updateNoteDelay();
  }
}

void NoteOffsetState::leave() {
  // The tweens are stopped first so that they no longer drive the camera and the text while the
  // screen is being left.
  if (zoomTween) zoomTween->cancel();
  if (beatTween) beatTween->cancel();
  // Points the fade at the topmost camera, so it covers the HUD as well as the stage.
  CustomFadeTransition::nextCamera = camOther;
  persistentUpdate = false;
  MusicBeatState::switchState(make<OptionsState>());
  if (FlxG::sound) FlxG::sound->playMusic(Value(Paths::music("freakyMenu")), 1, true);
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
}

void NoteOffsetState::update(double elapsed) {
  // Input goes to the mode active at the start of the frame; a switch by ACCEPT takes effect for
  // input from the next update.
  if (onComboMenu) comboInput();
  else delayInput(elapsed);
  Ref<Controls> c = get_controls();
  if (c && c->get_ACCEPT()) {
    onComboMenu = !onComboMenu;
    updateMode();
  }
  // leave() does not end this method: the song position and the base update below still run in
  // this frame.
  if (c && c->get_BACK()) leave();
  auto music = FlxG::sound ? FlxG::sound->music : nullptr;
  // Set before the base update so that it works with this frame's song time.
  if (music) Conductor::songPosition = music->get_time();
  MusicBeatState::update(elapsed);
}

void NoteOffsetState::pulse() {
  camGame->set_zoom(1.15);
  beatText->set_alpha(1);
  beatText->set_y(320);
  // With the acceleration of 250 set in create(), the text rises for 150 / 250 = 0.6 seconds,
  // about 45 pixels from y 320 to 275, and then sinks while it fades out over one second.
  beatText->velocity->set_y(-150);
  // Two kept tweens, started again on each pulse (they always run from the
  // values just set): a pulse makes no new tween. One cancelled on a mode
  // change has left its manager and is made anew.
  zoomTween = restartedTween(zoomTween, Value(camGame), "zoom", 1.0, &flixel::tweens::FlxEase::circOut);
  beatTween = restartedTween(beatTween, Value(beatText), "alpha", 0.0, &flixel::tweens::FlxEase::sineIn);
}

Ref<flixel::tweens::FlxTween> NoteOffsetState::restartedTween(const Ref<flixel::tweens::FlxTween>& kept,
                                                              const Value& target, const char* field, double to,
                                                              double (*ease)(double)) {
  // A tween without a manager can no longer be run, so a new one is made. The caller must store
  // the result, as it may differ from the tween passed in.
  if (kept && kept->get_manager()) {
    kept->start();
    return kept;
  }
  // PERSIST keeps the tween in its manager after it finishes, which is what lets the branch above
  // start it again; a one-shot tween would be removed at its end.
  return flixel::tweens::FlxTween::tween(
      target, platform::rt::Record::of({{field, Value(to)}}), 1,
      platform::rt::Record::of({{"ease", platform::rt::Callable::function(ease)},
                                {"type", Value(flixel::tweens::FlxTween::PERSIST)}}));
}

void NoteOffsetState::beatHit() {
  MusicBeatState::beatHit();
  // A beat reported twice is ignored here, so the dance and the pulse do not restart halfway.
  if (lastBeatHit == curBeat) return;
  // Characters dance on beats 0, 2, 4 and so on, while the pulse comes once in four beats, on 2,
  // 6, 10.
  if (curBeat % 2 == 0) {
    boyfriend->dance();
    gf->dance();
  }
  if (curBeat % 4 == 2) pulse();
  lastBeatHit = curBeat;
}

void NoteOffsetState::destroy() {
  // Drops this state's own references before the base class tears down. The update, input and beat
  // methods use these members unchecked, so none of them may run afterwards.
  boyfriend = gf = nullptr;
  camHUD = camGame = camOther = nullptr;
  coolText = nullptr;
  rating = nullptr;
  comboNums = nullptr;
  dumbTexts = nullptr;
  timeBarBG = nullptr;
  timeBar = nullptr;
  timeTxt = nullptr;
  beatText = nullptr;
  beatTween = zoomTween = nullptr;
  changeModeText = nullptr;
  _hudCameras = nullptr;
  MusicBeatState::destroy();
}

}  // namespace options

RT_REFLECT(options::NoteOffsetState, "options.NoteOffsetState") {
  using T = options::NoteOffsetState;
  using R = platform::rt::Ref<flixel::addons::transition::TransitionData>;
  // Both transitions default to an empty value, so the state can be created by name without
  // arguments.
  c.constructor<R, R>({platform::rt::Value(), platform::rt::Value()});
  c.field("boyfriend", &T::boyfriend);
  c.field("gf", &T::gf);
  c.field("camHUD", &T::camHUD);
  c.field("camGame", &T::camGame);
  c.field("camOther", &T::camOther);
  c.field("coolText", &T::coolText);
  c.field("rating", &T::rating);
  c.field("comboNums", &T::comboNums);
  c.field("dumbTexts", &T::dumbTexts);
  // The delay bar looks this field up by the same string, so the name here and the one in
  // buildDelayBar must change together.
  c.field("barPercent", &T::barPercent);
  c.field("delayMin", &T::delayMin);
  c.field("delayMax", &T::delayMax);
  c.field("timeBarBG", &T::timeBarBG);
  c.field("timeBar", &T::timeBar);
  c.field("timeTxt", &T::timeTxt);
  c.field("beatText", &T::beatText);
  c.field("beatTween", &T::beatTween);
  c.field("changeModeText", &T::changeModeText);
  c.field("holdTime", &T::holdTime);
  c.field("onComboMenu", &T::onComboMenu);
  c.field("holdingObjectType", &T::holdingObjectType);
  c.field("startMousePos", &T::startMousePos);
  c.field("startComboOffset", &T::startComboOffset);
  c.field("zoomTween", &T::zoomTween);
  c.field("lastBeatHit", &T::lastBeatHit);
  c.method("createTexts", &T::createTexts);
  c.method("reloadTexts", &T::reloadTexts);
  c.method("repositionCombo", &T::repositionCombo);
  c.method("updateMode", &T::updateMode);
  c.method("updateNoteDelay", &T::updateNoteDelay);
  c.method("beatHit", &T::beatHit);
}
