#pragma once
// Why a camera's draw stack started a new batch instead of adding the quad
// to the last one, counted per frame (the frame loop resets the counts with
// the draw calls). A debugging aid for draw-call counts that grow with the
// content: each break names the first difference from the batch before it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace flixel::graphics::tile {

class FlxBatchBreaks {
 public:
  enum class Reason : uint8_t {
    First,      // a camera's first batch of the frame
    Kind,       // quads after triangles, or triangles after quads
    Texture,    // another graphic
    Shader,     // another shader (or a shader's own program against a batch program)
    Blend,      // another blend mode
    Smoothing,  // smoothed after unsmoothed, or the other way
    Color,      // colour multipliers or offsets on one side only
    Count
  };
  static constexpr size_t REASONS = static_cast<size_t>(Reason::Count);

  static void note(Reason reason) { ++_counts[static_cast<size_t>(reason)]; }
  static int32_t get(Reason reason) { return _counts[static_cast<size_t>(reason)]; }
  static void reset() { _counts.fill(0); }
  static const char* nameOf(Reason reason) {
    static constexpr const char* names[REASONS] = {"first", "kind",      "texture", "shader",
                                                   "blend", "smoothing", "color"};
    const size_t i = static_cast<size_t>(reason);
    return i < REASONS ? names[i] : "?";
  }

 private:
  static inline std::array<int32_t, REASONS> _counts{};
};

}  // namespace flixel::graphics::tile
