/*
 * Builds a note in two stages and then judges it against the song clock. The constructors only
 * store their arguments; constructed() loads the skin through set_texture and reloadNote, places
 * the note in its lane and, for a hold piece, turns the piece before it from a tail into a middle.
 * Assigning a type can load another skin and copies the colour shift to the splash fields. From
 * then on update sets the hit flags that NoteField reads.
 */
#include "Note.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Conductor.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

using platform::rt::Ref;

namespace {

// The skin path with its last part decorated: "custom/arrows" with the
// prefix "HURT" is "custom/HURTarrows".
std::string decorate(const std::string& skin, const std::string& prefix, const std::string& suffix) {
  size_t slash = skin.rfind('/');
  size_t last = slash == std::string::npos ? 0 : slash + 1;
  return skin.substr(0, last) + prefix + skin.substr(last) + suffix;
}

}  // namespace

const std::string& Note::laneColor(int32_t lane) {
  static const std::array<std::string, 4> colors = {"purple", "blue", "green", "red"};
  static const std::string none;
  return lane >= 0 && lane < 4 ? colors[static_cast<size_t>(lane)] : none;
}

Note::Note(double time, int32_t lane, Ref<Note> prev, bool sustainNote, bool editor)
    : Note(nullptr, time, lane, std::move(prev), sustainNote, editor) {}

Note::Note(Ref<NoteStyle> style, double time, int32_t lane, Ref<Note> prev, bool sustainNote, bool editor)
    : FlxSprite(0, 0), noteData(lane), isSustainNote(sustainNote), inEditor(editor),
      _style(style ? std::move(style) : NoteStyle::current()), _prevNote(std::move(prev)), _givenTime(time) {}

void Note::constructed() {
  FlxSprite::constructed();
  // Lanes are swagWidth, 112 pixels, apart: lane 2 starts at laneStartX + 50 + 224. The y far
  // above the screen keeps the note out of sight until the field places it.
  x += _style->laneStartX + 50;
  y -= 2000;
  strumTime = _givenTime + (inEditor ? 0 : _style->noteOffset);
  if (noteData >= 0) {
    // _texture holds no value yet, so even an empty string counts as a change and forces the first
    // load, with the style's own skin. The animation played below exists only after it.
    set_texture(std::string());
    colorSwap = platform::rt::make<ColorSwap>();
    shader = colorSwap->shader;
    x += swagWidth * (noteData % 4);
    if (!isSustainNote) animation->play(laneColor(noteData % 4) + "Scroll");
  }
  if (isSustainNote) {
    set_alpha(0.6);
    multAlpha = 0.6;
    if (_style->downScroll) set_flipY(true);
    // Half the width before the tail animation is added and half the width after it taken away,
    // which centres the piece: 112 wide before and 50 after shifts it by 31. The updateHitbox in
    // between makes get_width report the tail.
    offsetX += get_width() / 2;
    copyAngle = false;
    if (noteData >= 0 && noteData < 4) animation->play(laneColor(noteData) + "holdend");
    updateHitbox();
    offsetX -= get_width() / 2;
    if (_style->pixelStage) offsetX += 30;
    // A piece starts as a tail and becomes a middle only when the next one is built with it as
    // prevNote, so pieces must be made in time order.
    stretchPreviousPiece();
    if (_style->pixelStage) {
      // reloadNote put back the vertical scale it found, so the sheet's zoom has reached only the
      // width; the height gets it here.
      scale->y *= _style->pixelZoom;
      updateHitbox();
    }
  } else {
    earlyHitMult = 1;
  }
  x += offsetX;
}

void Note::destroy() {
  _prevNote = nullptr;
  colorSwap = nullptr;
  FlxSprite::destroy();
}

// A first note is its own previous note: callers never get null but must compare with the note
// itself, as stretchPreviousPiece does.
Ref<Note> Note::get_prevNote() const { return _prevNote ? _prevNote : Ref<Note>(const_cast<Note*>(this)); }

void Note::set_prevNote(Ref<Note> value) { _prevNote = value.get() == this ? nullptr : std::move(value); }

// Each middle piece covers one step at the song's speed.
void Note::stretchPreviousPiece() {
  Ref<Note> prev = get_prevNote();
  if (prev.get() == this || !prev->isSustainNote) return;
  prev->animation->play(laneColor(prev->noteData % 4) + "hold");
  // With a step of 150 ms and a scroll speed of 2 the scale grows by 1.5 * 1.05 * 2 = 3.15. It
  // multiplies what is there, so it must run once per piece.
  prev->scale->y *= Conductor::stepCrochet / 100 * 1.05;
  prev->scale->y *= _style->scrollSpeed;
  if (_style->pixelStage) prev->scale->y *= 1.19;
  prev->updateHitbox();
}

