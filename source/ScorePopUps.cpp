#include "ScorePopUps.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "Judge.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

// The pop-ups' packed pictures.
//
// Each hit shows a judgement and up to four digits, each its own picture.
// Drawn from their own textures, the pop-ups on screen broke the HUD's batch
// at every one of them (their pictures alternate in the draw order), so the
// draw calls grew with the note density. Packed into one texture, they join
// one batch, drawn in the same order.
//
// Each picture has a one-texel copy of its edge around it: smoothed near
// its border, it reads its own edge texels, as the clamped edge of its own
// texture gave, never a neighbour's.
namespace {

constexpr int32_t kPopUpRowWidth = 2048;
constexpr int32_t kPopUpEdge = 1;

struct PopUpCell {
  size_t picture;
  int32_t x, y, width, height;  // the picture's own place and size in the atlas
};

void copyPopUpRegion(platform::display::BitmapData& into, const platform::display::BitmapData& from, double sx,
                     double sy, double w, double h, double dx, double dy) {
  auto rect = make<platform::geom::Rectangle>(sx, sy, w, h);
  auto at = make<platform::geom::Point>(dx, dy);
  into.copyPixels(&from, rect.get(), at.get());
}

// The picture, then its outer columns and rows once more around it (the
// corners come with the rows).
void placePopUp(platform::display::BitmapData& atlas, const platform::display::BitmapData& picture,
                const PopUpCell& c) {
  const double w = c.width, h = c.height, e = kPopUpEdge;
  copyPopUpRegion(atlas, picture, 0, 0, w, h, c.x, c.y);
  copyPopUpRegion(atlas, picture, 0, 0, 1, h, c.x - e, c.y);
  copyPopUpRegion(atlas, picture, w - 1, 0, 1, h, c.x + w, c.y);
  copyPopUpRegion(atlas, atlas, c.x - e, c.y, w + 2 * e, 1, c.x - e, c.y - e);
  copyPopUpRegion(atlas, atlas, c.x - e, c.y + h - 1, w + 2 * e, 1, c.x - e, c.y + h);
}

// Rows of cells, tallest pictures first; returns the atlas's size.
std::pair<int32_t, int32_t> layOutPopUps(std::vector<PopUpCell>& cells) {
  std::stable_sort(cells.begin(), cells.end(),
                   [](const PopUpCell& a, const PopUpCell& b) { return a.height > b.height; });
  int32_t x = 0, y = 0, rowHeight = 0, width = 0;
  for (PopUpCell& c : cells) {
    const int32_t w = c.width + 2 * kPopUpEdge, h = c.height + 2 * kPopUpEdge;
    if (x > 0 && x + w > kPopUpRowWidth) {
      y += rowHeight;
      x = 0;
      rowHeight = 0;
    }
    c.x = x + kPopUpEdge;
    c.y = y + kPopUpEdge;
    x += w;
    rowHeight = std::max(rowHeight, h);
    width = std::max(width, x);
  }
  return {width, y + rowHeight};
}

// One graphic holding the pictures, with a frame named by each key; null
// when none of them has pixels.
Ref<flixel::graphics::FlxGraphic> packPopUps(
    const std::vector<std::pair<std::string, Ref<flixel::graphics::FlxGraphic>>>& pictures) {
  std::vector<PopUpCell> cells;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const auto& g = pictures[i].second;
    if (!g || !g->bitmap || g->bitmap->get_width() <= 0 || g->bitmap->get_height() <= 0) continue;
    cells.push_back({i, 0, 0, g->bitmap->get_width(), g->bitmap->get_height()});
  }
  if (cells.empty()) return nullptr;
  const auto [width, height] = layOutPopUps(cells);
  auto bitmap = make<platform::display::BitmapData>(width, height, true, 0);
  for (const PopUpCell& c : cells) placePopUp(*bitmap, *pictures[c.picture].second->bitmap, c);
  auto graphic = flixel::graphics::FlxGraphic::fromBitmapData(bitmap, true, "popUps", false);
  if (!graphic) return nullptr;
  // Song play holds it; the cache's use counts must not let it go.
  graphic->persist = true;
  graphic->set_destroyOnNoUse(false);
  auto frames = make<flixel::graphics::frames::FlxAtlasFrames>(graphic.get());
  for (const PopUpCell& c : cells)
    frames->addAtlasFrame(flixel::math::FlxRect::get(c.x, c.y, c.width, c.height),
                          flixel::math::FlxPoint::get(c.width, c.height), flixel::math::FlxPoint::get(),
                          pictures[c.picture].first);
  return graphic;
}

