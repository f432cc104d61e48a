#pragma once
// Drawing pieces shared by the picture groups.

#include <string>

#include "Canvas.h"

namespace contentgen {

class Output;

void writeImage(Output& out, const std::string& key, const Canvas& canvas);

// Lettering in a box sized to the text plus a margin, outlined in ink.
Canvas wordArt(const std::string& text, double size, const Rgba& fillColour, double outline = 6,
               FontFace face = FontFace::SansBold);

// A vertical gradient over the whole canvas.
void gradient(Canvas& c, const Rgba& top, const Rgba& bottom);

// A faint pattern of drum rings, so flat backgrounds are not empty.
void ringPattern(Canvas& c, const Rgba& colour, unsigned seed);

enum class Mood { Normal, Losing };
// A character's head, centred in a 150 × 150 cell at (x, y): "bf", "dad",
// "gf" or anything else (a plain face).
void headIcon(Canvas& c, double x, double y, const std::string& who, Mood mood);

}  // namespace contentgen
