/*
 * Splits one atlas animation into a left and a right half, which dance plays alternately as
 * danceDir flips.
 */
#include "BackgroundDancer.h"

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

namespace {
const char* const PREFIX = "bg dancer sketch PINK";
}

BackgroundDancer::BackgroundDancer(double x, double y) : FlxSprite(x, y) {}

void BackgroundDancer::constructed() {
  FlxSprite::constructed();
  set_frames(Paths::getSparrowAtlas("limo/limoDancer"));
  // Frames 0 to 14 go left and 15 to 29 right. At 24 frames per second each half lasts 0.625
  // seconds and, not looping, then holds its last frame.
  animation->addByIndices("danceLeft", PREFIX, CoolUtil::numberArray(15), "", 24, false);
  animation->addByIndices("danceRight", PREFIX, CoolUtil::numberArray(30, 15), "", 24, false);
  // Matches danceDir's starting value of false, so the first dance() goes right.
  animation->play(std::string("danceLeft"));
  antialiasing = ClientPrefs::globalAntialiasing;
}

void BackgroundDancer::dance() {
  danceDir = !danceDir;
  animation->play(std::string(danceDir ? "danceRight" : "danceLeft"), true);
}

RT_REFLECT(BackgroundDancer, "BackgroundDancer") {
  c.constructor<double, double>({0.0, 0.0});
  c.field("danceDir", &BackgroundDancer::danceDir);
  c.method("dance", &BackgroundDancer::dance);
}
