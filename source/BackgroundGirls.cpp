/*
 * Plays left and right dance halves in turn, from one of two sets of frames. swapDanceType changes
 * the set under the same two animation names, so dance needs no knowledge of the mood.
 */
#include "BackgroundGirls.h"

#include "CoolUtil.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

BackgroundGirls::BackgroundGirls(double x, double y) : FlxSprite(x, y) {}

void BackgroundGirls::constructed() {
  FlxSprite::constructed();
  set_frames(Paths::getSparrowAtlas("weeb/bgFreaks"));
  // Registers the animations that the next line plays, and flips isPissed once, so the field's
  // initial value is the opposite of the first look.
  swapDanceType();
  animation->play(std::string("danceLeft"));
}

void BackgroundGirls::swapDanceType() {
  isPissed = !isPissed;
  std::string prefix = isPissed ? "BG fangirls dissuaded" : "BG girls group";
  // Frame 14 belongs to neither side.
  animation->addByIndices("danceLeft", prefix, CoolUtil::numberArray(14), "", 24, false);
  animation->addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
  // Starts an animation from the new set at once instead of waiting for the next dance call;
  // danceDir flips here too.
  dance();
}

void BackgroundGirls::dance() {
  danceDir = !danceDir;
  animation->play(std::string(danceDir ? "danceRight" : "danceLeft"), true);
}

RT_REFLECT(BackgroundGirls, "BackgroundGirls") {
  using T = BackgroundGirls;
  c.constructor<double, double>({0.0, 0.0});
  c.field("isPissed", &T::isPissed);
  c.field("danceDir", &T::danceDir);
  c.method("dance", &T::dance);
  c.method("swapDanceType", &T::swapDanceType);
}
