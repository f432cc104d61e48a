// The three singers' atlases and character files, the story menu's
// characters and the title dancer. The files' offsets come from the same
// frame layout the atlases are drawn with, so the two cannot drift apart.

#include <algorithm>
#include <cmath>
#include <functional>

#include "Atlas.h"
#include "Figure.h"
#include "GenError.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"

namespace contentgen {

namespace {

struct FrameBox {
  int width, height;
  double anchorX, anchorY;  // where the feet centre sits
};

struct AnimSpec {
  std::string anim;    // the game's name
  std::string prefix;  // the atlas frames' prefix
  int frames;
  int fps;
  bool loop;
  // Room beyond the common box, measured from the drawing (fitPadding):
  // the left and top room becomes the animation's offset.
  int padLeft = 0, padTop = 0, padRight = 0, padBottom = 0;
  std::function<Pose(double t)> pose;  // t runs over [0, 1)
};

struct CharacterSpec {
  std::string name;
  std::string image;  // key under images/
  bool packer = false;
  // Holds the first animation (the dance) whole, so that it plays without
  // an offset and every other animation's offset is from it.
  FrameBox box;
  std::vector<AnimSpec> anims;
  std::string icon;
  std::array<int, 3> colour;
  std::array<int, 2> position;
  bool flipX = false;
  std::array<int, 2> cameraPosition = {0, 0};
};

double wave(double t) { return std::sin(t * 2 * M_PI); }
double settle(double t) { return 1 - std::pow(1 - t, 3); }  // fast then still

// Idle bounce: sink on the beat, rise over the frames.
Pose idlePose(double t) {
  Pose p;
  p.bob = 14 * (1 - settle(t));
  p.armLeft = 0.25 + 0.1 * wave(t);
  p.armRight = 0.25 - 0.1 * wave(t);
  return p;
}

// Sing poses; `miss` adds the worried face and the bruised tint.
Pose singPose(int direction, double t, bool miss) {
  Pose p;
  double hit = 1 - 0.25 * t;
  p.mouth = miss ? 0.2 : 0.9 * hit;
  switch (direction) {
    case 0: p.lean = -0.22 * hit; p.armLeft = 1.5 * hit; break;
    case 1: p.bob = 30 * hit; p.armLeft = p.armRight = 0.6; p.legSpread = 30; break;
    case 2: p.bob = -10 * hit; p.armLeft = p.armRight = 2.6 * hit; break;
    default: p.lean = 0.22 * hit; p.armRight = 1.5 * hit; break;
  }
  if (miss) {
    p.losing = true;
    p.tint = 1;
  }
  return p;
}

void addSings(std::vector<AnimSpec>& anims, const std::string& who, const std::string& word, bool miss) {
  const char* directions[4] = {"LEFT", "DOWN", "UP", "RIGHT"};
  const char* words[4] = {"left", "down", "up", "right"};
  for (int d = 0; d < 4; ++d) {
    AnimSpec a{std::string("sing") + directions[d] + (miss ? "miss" : ""),
               who + " " + word + " " + words[d], 4, 24, false, 0, 0, 0, 0, nullptr};
    a.pose = [d, miss](double t) { return singPose(d, t, miss); };
    anims.push_back(std::move(a));
  }
}

CharacterSpec boyfriend() {
  // The camera on the player stops short of centring it, so that the
  // opponent at the stage's far side stays in view.
  CharacterSpec s{"bf", "characters/bf", false, {300, 393, 150, 380}, {}, "bf", {47, 179, 155}, {0, 340}, true,
                  {105, 30}};
  s.anims.push_back({"idle", "bf idle dance", 14, 24, false, 0, 0, 0, 0, idlePose});
  addSings(s.anims, "bf", "note", false);
  addSings(s.anims, "bf", "miss", true);
  s.anims.push_back({"hey", "bf hey", 4, 24, false, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.armLeft = p.armRight = 2.8;
                       p.mouth = 1 - 0.3 * t;
                       p.bob = -8;
                       return p;
                     }});
  s.anims.push_back({"hurt", "bf hurt", 4, 24, false, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.lean = -0.3 * (1 - t);
                       p.losing = true;
                       p.tint = 0.8;
                       p.armLeft = p.armRight = 1.0;
                       return p;
                     }});
  // The game-over camera moves from frame 12 of "firstDeath".
  s.anims.push_back({"firstDeath", "bf dies", 16, 24, false, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.losing = true;
                       p.fall = 1.35 * settle(t);
                       p.armLeft = p.armRight = 1.2 * t;
                       return p;
                     }});
  s.anims.push_back({"deathLoop", "bf dead loop", 8, 24, true, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.losing = true;
                       p.fall = 1.35;
                       p.armLeft = p.armRight = 1.2 + 0.1 * wave(t);
                       p.alpha = 0.85 + 0.15 * wave(t);
                       return p;
                     }});
  s.anims.push_back({"deathConfirm", "bf dead confirm", 10, 24, false, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.fall = 1.35 * (1 - settle(t));
                       p.armLeft = p.armRight = 2.6 * settle(t);
                       p.mouth = settle(t);
                       return p;
                     }});
  return s;
}