// The song's pop-up pictures by key, packed: the judgements and digits of
// the stage's look. A picture that is not among them keeps its own texture.
std::vector<std::pair<std::string, Ref<flixel::graphics::FlxGraphic>>> popUpPictures(bool pixel) {
  const std::string prefix = pixel ? "pixelUI/" : "", suffix = pixel ? "-pixel" : "";
  std::vector<std::pair<std::string, Ref<flixel::graphics::FlxGraphic>>> pictures;
  for (const char* name : {"sick", "good", "bad", "shit"}) pictures.emplace_back(prefix + name + suffix, nullptr);
  for (int32_t d = 0; d < 10; ++d) pictures.emplace_back(prefix + "num" + std::to_string(d) + suffix, nullptr);
  for (auto& [key, graphic] : pictures) graphic = Paths::image(key);
  Ref<flixel::graphics::FlxGraphic> atlas = packPopUps(pictures);
  for (auto& [key, graphic] : pictures)
    if (atlas && graphic) graphic = atlas;
  return pictures;
}

}  // namespace

Ref<flixel::FlxSprite> ScorePopUps::sprite(const std::string& image) {
  if (_graphics.empty()) _graphics = popUpPictures(PlayState::isPixelStage);
  // Each picture is looked up once a song: a hit builds no path.
  Ref<flixel::graphics::FlxGraphic> graphic;
  bool known = false;
  for (const auto& [name, seen] : _graphics)
    if (name == image) {
      graphic = seen;
      known = true;
    }
  if (!known) {
    graphic = Paths::image(image);
    _graphics.emplace_back(image, graphic);
  }
  // A packed picture is a frame of the atlas; any other is its graphic's own.
  auto atlasFrames = flixel::graphics::frames::FlxAtlasFrames::findFrame(graphic);
  Ref<flixel::graphics::frames::FlxFrame> frame = atlasFrames ? atlasFrames->getByName(image) : nullptr;
  if (!frame) atlasFrames = nullptr;
  // A pooled sprite that last showed this graphic keeps its frames: loading
  // the picture again would rebuild them on every hit.
  Ref<flixel::FlxSprite> sprite;
  size_t pick = _free.size();
  for (size_t i = 0; i < _free.size(); ++i)
    if (_free[i]->get_graphic() == graphic) pick = i;
  if (pick == _free.size() && !_free.empty()) pick = _free.size() - 1;
  const bool reused = pick < _free.size();
  if (reused) {
    sprite = _free[pick];
    _free[pick] = _free.back();
    _free.pop_back();
    sprite->revive();
  } else {
    sprite = make<flixel::FlxSprite>();
    sprite->scrollFactor->set(1, 1);
  }
  sprite->scale->set(1, 1);
  sprite->set_alpha(1);
  if (atlasFrames) {
    if (sprite->frames != atlasFrames) sprite->set_frames(atlasFrames);
    if (sprite->frame != frame) sprite->set_frame(frame);
    sprite->updateHitbox();  // the size of its picture at scale 1, as a load leaves it
  } else if (graphic && (!reused || sprite->get_graphic() != graphic)) {
    sprite->loadGraphic(graphic);
  } else {
    sprite->updateHitbox();
  }
  const auto& camHUD = _play.camHUD;
  if (camHUD) sprite->set_cameras(_hudCameras ? _hudCameras : (_hudCameras = flixel::FlxCameraList::of({camHUD})));
  sprite->screenCenter();
  return sprite;
}

void ScorePopUps::prepare(const std::vector<R<Note>>& notes) {
  std::vector<double> hits;
  for (const R<Note>& note : notes)
    if (note && note->mustPress && !note->isSustainNote) hits.push_back(note->strumTime);
  std::sort(hits.begin(), hits.end());
  // A digit shows for two beats, then fades for 0.2 s; a quarter more for
  // a faster playback or a tempo change.
  const double lifeMs = (Conductor::crochet * 2 + 200) * 1.25;
  size_t busiest = 0;
  for (size_t first = 0, last = 0; last < hits.size(); ++last) {
    while (hits[last] - hits[first] > lifeMs) ++first;
    busiest = std::max(busiest, last - first + 1);
  }
  size_t digits = 3;
  for (size_t combo = hits.size(); combo >= 1000; combo /= 10) ++digits;
  // No more than the screen may show at once, however dense the chart.
  const size_t wanted = std::min(busiest * (1 + digits), PlayState::maxPopUps);
  std::vector<Ref<flixel::FlxSprite>> made;
  made.reserve(wanted);
  // Taken the way a hit takes them, so each has its frames and cameras.
  const std::string picture = PlayState::isPixelStage ? "pixelUI/num0-pixel" : "num0";
  while (_free.size() + made.size() < wanted) made.push_back(sprite(picture));
  _free.insert(_free.end(), made.begin(), made.end());
}

void ScorePopUps::repack() {
  _graphics.clear();
  _free.clear();
}

