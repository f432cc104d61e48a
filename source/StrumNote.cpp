/*
 * Builds and animates one receptor arrow of a lane. The NoteStyle held from construction decides
 * between a pixel sheet cut into a grid and a named atlas, and reloadNote rebuilds frames, size
 * and animations whenever the texture changes. playAnim is the one path for switching animations,
 * as it also recentres the sprite and sets or clears the lane's colour shift. Placement on screen
 * happens only in postAddedToGroup.
 */
#include "StrumNote.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "Note.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

namespace {

constexpr double SCREEN_WIDTH = 1280;

struct LanePrefixes {
  const char* staticPrefix;
  const char* pressPrefix;
  const char* confirmPrefix;
};
// Indexed by lane number, so the order left, down, up, right must stay.
constexpr std::array<LanePrefixes, 4> ATLAS_LANES = {{{"arrowLEFT", "left press", "left confirm"},
                                                      {"arrowDOWN", "down press", "down confirm"},
                                                      {"arrowUP", "up press", "up confirm"},
                                                      {"arrowRIGHT", "right press", "right confirm"}}};

}  // namespace

StrumNote::StrumNote(double x, double y, int32_t lane, int32_t row)
    : FlxSprite(x, y), noteData(lane), player(row), _style(NoteStyle::current()) {}

// A null style falls back to the current one, so _style can be read without a check afterwards.
StrumNote::StrumNote(platform::rt::Ref<NoteStyle> style, double x, double y, int32_t lane, int32_t row)
    : FlxSprite(x, y), noteData(lane), player(row), _style(style ? std::move(style) : NoteStyle::current()) {
  downScroll = _style->downScroll;
}

void StrumNote::constructed() {
  FlxSprite::constructed();
  // Made before the texture is set, because a reload can end in playAnim, which writes to
  // colorSwap without checking it.
  colorSwap = platform::rt::make<ColorSwap>();
  shader = colorSwap->shader;
  set_texture(_style->receptorSkin);
  scrollFactor->set(0, 0);
}

void StrumNote::destroy() {
  colorSwap = nullptr;
  FlxSprite::destroy();
}

std::string StrumNote::chartSkin() { return NoteStyle::current()->receptorSkin; }

std::optional<std::string> StrumNote::set_texture(const std::optional<std::string>& value) {
  // Setting the same texture again skips the costly reload and leaves the running animation alone.
  if (value != _texture) {
    _texture = value;
    reloadNote();
  }
  return value;
}

bool StrumNote::isCurrent(const char* name) const {
  std::optional<std::string> current = animation->get_name();
  return current && *current == name;
}

void StrumNote::addLaneAnimations(bool pixel) {
  const int32_t lane = std::abs(noteData);
  // Lanes beyond the fourth have neither atlas names nor a sheet column, so they get no lane
  // animations.
  if (lane > 3) return;
  if (pixel) {
    // The sheet has four columns, so adding 4 moves down one row in the same column. Lane 2 uses
    // frame 2 at rest, 6 and 10 when pressed, and 14 and 18 for confirm.
    animation->add("static", std::vector<int32_t>{lane});
    animation->add("pressed", std::vector<int32_t>{lane + 4, lane + 8}, 12, false);
    // Lane 2's confirm runs at half the others' rate in the pixel sheets.
    animation->add("confirm", std::vector<int32_t>{lane + 12, lane + 16}, lane == 2 ? 12 : 24, false);
    return;
  }
  const LanePrefixes& p = ATLAS_LANES[static_cast<size_t>(lane)];
  animation->addByPrefix("static", p.staticPrefix);
  animation->addByPrefix("pressed", p.pressPrefix, 24, false);
  animation->addByPrefix("confirm", p.confirmPrefix, 24, false);
}