CharacterSpec opponent() {
  // Likewise on the opponent, for the player at the other side.
  CharacterSpec s{"dad", "characters/dad", true, {340, 423, 140, 410}, {}, "dad", {91, 58, 140}, {0, 310}, false,
                  {30, 30}};
  s.anims.push_back({"idle", "dad idle", 12, 24, false, 0, 0, 0, 0, idlePose});
  addSings(s.anims, "dad", "sing", false);
  return s;
}

CharacterSpec girlfriend() {
  // No offset of her own: as the opponent she stands exactly on the stage's
  // girlfriend place, so the stage puts her where she belongs in both
  // roles. The camera aimed at her looks lower, at the drum she sits on,
  // which keeps the player beside her in view when a song zooms in on her.
  // Her frame keeps room above her head: the delay and combo screen sets
  // her frame's corner just under its header bar, and the bar's height
  // again above her head keeps it clear of the bar when the beat zooms in.
  // The stage's slot for her is as much higher, and the camera aims half
  // of it lower (her frame's middle moved up by that), so song play shows
  // her as before.
  const FrameBox box{340, 420 + kGirlfriendRoomAbove, 170, 398 + kGirlfriendRoomAbove};
  const std::array<int, 2> aim{0, 100 + kGirlfriendRoomAbove / 2};
  CharacterSpec s{"gf", "characters/gf", false, box, {}, "gf", {216, 67, 62}, {0, 0}, false, aim};
  auto sway = [](double side) {
    return [side](double t) {
      Pose p = idlePose(t);
      p.lean = side * 0.12 * std::sin(t * M_PI);
      p.armLeft = side < 0 ? 1.2 : 0.3;
      p.armRight = side < 0 ? 0.3 : 1.2;
      return p;
    };
  };
  s.anims.push_back({"danceLeft", "gf dance left", 15, 24, false, 0, 0, 0, 0, sway(-1)});
  s.anims.push_back({"danceRight", "gf dance right", 15, 24, false, 0, 0, 0, 0, sway(1)});
  addSings(s.anims, "gf", "sing", false);
  s.anims.push_back({"cheer", "gf cheer", 6, 24, false, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.armLeft = p.armRight = 2.7 + 0.2 * wave(t);
                       p.mouth = 0.8;
                       return p;
                     }});
  s.anims.push_back({"sad", "gf sad", 6, 24, true, 0, 0, 0, 0, [](double t) {
                       Pose p;
                       p.losing = true;
                       p.bob = 10 + 4 * wave(t);
                       p.armLeft = p.armRight = 0.1;
                       return p;
                     }});
  return s;
}

std::vector<Canvas> drawFrames(const std::string& who, const FrameBox& box, const AnimSpec& a, double scale = 1.0) {
  std::vector<Canvas> frames;
  for (int f = 0; f < a.frames; ++f) {
    Canvas c(box.width + a.padLeft + a.padRight, box.height + a.padTop + a.padBottom);
    drawFigure(c, who, a.pose(static_cast<double>(f) / a.frames), box.anchorX + a.padLeft, box.anchorY + a.padTop,
               scale);
    frames.push_back(std::move(c));
  }
  return frames;
}

// The room beyond the common box every frame of the animation takes, with a
// clear margin: a fall or a raised arm reaches past the box, and a frame
// that cut it would end the drawing in a straight line. The frames are
// drawn once in a box wide enough for any pose and measured.
void fitPadding(const std::string& who, const FrameBox& box, AnimSpec& a, double scale = 1.0) {
  const int kReach = 400, kMargin = 4;
  AnimSpec wide = a;
  wide.padLeft = wide.padTop = wide.padRight = wide.padBottom = kReach;
  int left = box.width + 2 * kReach, top = box.height + 2 * kReach, right = -1, bottom = -1;
  for (const Canvas& frame : drawFrames(who, box, wide, scale)) {
    const std::vector<uint32_t> pixels = frame.pixels();
    const int width = frame.get_width();
    for (int y = 0; y < frame.get_height(); ++y)
      for (int x = 0; x < width; ++x)
        if (pixels[static_cast<size_t>(y) * width + x] >> 24) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
  }
  if (right < 0) return;
  if (left < kMargin || top < kMargin || right >= box.width + 2 * kReach - kMargin ||
      bottom >= box.height + 2 * kReach - kMargin)
    throw GenError(who + ": \"" + a.prefix + "\" reaches beyond any frame it could be given");
  a.padLeft = std::max(0, kReach - left + kMargin);
  a.padTop = std::max(0, kReach - top + kMargin);
  a.padRight = std::max(0, right + 1 + kMargin - (box.width + kReach));
  a.padBottom = std::max(0, bottom + 1 + kMargin - (box.height + kReach));
}