void Note::loadPixelSheet(const std::string& key, int32_t columns, int32_t rows) {
  auto graphic = Paths::image(key);
  // Loaded whole first, just to measure it; the second load cuts it into cells. A sheet 68 wide in
  // 4 columns gives cells of 17, drawn 102 wide at a zoom of 6.
  loadGraphic(graphic);
  double cellWidth = get_width() / columns;
  double cellHeight = get_height() / rows;
  loadGraphic(graphic, true, std::max(1, static_cast<int32_t>(std::floor(cellWidth))),
              std::max(1, static_cast<int32_t>(std::floor(cellHeight))));
  setGraphicSize(std::max(1, static_cast<int32_t>(cellWidth * _style->pixelZoom)));
}

void Note::reloadNote(const std::string& prefix, const std::string& texture, const std::string& suffix) {
  std::string skin = texture.empty() ? _style->noteSkin : texture;
  // The name and the vertical scale are read before loading, which sets up the animations anew and
  // rescales the sprite. A middle piece stretched to 3.15 would otherwise lose that length under a
  // new skin.
  std::optional<std::string> playing = animation->get_name();
  std::string path = decorate(skin, prefix, suffix);
  double lastScaleY = scale->y;
  if (_style->pixelStage) {
    if (isSustainNote) loadPixelSheet("pixelUI/" + path + "ENDS", 4, 2);
    else loadPixelSheet("pixelUI/" + path, 4, 5);
    loadPixelNoteAnims();
    antialiasing = false;
  } else {
    set_frames(_style->noteAtlas(path));
    loadNoteAnims();
    antialiasing = _style->antialiasing;
  }
  if (isSustainNote) {
    scale->y = lastScaleY;
    if (_style->keSustains) scale->y *= 0.75;
  }
  updateHitbox();
  if (playing) animation->play(*playing, true);
  if (inEditor) {
    setGraphicSize(_style->editorCellSize, _style->editorCellSize);
    updateHitbox();
  }
}

void Note::loadNoteAnims() {
  // These select atlas frames by the start of their names, so their spelling must follow the
  // atlas. The 0 keeps "purple0" from also matching "purple hold piece".
  static const std::array<const char*, 4> scroll = {"purple0", "blue0", "green0", "red0"};
  static const std::array<const char*, 4> holdEnd = {"pruple end hold", "blue hold end", "green hold end",
                                                     "red hold end"};
  static const std::array<const char*, 4> hold = {"purple hold piece", "blue hold piece", "green hold piece",
                                                  "red hold piece"};
  for (int32_t lane = 0; lane < 4; ++lane) animation->addByPrefix(laneColor(lane) + "Scroll", scroll[lane]);
  if (isSustainNote) {
    for (int32_t lane = 0; lane < 4; ++lane) {
      animation->addByPrefix(laneColor(lane) + "holdend", holdEnd[lane]);
      animation->addByPrefix(laneColor(lane) + "hold", hold[lane]);
    }
  }
  // A frame 160 wide comes out 112 wide, equal to swagWidth.
  setGraphicSize(static_cast<int32_t>(get_width() * 0.7));
  updateHitbox();
}

void Note::loadPixelNoteAnims() {
  for (int32_t lane = 0; lane < 4; ++lane) {
    if (isSustainNote) {
      // Cells count row by row in 4 columns: lane 2's middle is cell 2 in the first row, its tail
      // cell 6 in the second.
      animation->add(laneColor(lane) + "holdend", std::vector<int32_t>{lane + 4});
      animation->add(laneColor(lane) + "hold", std::vector<int32_t>{lane});
    } else {
      animation->add(laneColor(lane) + "Scroll", std::vector<int32_t>{lane + 4});
    }
  }
}

std::optional<std::string> Note::set_texture(const std::optional<std::string>& value) {
  if (value != _texture) reloadNote("", value.value_or(""));
  _texture = value;
  return value;
}

// The splash skin and lane colours are reset first, the type's effects then apply only when it
// changes, and the splash colours are copied last, once nothing alters the shift any more.
std::optional<std::string> Note::set_noteType(const std::optional<std::string>& value) {
  noteSplashTexture = _style->chartSplashSkin;
  // A negative lane (an editor marker) has no colour shift to set.
  double hue = 0, saturation = 0, brightness = 0;
  if (colorSwap && noteData >= 0 && _style->laneShift(noteData, hue, saturation, brightness)) {
    colorSwap->set_hue(hue);
    colorSwap->set_saturation(saturation);
    colorSwap->set_brightness(brightness);
  }
  if (noteData >= 0 && value != _noteType) {
    const std::string name = value.value_or("");
    if (name == "Hurt Note") {
      // mustPress has to be set before the type is assigned, because it is copied here and not
      // looked at again.
      ignoreNote = mustPress;
      reloadNote("HURT");
      missHealth = isSustainNote ? 0.1 : 0.3;
      hitCausesMiss = true;
    } else if (name == "No Animation") {
      noAnimation = true;
    } else if (name == "GF Sing") {
      gfNote = true;
    }
    _noteType = value;
  }
  // Assigning the same type again must not give a hurt note back the
  // chart's splash and the lane colour, so its look is kept on every call.
  if (noteData >= 0 && _noteType == "Hurt Note") {
    noteSplashTexture = "HURTnoteSplashes";
    if (colorSwap) {
      colorSwap->set_hue(0);
      colorSwap->set_saturation(0);
      colorSwap->set_brightness(0);
    }
  }
  if (colorSwap) {
    noteSplashHue = colorSwap->get_hue();
    noteSplashSat = colorSwap->get_saturation();
    noteSplashBrt = colorSwap->get_brightness();
  }
  return value;
}

