#pragma once
// Frames drawn one by one, packed into a single image and described by a
// Sparrow XML or a packer text file. An animation's frames are named by the
// prefix the game asks for followed by a four-digit index, so the game's
// ordering by the number after the prefix is the drawing order.

#include <string>
#include <vector>

#include "Canvas.h"

namespace contentgen {

class Output;

class Atlas {
 public:
  // `key` is the image path without extension ("images/NOTE_assets").
  explicit Atlas(std::string key, int maxWidth = 4096, int maxHeight = 8192);

  void addFrame(const std::string& name, Canvas frame);
  // Names the frames prefix + "0000", prefix + "0001", ...
  void addAnimation(const std::string& prefix, std::vector<Canvas> frames);

  // The Sparrow form then cuts each frame's transparent border away
  // (frameX/frameY keep the pixels in place): for the large character
  // sheets, whose poses sit in a common box.
  void trimTransparentBorders() { _trim = true; }

  // Pack and write <key>.png with <key>.xml or <key>.txt. Throws when a
  // frame does not fit the largest allowed image. A frame drawn again
  // exactly is stored once and its entries share the place.
  void writeSparrow(Output& out);
  void writePacker(Output& out);

  static std::string frameName(const std::string& prefix, int index);

 private:
  struct Frame {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    int x = 0, y = 0;
    // Set by trimming: where the stored pixels sit in the drawn frame.
    int fullWidth = 0, fullHeight = 0, left = 0, top = 0;
    // An earlier frame with the same pixels, whose place this one shares.
    int sameAs = -1;
  };
  void trimFrames();
  void shareRepeatedFrames();
  // Returns the image size.
  std::pair<int, int> pack();
  void writeImage(Output& out, int width, int height);

  std::string _key;
  int _maxWidth, _maxHeight;
  bool _trim = false;
  std::vector<Frame> _frames;
};

std::string xmlEscape(const std::string& text);

}  // namespace contentgen
