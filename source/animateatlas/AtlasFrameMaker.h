#pragma once
// Bakes a texture-atlas animation export ("images/<key>/Animation.json",
// "spritemap.json" and "spritemap.png", from the mod folders or the assets)
// into an ordinary frame collection: every labelled frame of the main
// animation is composed, drawn into a bitmap of its own (the clip's origin
// at the top-left corner, anything left of or above it cut off) and named
// after its label and its place in it (idle0, idle1, ...). A sprite then
// plays the export like any atlas.
//
// Bad exports give none with a trace line naming the file: a split export
// (a "spritemap1.json" beside it), a missing or malformed file, or one that
// lacks a member the format needs. Frames with nothing right of and below
// the origin are left out; larger ones are cut to the largest texture the
// renderer takes.
//
// The atlas image is read uncached and emptied at the end, so no cache ever
// hands out the emptied image. The collection holds a use of every frame's
// graphic, so cache clean-ups leave them while it lives.

#include <optional>
#include <string>
#include <vector>

#include "animateatlas/SpriteMovieClip.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"

namespace animateatlas {

class AtlasFrameMaker : public flixel::graphics::frames::FlxFramesCollection {
  RT_DECLARE_CLASS(AtlasFrameMaker, flixel::graphics::frames::FlxFramesCollection)
 public:
  using CollectionRef = platform::rt::Ref<flixel::graphics::frames::FlxFramesCollection>;
  using FrameRef = platform::rt::Ref<flixel::graphics::frames::FlxFrame>;

  // The side a baked frame is cut to when no renderer says otherwise.
  static constexpr int32_t DEFAULT_MAX_SIZE = 8192;
  // The pixels one export may bake (256 MB of frames); each frame counts at
  // least MIN_FRAME_PIXELS, so a label of thousands of tiny frames is
  // bounded too. The frames past the budget are left out, with a trace.
  static constexpr int64_t MAX_BAKED_PIXELS = int64_t{64} * 1024 * 1024;
  static constexpr int64_t MIN_FRAME_PIXELS = 16384;

  AtlasFrameMaker() = delete;

  // The baked frames of every label in `labels` (none: every label of the
  // main animation, in frame order); none for a refused export.
  static CollectionRef construct(const std::string& key,
                                 const std::optional<std::vector<std::string>>& labels = std::nullopt);
  // The frames of one label, in time order.
  static std::vector<FrameRef> getFramesArray(const platform::rt::Ref<displayobject::SpriteMovieClip>& clip,
                                              const std::string& label);

 private:
  // getFramesArray spending `pixelsLeft`; stops where it runs out.
  static std::vector<FrameRef> bakeLabel(const platform::rt::Ref<displayobject::SpriteMovieClip>& clip,
                                         const std::string& label, int64_t& pixelsLeft);

 public:
  // The largest side of a baked frame.
  static int32_t maxFrameSize();
};

}  // namespace animateatlas