void Note::update(double elapsed) {
  FlxSprite::update(elapsed);
  if (mustPress) {
    // Strict on both sides: a note exactly at the window's edge is outside.
    canBeHit = strumTime > Conductor::songPosition - Conductor::safeZoneOffset &&
               strumTime < Conductor::songPosition + Conductor::safeZoneOffset * earlyHitMult;
    if (strumTime < Conductor::songPosition - Conductor::safeZoneOffset && !wasGoodHit) tooLate = true;
  } else {
    canBeHit = false;
    // For the opponent this flag only means the time has come; NoteField::updateNote reacts to it.
    if (strumTime <= Conductor::songPosition) wasGoodHit = true;
  }
  if (tooLate && !inEditor && alpha > 0.3) set_alpha(0.3);
}

RT_REFLECT(Note, "Note") {
  using platform::rt::Value;
  using T = Note;
  // The defaults stand for the last three parameters, so a script can make a note from a time and
  // a lane alone.
  c.constructor<double, int32_t, Ref<Note>, bool, bool>({Value(), false, false});
  c.staticField("swagWidth", &T::swagWidth);
  c.staticField("PURP_NOTE", &T::PURP_NOTE);
  c.staticField("BLUE_NOTE", &T::BLUE_NOTE);
  c.staticField("GREEN_NOTE", &T::GREEN_NOTE);
  c.staticField("RED_NOTE", &T::RED_NOTE);
  c.field("strumTime", &T::strumTime);
  c.field("mustPress", &T::mustPress);
  c.field("noteData", &T::noteData);
  c.field("canBeHit", &T::canBeHit);
  c.field("tooLate", &T::tooLate);
  c.field("wasGoodHit", &T::wasGoodHit);
  c.field("ignoreNote", &T::ignoreNote);
  c.field("hitByOpponent", &T::hitByOpponent);
  c.field("noteWasHit", &T::noteWasHit);
  c.property("prevNote", &T::get_prevNote, &T::set_prevNote);
  c.field("sustainLength", &T::sustainLength);
  c.field("isSustainNote", &T::isSustainNote);
  c.property("noteType", &T::get_noteType, &T::set_noteType);
  c.field("eventName", &T::eventName);
  c.field("eventLength", &T::eventLength);
  c.field("eventVal1", &T::eventVal1);
  c.field("eventVal2", &T::eventVal2);
  c.field("colorSwap", &T::colorSwap);
  c.field("inEditor", &T::inEditor);
  c.field("gfNote", &T::gfNote);
  c.field("earlyHitMult", &T::earlyHitMult);
  c.field("noteSplashDisabled", &T::noteSplashDisabled);
  c.field("noteSplashTexture", &T::noteSplashTexture);
  c.field("noteSplashHue", &T::noteSplashHue);
  c.field("noteSplashSat", &T::noteSplashSat);
  c.field("noteSplashBrt", &T::noteSplashBrt);
  c.field("offsetX", &T::offsetX);
  c.field("offsetY", &T::offsetY);
  c.field("offsetAngle", &T::offsetAngle);
  c.field("multAlpha", &T::multAlpha);
  c.field("copyX", &T::copyX);
  c.field("copyY", &T::copyY);
  c.field("copyAngle", &T::copyAngle);
  c.field("copyAlpha", &T::copyAlpha);
  c.field("hitHealth", &T::hitHealth);
  c.field("missHealth", &T::missHealth);
  c.property("texture", &T::get_texture, &T::set_texture);
  c.field("noAnimation", &T::noAnimation);
  c.field("hitCausesMiss", &T::hitCausesMiss);
  c.field("distance", &T::distance);
  c.method("reloadNote", &T::reloadNote, {Value(""), Value(""), Value("")});
  c.method("loadNoteAnims", &T::loadNoteAnims);
  c.method("loadPixelNoteAnims", &T::loadPixelNoteAnims);
  c.method("update", &T::update);
}
