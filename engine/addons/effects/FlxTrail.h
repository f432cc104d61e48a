#pragma once
// Fading "ghost" copies of a target sprite at the places, angles, scales and
// animation frames it had a few updates earlier. A sprite group whose
// members are the copies: every `delay` updates the target's state goes to
// the front of the histories and copy i takes history entry i, so the most
// opaque copy shows the newest record.
//
// Copy k gets the alpha `Alpha` - k x `Diff` by repeated subtraction, so the
// floating-point error accumulates (0.4 and 0.05 leave about 7e-17 for the
// ninth copy). `xEnabled` and `yEnabled` gate the recorded x and y: a copy
// keeps its last place on an axis that is switched off.

#include <cstdint>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxGraphicSource.h"

namespace flixel::addons::effects {

class FlxTrail : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(FlxTrail, flixel::group::FlxSpriteGroup)
 public:
  using AnimRef = platform::rt::Ref<flixel::animation::FlxAnimation>;

  explicit FlxTrail(SpriteRef target, flixel::system::FlxGraphicSource graphic = nullptr, int32_t length = 10,
                    int32_t delay = 3, double alpha = 0.4, double diff = 0.05);
  void constructed() override;

  void increaseLength(int32_t amount);
  void changeGraphic(flixel::system::FlxGraphicSource graphic);
  void changeValuesEnabled(bool angle, bool x = true, bool y = true, bool scale = true);
  void resetTrail();
  void update(double elapsed) override;
  void destroy() override;

  int32_t get_trailLength() const { return _trailLength; }

  SpriteRef target;
  int32_t delay;
  bool xEnabled = true;
  bool yEnabled = true;
  bool rotationsEnabled = true;
  bool scalesEnabled = true;
  bool framesEnabled = true;

  int32_t _counter = 0;
  int32_t _trailLength = 0;
  flixel::system::FlxGraphicSource _graphic;
  double _transp;
  double _difference;
  std::vector<PointRef> _recentPositions;
  std::vector<double> _recentAngles;
  std::vector<PointRef> _recentScales;
  std::vector<int32_t> _recentFrames;
  std::vector<bool> _recentFlipX;
  std::vector<bool> _recentFlipY;
  std::vector<AnimRef> _recentAnimations;
  PointRef _spriteOrigin;

 private:
  // Inserts at the front and trims to the trail length.
  template <class V, class E>
  void cacheValue(V& history, const E& value) {
    history.insert(history.begin(), value);
    if (history.size() > static_cast<size_t>(_trailLength)) history.resize(static_cast<size_t>(_trailLength));
  }
  // The oldest point of a full history, else a new one from the pool, set
  // and moved to the front.
  void recordPoint(std::vector<PointRef>& history, double x, double y);
  void record();
  void applyTo(FlxSprite* copy, size_t i);
  bool usesTargetFrames() const { return framesEnabled && _graphic.isNull(); }

  int32_t _initLength;
};

}  // namespace flixel::addons::effects