void StrumNote::reloadNote() {
  // Loading new frames discards the animations, so the playing one's name is saved here and
  // restarted at the end.
  std::optional<std::string> playing = animation->get_name();
  const std::string skin = _texture.value_or("");
  if (_style->pixelStage) {
    auto graphic = Paths::image("pixelUI/" + skin);
    // Loaded whole first, only to measure it, then again cut into 4 by 5 cells. A sheet of 68 by
    // 85 gives cells of 17 by 17, and a pixelZoom of 6 draws them 102 wide.
    loadGraphic(graphic);
    double cellWidth = get_width() / 4;
    double cellHeight = get_height() / 5;
    loadGraphic(graphic, true, std::max(1, static_cast<int32_t>(std::floor(cellWidth))),
                std::max(1, static_cast<int32_t>(std::floor(cellHeight))));
    antialiasing = false;
    setGraphicSize(std::max(1, static_cast<int32_t>(cellWidth * _style->pixelZoom)));
    animation->add("green", std::vector<int32_t>{6});
    animation->add("red", std::vector<int32_t>{7});
    animation->add("blue", std::vector<int32_t>{5});
    animation->add("purple", std::vector<int32_t>{4});
    addLaneAnimations(true);
  } else {
    set_frames(Paths::getSparrowAtlas(skin));
    animation->addByPrefix("green", "arrowUP");
    animation->addByPrefix("blue", "arrowDOWN");
    animation->addByPrefix("purple", "arrowLEFT");
    animation->addByPrefix("red", "arrowRIGHT");
    antialiasing = _style->antialiasing;
    // Atlas arrows are drawn at 70 percent, cut to whole pixels: 155 wide becomes 108.
    setGraphicSize(static_cast<int32_t>(get_width() * 0.7));
    addLaneAnimations(false);
  }
  // Both branches change the drawn size, so the hitbox is matched to it before any animation is
  // replayed.
  updateHitbox();
  if (playing) playAnim(*playing, true);
}

void StrumNote::playAnim(const std::string& anim, bool force) {
  animation->play(anim, force);
  // Animations can have frames of different sizes, so offsets and origin are set again to keep the
  // arrow in place.
  centerOffsets();
  centerOrigin();
  // A resting receptor, or one with no animation, shows its plain colours; the lane's shift
  // applies only to the other animations.
  if (!animation->get_curAnim() || isCurrent("static")) {
    colorSwap->set_hue(0);
    colorSwap->set_saturation(0);
    colorSwap->set_brightness(0);
    return;
  }
  double hue = 0, saturation = 0, brightness = 0;
  if (_style->laneShift(noteData, hue, saturation, brightness)) {
    colorSwap->set_hue(hue);
    colorSwap->set_saturation(saturation);
    colorSwap->set_brightness(brightness);
  }
}

// Adds to x, so it must run once per receptor. Starting from x = 0, lane 0 of player 0 lands at 50
// and lane 0 of player 1 at 690, with each further lane one swagWidth to the right.
void StrumNote::postAddedToGroup() {
  playAnim("static");
  x += Note::swagWidth * noteData;
  x += 50;
  x += SCREEN_WIDTH / 2 * player;
  ID = noteData;
}

void StrumNote::update(double elapsed) {
  // Counts down in seconds to the return to rest; 0 means nothing is pending. From 0.1 with frames
  // of 0.06 it goes to 0.04, then below zero, where "static" plays and the timer is set back to 0.
  if (resetAnim > 0) {
    resetAnim -= elapsed;
    if (resetAnim <= 0) {
      playAnim("static");
      resetAnim = 0;
    }
  }
  // Atlas confirm frames can vary in size while they play, so the origin is centred again each
  // frame; pixel cells are all equal and need none of this.
  if (isCurrent("confirm") && !_style->pixelStage) centerOrigin();
  FlxSprite::update(elapsed);
}

RT_REFLECT(StrumNote, "StrumNote") {
  using platform::rt::Value;
  using T = StrumNote;
  c.constructor<double, double, int32_t, int32_t>();
  c.field("colorSwap", &T::colorSwap);
  c.field("resetAnim", &T::resetAnim);
  c.field("noteData", &T::noteData);
  c.field("direction", &T::direction);
  c.field("downScroll", &T::downScroll);
  c.field("player", &T::player);
  c.property("texture", &T::get_texture, &T::set_texture);
  c.method("reloadNote", &T::reloadNote);
  c.method("playAnim", &T::playAnim, {false});
  c.method("postAddedToGroup", &T::postAddedToGroup);
  c.method("update", &T::update);
}
