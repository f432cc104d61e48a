#include "StrumNote.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "ClientPrefs.h"
#include "Note.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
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
constexpr std::array<LanePrefixes, 4> ATLAS_LANES = {{{"arrowLEFT", "left press", "left confirm"},
                                                      {"arrowDOWN", "down press", "down confirm"},
                                                      {"arrowUP", "up press", "up confirm"},
                                                      {"arrowRIGHT", "right press", "right confirm"}}};

}  // namespace

StrumNote::StrumNote(double x, double y, int32_t lane, int32_t row) : FlxSprite(x, y), noteData(lane), player(row) {}

void StrumNote::constructed() {
  FlxSprite::constructed();
  colorSwap = platform::rt::make<ColorSwap>();
  shader = colorSwap->shader;
  set_texture(chartSkin());
  scrollFactor->set(0, 0);
}

void StrumNote::destroy() {
  colorSwap = nullptr;
  FlxSprite::destroy();
}

std::string StrumNote::chartSkin() {
  std::optional<std::string> skin = Song::textOf(PlayState::SONG, "arrowSkin");
  return skin && skin->size() > 1 ? *skin : "NOTE_assets";
}

std::optional<std::string> StrumNote::set_texture(const std::optional<std::string>& value) {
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
  if (lane > 3) return;
  if (pixel) {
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
  std::optional<std::string> playing = animation->get_name();
  const std::string skin = _texture.value_or("");
  if (PlayState::isPixelStage) {
    auto graphic = Paths::image("pixelUI/" + skin);
    loadGraphic(graphic);
    double cellWidth = get_width() / 4;
    double cellHeight = get_height() / 5;
    loadGraphic(graphic, true, std::max(1, static_cast<int32_t>(std::floor(cellWidth))),
                std::max(1, static_cast<int32_t>(std::floor(cellHeight))));
    antialiasing = false;
    setGraphicSize(std::max(1, static_cast<int32_t>(cellWidth * PlayState::daPixelZoom)));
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
    antialiasing = ClientPrefs::globalAntialiasing;
    setGraphicSize(static_cast<int32_t>(get_width() * 0.7));
    addLaneAnimations(false);
  }
  updateHitbox();
  if (playing) playAnim(*playing, true);
}

void StrumNote::playAnim(const std::string& anim, bool force) {
  animation->play(anim, force);
  centerOffsets();
  centerOrigin();
  if (!animation->get_curAnim() || isCurrent("static")) {
    colorSwap->set_hue(0);
    colorSwap->set_saturation(0);
    colorSwap->set_brightness(0);
    return;
  }
  const auto& hsv = ClientPrefs::arrowHSV;
  const size_t lane = static_cast<size_t>(((noteData % 4) + 4) % 4);
  if (lane < hsv.size() && hsv[lane].size() >= 3) {
    colorSwap->set_hue(hsv[lane][0] / 360.0);
    colorSwap->set_saturation(hsv[lane][1] / 100.0);
    colorSwap->set_brightness(hsv[lane][2] / 100.0);
  }
}

void StrumNote::postAddedToGroup() {
  playAnim("static");
  x += Note::swagWidth * noteData;
  x += 50;
  x += SCREEN_WIDTH / 2 * player;
  ID = noteData;
}

void StrumNote::update(double elapsed) {
  if (resetAnim > 0) {
    resetAnim -= elapsed;
    if (resetAnim <= 0) {
      playAnim("static");
      resetAnim = 0;
    }
  }
  if (isCurrent("confirm") && !PlayState::isPixelStage) centerOrigin();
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