void ScorePopUps::showHit(const std::string& judgement, int32_t combo) {
  // The pop-up's anchor: a centred text's x, then moved to 0.35 of the width.
  const double anchorX = FlxG::width * 0.35;
  const bool isPixelStage = PlayState::isPixelStage;
  const double daPixelZoom = PlayState::daPixelZoom;
  const std::string prefix = isPixelStage ? "pixelUI/" : "", suffix = isPixelStage ? "-pixel" : "";
  const bool visible = !ClientPrefs::hideHud;
  auto offset = [](size_t i) {
    return i < ClientPrefs::comboOffset.size() ? static_cast<double>(ClientPrefs::comboOffset[i]) : 0.0;
  };
  auto size = [isPixelStage](flixel::FlxSprite& sprite, double factor) {
    sprite.setGraphicSize(platform::rt::toInt32(std::floor(sprite.get_width() * factor)));
    if (!isPixelStage) sprite.antialiasing = ClientPrefs::globalAntialiasing;
    sprite.updateHitbox();
  };
  Ref<flixel::FlxSprite> rating = sprite(prefix + judgement + suffix);
  rating->set_x(anchorX - 40);
  rating->set_y(rating->y - 60);
  rating->acceleration->set(0, 550);
  rating->velocity->set(-(FlxG::random ? FlxG::random->int_(0, 10) : 0),
                        -(FlxG::random ? FlxG::random->int_(140, 175) : 0));
  rating->set_visible(visible);
  rating->set_x(rating->x + offset(0));
  rating->set_y(rating->y - offset(1));
  size(*rating, isPixelStage ? daPixelZoom * 0.85 : 0.7);

  // In place, as Judge::comboDigits gives them: a hit allocates nothing.
  int32_t digits[4];
  int32_t count = 0;
  if (combo >= 1000) digits[count++] = (combo / 1000) % 10;
  digits[count++] = (combo / 100) % 10;
  digits[count++] = (combo / 10) % 10;
  digits[count++] = combo % 10;
  const bool showDigits = Judge::showsDigits(combo);
  // Room on screen for this hit's pictures: the oldest go first.
  const size_t needed = 1 + (showDigits ? static_cast<size_t>(count) : 0);
  const size_t room = std::max(PlayState::maxPopUps, needed);
  size_t retired = 0;
  while (_shown.size() - retired + needed > room) retire(_shown[retired++].sprite);
  _shown.erase(_shown.begin(), _shown.begin() + static_cast<std::ptrdiff_t>(retired));
  show(rating, Conductor::crochet * 0.001);
  for (int32_t i = 0; i < count; ++i) {
    if (!showDigits) {
      // Made but never shown: only the random draws of the digits happen.
      if (FlxG::random) {
        FlxG::random->int_(200, 300);
        FlxG::random->int_(140, 160);
        FlxG::random->float_(-5, 5);
      }
      continue;
    }
    Ref<flixel::FlxSprite> digit = sprite(prefix + "num" + std::to_string(digits[i]) + suffix);
    digit->set_x(anchorX + 43 * i - 90 + offset(2));
    digit->set_y(digit->y + 80 - offset(3));
    size(*digit, isPixelStage ? daPixelZoom : 0.5);
    digit->acceleration->set(0, FlxG::random ? FlxG::random->int_(200, 300) : 250);
    const double vy = FlxG::random ? FlxG::random->int_(140, 160) : 150;
    digit->velocity->set(FlxG::random ? FlxG::random->float_(-5, 5) : 0, -vy);
    digit->set_visible(visible);
    show(digit, Conductor::crochet * 0.002);
  }
  if (FlxG::random) FlxG::random->int_(1, 10);  // the unseen combo picture's drift
}

void ScorePopUps::update(double elapsed) {
  size_t kept = 0;
  for (size_t i = 0; i < _shown.size(); ++i) {
    PopUp& p = _shown[i];
    bool done = false;
    if (p.delay > 0) {
      p.delay -= elapsed;
    } else {
      p.fade += elapsed;
      const double alpha = std::max(0.0, 1 - p.fade / 0.2);
      if (p.sprite) p.sprite->set_alpha(alpha);
      done = alpha <= 0;
    }
    if (done) {
      retire(p.sprite);
      continue;
    }
    if (kept != i) _shown[kept] = std::move(p);
    ++kept;
  }
  _shown.resize(kept);
}

int32_t ScorePopUps::anchor() {
  if (!_play.strumLineNotes) return -1;
  _strumSlot = _play.indexNear(_play.strumLineNotes.get(), _strumSlot);
  return _strumSlot;
}

void ScorePopUps::retire(const R<flixel::FlxSprite>& sprite) {
  if (!sprite) return;
  // Pop-ups sit just below the receptors: the search starts there.
  const int32_t at = _play.indexNear(sprite.get(), _strumSlot - 1);
  if (at >= 0) {
    _play.removeAt(at, true);
    if (at < _strumSlot) --_strumSlot;
  }
  sprite->velocity->set(0, 0);
  sprite->acceleration->set(0, 0);
  _free.push_back(sprite);
}

void ScorePopUps::show(const R<flixel::FlxSprite>& sprite, double delay) {
  const int32_t at = anchor();
  // A pooled sprite is no member: it went out of the draw order when it was retired.
  if (at >= 0) {
    _play.insertNew(at, sprite);
    _strumSlot = at + 1;
  } else {
    _play.add(sprite);
  }
  _shown.push_back({sprite, delay, 0});
}