void writeCharacter(Output& out, const CharacterSpec& s) {
  Atlas atlas("images/" + s.image);
  JsonValue animations = JsonValue::array();
  for (AnimSpec a : s.anims) {
    fitPadding(s.name, s.box, a);
    if (a.anim == s.anims.front().anim && (a.padLeft || a.padTop || a.padRight || a.padBottom))
      throw GenError(s.name + ": the common frame box does not hold \"" + a.prefix + "\" (it needs " +
                     std::to_string(a.padLeft) + ", " + std::to_string(a.padTop) + ", " + std::to_string(a.padRight) +
                     ", " + std::to_string(a.padBottom) + " px more on the left, top, right and bottom)");
    atlas.addAnimation(a.prefix, drawFrames(s.name, s.box, a));
    JsonValue entry = JsonValue::object();
    entry.set("anim", a.anim)
        .set("name", a.prefix)
        .set("fps", a.fps)
        .set("loop", a.loop)
        .set("indices", JsonValue::array())
        .set("offsets", JsonValue::array({a.padLeft, a.padTop}));
    animations.push(std::move(entry));
  }
  if (s.packer) {
    atlas.writePacker(out);
  } else {
    atlas.trimTransparentBorders();
    atlas.writeSparrow(out);
  }
  JsonValue file = JsonValue::object();
  file.set("animations", std::move(animations))
      .set("image", s.image)
      .set("scale", 1)
      .set("sing_duration", 4)
      .set("healthicon", s.icon)
      .set("position", JsonValue::array({s.position[0], s.position[1]}))
      .set("camera_position", JsonValue::array({s.cameraPosition[0], s.cameraPosition[1]}))
      .set("flip_x", s.flipX)
      .set("no_antialiasing", false)
      .set("healthbar_colors", JsonValue::array({s.colour[0], s.colour[1], s.colour[2]}));
  out.writeText("characters/" + s.name + ".json", file.dump());
}

// The story menu's characters: smaller, an idle bounce and a cheer.
void writeMenuCharacter(Output& out, const std::string& who) {
  std::string image = "menu_" + who;
  Atlas atlas("images/menucharacters/" + image);
  FrameBox box{260, 300, 130, 292};
  AnimSpec idle{"idle", "menu " + who + " idle", 12, 24, true, 0, 0, 0, 0, idlePose};
  AnimSpec confirm{"confirm", "menu " + who + " confirm", 6, 24, false, 0, 0, 0, 0, [](double t) {
                     Pose p;
                     p.armLeft = p.armRight = 2.6;
                     p.mouth = 1 - 0.4 * t;
                     return p;
                   }};
  // One offset serves both animations, so both take the room either needs.
  fitPadding(who, box, idle, 0.75);
  fitPadding(who, box, confirm, 0.75);
  for (AnimSpec* a : {&idle, &confirm}) {
    a->padLeft = std::max(idle.padLeft, confirm.padLeft);
    a->padTop = std::max(idle.padTop, confirm.padTop);
    a->padRight = std::max(idle.padRight, confirm.padRight);
    a->padBottom = std::max(idle.padBottom, confirm.padBottom);
  }
  atlas.addAnimation(idle.prefix, drawFrames(who, box, idle, 0.75));
  atlas.addAnimation(confirm.prefix, drawFrames(who, box, confirm, 0.75));
  atlas.writeSparrow(out);
  JsonValue file = JsonValue::object();
  file.set("image", image)
      .set("scale", 1)
      .set("position", JsonValue::array({idle.padLeft, idle.padTop}))
      .set("idle_anim", idle.prefix)
      .set("confirm_anim", confirm.prefix);
  out.writeText("images/menucharacters/" + who + ".json", file.dump());
}

// The title dancer: frames 0-12 sway left, 13-25 sway right.
void writeTitleDancer(Output& out) {
  Atlas atlas("images/mainMenu");
  FrameBox box{420, 460, 210, 450};
  AnimSpec dance{"dance", "mainMenu idle", 26, 24, false, 0, 0, 0, 0, [](double t) {
                   bool left = t < 0.5;
                   double local = left ? t * 2 : (t - 0.5) * 2;
                   Pose p = idlePose(local);
                   p.lean = (left ? -1 : 1) * 0.12 * std::sin(local * M_PI);
                   p.armLeft = left ? 1.3 : 0.3;
                   p.armRight = left ? 0.3 : 1.3;
                   return p;
                 }};
  // The title places the frame's corner, so the box may only grow to the
  // right and downwards.
  fitPadding("gf", box, dance, 1.1);
  if (dance.padLeft > 0 || dance.padTop > 0)
    throw GenError("images/mainMenu: the dancer reaches past the left or top of its box");
  atlas.addAnimation(dance.prefix, drawFrames("gf", box, dance, 1.1));
  atlas.writeSparrow(out);
}

}  // namespace

void addCharacterJobs(JobList& jobs) {
  jobs.push_back({"characters/bf", [](Output& out) { writeCharacter(out, boyfriend()); }});
  jobs.push_back({"characters/dad", [](Output& out) { writeCharacter(out, opponent()); }});
  jobs.push_back({"characters/gf", [](Output& out) { writeCharacter(out, girlfriend()); }});
  for (const char* who : {"bf", "dad", "gf"})
    jobs.push_back({std::string("images/menucharacters/") + who,
                    [who = std::string(who)](Output& out) { writeMenuCharacter(out, who); }});
  jobs.push_back({"images/mainMenu", writeTitleDancer});
}

}  // namespace contentgen
