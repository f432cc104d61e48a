#pragma once
// The singers: one parametric flat figure (legs, body, arms, head and an
// instrument) drawn in a pose. Characters, menu characters and the title
// dancer are frames of it.

#include <string>

#include "Canvas.h"

namespace contentgen {

struct Pose {
  double bob = 0;         // pixels the upper body sinks
  double lean = 0;        // radians, positive leans to the right
  double armLeft = 0.2;   // radians from hanging down, positive raises outwards
  double armRight = 0.2;
  double legSpread = 14;  // pixels between the feet and the centre line
  double mouth = 0;       // 0 closed, 1 wide open
  bool losing = false;    // the worried face
  double tint = 0;        // 0..1 towards a bruised violet (misses)
  double fall = 0;        // radians the whole figure tips over
  double alpha = 1;
};

// "bf", "dad" or "gf". The figure stands with its feet centre at (x, y) and
// is about 330 px tall at scale 1.
void drawFigure(Canvas& c, const std::string& who, const Pose& pose, double x, double y, double scale = 1.0);

// The clear room above the girlfriend's head in her frames; the stage's
// slot for her stands as much higher.
constexpr int kGirlfriendRoomAbove = 80;

}  // namespace contentgen
