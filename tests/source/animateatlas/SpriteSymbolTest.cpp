// Texture-atlas symbols and clips: timelines and frame numbers, nested
// instances and their loop modes, labels, atlas pieces, colour effects,
// the pools when elements change, the clip's clock, and exports that would
// compose for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AtlasExportSupport.h"
#include "animateatlas/SpriteAnimationLibrary.h"
#include "animateatlas/SpriteMovieClip.h"
#include "animateatlas/SpriteSymbol.h"
#include "platform/display/ArgumentError.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Error.h"

using animateatlas::displayobject::SpriteAnimationLibrary;
using animateatlas::displayobject::SpriteMovieClip;
using animateatlas::displayobject::SpriteSymbol;
using atlastest::animation;
using atlastest::instance;
using atlastest::keyframe;
using atlastest::layer;
using atlastest::matrix;
using atlastest::piece;
using atlastest::symbol;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Holds a library over a 64 by 64 image in which the listed sprites are painted. The first one
// gets 0xFFFF0000, which the test of cut pieces relies on.
struct Export {
  explicit Export(Value main, std::vector<Value> symbols = {}, std::vector<atlastest::Sprite> sprites = {})
      : library(make<SpriteAnimationLibrary>(animation(main, std::move(symbols)), atlastest::atlas(sprites),
                                             atlastest::image(64, 64, sprites, {0xFFFF0000u, 0xFF00FF00u}))) {}
  // Takes an instance out of the pool. Since nothing puts it back, a second call yields another
  // symbol, so tests keep the result in a variable.
  Ref<SpriteSymbol> main() { return library->getSymbol(library->get_defaultSymbolName()); }
  Ref<SpriteAnimationLibrary> library;
};

// A symbol of one layer running `frames` frames with nothing in them.
Value blank(const std::string& name, int32_t frames) { return symbol(name, {layer("L", {keyframe(0, frames, {})})}); }

// Looks in the first layer alone, so the symbols whose children are examined are built with a
// single layer.
Ref<SpriteSymbol> childAt(const SpriteSymbol& parent, int32_t i) {
  return parent.get_layers().front()->getChildAt(i).cast<SpriteSymbol>();
}

}  // namespace

TEST(SpriteSymbol, KeyframesMapFramesAndSetTheLength) {
  // The length is the largest keyframe index plus duration over the layers: 3 + 2 = 5, 2 + 4 = 6,
  // and the larger of 2 and 7. With no layers it is still 1, never 0.
  struct Case {
    const char* what;
    std::vector<Value> layers;
    int32_t numFrames;
    std::vector<std::pair<int32_t, int32_t>> frameToKeyframe;  // -1: no keyframe
  } cases[] = {
      {"two keyframes",
       {layer("L", {keyframe(0, 3, {}), keyframe(3, 2, {})})},
       5,
       {{0, 0}, {2, 0}, {3, 3}, {4, 3}, {5, -1}}},
      {"a late first keyframe", {layer("L", {keyframe(2, 4, {})})}, 6, {{0, -1}, {1, -1}, {2, 2}, {5, 2}}},
      {"no layers", {}, 1, {}},
      {"the longest layer", {layer("A", {keyframe(0, 2, {})}), layer("B", {keyframe(0, 7, {})})}, 7, {}},
  };
  for (const Case& k : cases) {
    Export e(symbol("main", k.layers));
    auto s = e.main();
    EXPECT_EQ(s->get_numFrames(), k.numFrames) << k.what;
    for (auto [frame, index] : k.frameToKeyframe) {
      // Frames before the first keyframe, and the frame just past the end, yield empty data, which
      // is recorded as -1. The cases without a frame list skip this loop.
      auto data = s->getFrameData(0, frame);
      EXPECT_EQ(data ? data.index() : -1, index) << k.what << " frame " << frame;
    }
  }
}

// With five frames, looping takes 7 to 2 and -1 to 4. The case -11 needs a true modulo, as adding
// 5 once would leave -6. "playonce" clamps 7 to the last frame, 4, yet -1 still wraps to 4, and
// "singleframe" wraps 7 as looping does.
TEST(SpriteSymbol, FrameNumbersWrapOrClampByLoopMode) {
  struct Case {
    const char* loopMode;
    int32_t assigned;
    int32_t shown;
  } cases[] = {{"loop", 7, 2},      {"loop", -1, 4},      {"playonce", 7, 4},  {"playonce", -1, 4},
               {"singleframe", 7, 2}, {"loop", -11, 4}, {"playonce", 3, 3}};
  for (const Case& k : cases) {
    Export e(blank("main", 5));
    auto s = e.main();
    // The mode comes first because assigning the frame is what applies it.
    s->set_loopMode(k.loopMode);
    s->set_currentFrame(k.assigned);
    EXPECT_EQ(s->get_currentFrame(), k.shown) << k.loopMode << " " << k.assigned;
  }
}

// The child's keyframe starts at 10, so at frame 12 its age is 2, and with firstFrame 2 the sum is
// 4. In a child of three frames, looping gives 4 mod 3 = 1 and playing once stops at 2. A single
// frame ignores the age and stays at firstFrame.
TEST(SpriteSymbol, GraphicChildrenFollowTheirParentsFrame) {
  struct Case {
    const char* loop;
    int32_t childFrame;
  } cases[] = {{"loop", 1}, {"playonce", 2}, {"singleframe", 2}};
  for (const Case& k : cases) {
    Value child = instance("child", matrix(), {{"firstFrame", Value(2)}, {"loop", Value(k.loop)}});
    Export e(symbol("main", {layer("L", {keyframe(0, 10, {}), keyframe(10, 5, {child})})}), {blank("child", 3)});
    auto s = e.main();
    // Jumping straight to 12 shows that the age is counted from the keyframe's index, not from the
    // moment the child appeared.
    s->set_currentFrame(12);
    auto c = childAt(*s, 0);
    ASSERT_TRUE(c) << k.loop;
    EXPECT_EQ(c->get_symbolName(), "child");
    EXPECT_EQ(c->get_currentFrame(), k.childFrame) << k.loop;
  }
}

TEST(SpriteSymbol, LabelsRunUntilTheNextOneAndCycle) {
  Export e(symbol("main", {layer("L", {keyframe(0, 4, {}), keyframe(4, 4, {}, "a"), keyframe(8, 4, {}, "b")})}));
  auto s = e.main();
  EXPECT_EQ(s->getFrameLabels(), (std::vector<std::string>{"a", "b"}));
  for (int32_t f = 0; f < 12; ++f) {
    s->set_currentFrame(f);
    // Frames 0 to 3 come before any label and report the first one, "a", just as frames 4 to 7 do.
    EXPECT_EQ(s->get_currentLabel(), f < 8 ? "a" : "b") << f;
  }
  EXPECT_EQ(s->getFrame("b"), 8);
  EXPECT_EQ(s->getFrame("none"), -1);
  EXPECT_EQ(s->getNextLabel(std::string("a")), "b");
  EXPECT_EQ(s->getNextLabel(std::string("b")), "a");
  // The loop above left the symbol on frame 11, where the label is "b", and the label after the
  // last is the first.
  EXPECT_EQ(s->getNextLabel(), "a") << "after the current label, b";

  Export unlabelled(blank("main", 3));
  EXPECT_EQ(unlabelled.main()->get_currentLabel(), std::nullopt);
}

TEST(SpriteSymbol, AtlasPiecesAreCutOnceAndTurnedBack) {
  std::vector<atlastest::Sprite> sprites = {{"flat", 0, 0, 8, 4}, {"turned", 10, 0, 40, 20, true}};
  Value main = symbol("main", {layer("L", {keyframe(0, 2, {piece("flat", 1, 2)}), keyframe(2, 1, {piece("turned", 10, 20)})})});
  Export e(main, {}, sprites);
  auto s = e.main();
  s->set_currentFrame(0);
  auto atlasSprite = childAt(*s, 0);
  ASSERT_TRUE(atlasSprite);
  EXPECT_EQ(atlasSprite->get_symbolName(), "___atlas_sprite___");
  auto bitmap = atlasSprite->getChildAt(0).cast<platform::display::Bitmap>();
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->get_x(), 1);
  EXPECT_EQ(bitmap->get_y(), 2);
  EXPECT_EQ(bitmap->get_bitmapData()->get_width(), 8);
  // The last pixel of an 8 by 4 piece, so a cut that is one short in either direction would show.
  EXPECT_EQ(bitmap->get_bitmapData()->getPixel32(7, 3), 0xFFFF0000u) << "the piece's own pixels";
  auto cut = bitmap->get_bitmapData();

  s->set_currentFrame(1);
  EXPECT_EQ(bitmap->get_bitmapData(), cut) << "the same piece keeps its cut bitmap";

  s->set_currentFrame(2);
  // Both keyframes hold an atlas sprite, so the child stays and just its bitmap data is exchanged.
  // That is why the reference taken at frame 0 can still be examined below.
  ASSERT_EQ(childAt(*s, 0), atlasSprite) << "an atlas sprite again: reused";
  EXPECT_NE(bitmap->get_bitmapData(), cut);
  EXPECT_EQ(bitmap->get_x(), 10);
  // The turned piece keeps its 40 by 20 pixels and is rotated by -90 about its origin, which makes
  // its width run upwards. Starting at y = 20 + 40 = 60, it covers 20 to 60, so its top left
  // corner is at the placement (10, 20).
  EXPECT_EQ(bitmap->get_y(), 60);
  EXPECT_EQ(bitmap->get_rotation(), -90);
  EXPECT_EQ(bitmap->get_bitmapData()->get_width(), 40);
}

TEST(SpriteSymbol, UnknownPiecesShowNothingAndMissingPlacementsAreTheIdentity) {
  Value noMatrix = instance("child");
  noMatrix.get("SYMBOL_Instance").asRecord()->remove("Matrix3D");
  Value main = symbol("main", {layer("L", {keyframe(0, 1, {piece("ghost", 5, 5), noMatrix,
                                                           instance("nobody", matrix(2, 0, 0, 2, 7, 8))})})});
  // The atlas does hold a piece, so "ghost" fails by its name and not because the table is empty.
  Export e(main, {blank("child", 1)}, {{"real", 0, 0, 4, 4}});
  auto s = e.main();
  s->set_currentFrame(0);
  auto ghost = childAt(*s, 0);
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->get_numChildren(), 0) << "no piece of that name: nothing shows";
  auto child = childAt(*s, 1);
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->matrix().equals(make<platform::geom::Matrix>().get()));
  auto nobody = childAt(*s, 2);
  ASSERT_TRUE(nobody);
  EXPECT_EQ(nobody->get_symbolName(), "___atlas_sprite___") << "an unknown symbol is the empty atlas sprite";
  EXPECT_EQ(nobody->matrix().tx, 7);
  EXPECT_EQ(nobody->get_scaleX(), 2);
  EXPECT_EQ(s->getBounds(s.get())->width, 0);
}

TEST(SpriteSymbol, ColourEffectsLastAsLongAsTheirElement) {
  // Just alpha is given, so the other multipliers must stay at 1.
  Value tinted = instance("child", matrix(), {{"color", Value(platform::rt::Record::of({{"alphaMultiplier", Value(0.5)}}))}});
  Export e(symbol("main", {layer("L", {keyframe(0, 1, {tinted}), keyframe(1, 1, {instance("child")})})}),
           {blank("child", 1)});
  auto s = e.main();
  s->set_currentFrame(0);
  auto child = childAt(*s, 0);
  EXPECT_EQ(child->colorTransform().alphaMultiplier, 0.5);
  EXPECT_EQ(child->colorTransform().redMultiplier, 1);
  s->set_currentFrame(1);
  // The same symbol in the next keyframe reuses the instance, so an old tint would remain unless
  // it is cleared.
  EXPECT_EQ(childAt(*s, 0), child);
  EXPECT_EQ(child->colorTransform().alphaMultiplier, 1) << "the next frame without colour removes it";
}

TEST(SpriteSymbol, ReplacedInstancesGoBackToTheirPool) {
  Export e(symbol("main", {layer("L", {keyframe(0, 1, {instance("A")}), keyframe(1, 1, {instance("B")}),
                                       keyframe(2, 1, {})})}),
           {blank("A", 1), blank("B", 1)});
  auto s = e.main();
  s->set_currentFrame(0);
  // Kept so that the pool can be checked for this very instance after the swap.
  auto a = childAt(*s, 0);
  s->set_currentFrame(1);
  // With a single layer the symbol's own child count is that of the layer, so the old child must
  // be gone before the new one counts.
  ASSERT_EQ(s->get_numChildren(), 1);
  EXPECT_EQ(childAt(*s, 0)->get_symbolName(), "B");
  ASSERT_EQ(e.library->getSymbolPool("A").size(), 1u);
  EXPECT_EQ(e.library->getSymbolPool("A").front(), a);
  // The pool must hold detached instances, as the next user will add them to another parent.
  EXPECT_EQ(a->get_parent(), nullptr);
  s->set_currentFrame(2);
  EXPECT_EQ(s->get_numChildren(), 0) << "an empty keyframe empties the layer";
  EXPECT_EQ(e.library->getSymbolPool("B").size(), 1u);
}

// A movie clip has a frame of its own that the parent's step moves on by one, and prevFrame moves
// it back. A button keeps its frame while the parent goes from 0 to 1.
TEST(SpriteSymbol, SteppingMovesMovieClipsButNotButtons) {
  Value mc = instance("mc", matrix(), {{"symbolType", Value("movieclip")}});
  Value button = instance("btn", matrix(), {{"symbolType", Value("button")}});
  Export e(symbol("main", {layer("L", {keyframe(0, 10, {mc, button})})}), {blank("mc", 4), blank("btn", 4)});
  auto s = e.main();
  s->set_currentFrame(0);
  s->nextFrame();
  EXPECT_EQ(s->get_currentFrame(), 1);
  EXPECT_EQ(childAt(*s, 0)->get_currentFrame(), 1);
  EXPECT_EQ(childAt(*s, 1)->get_currentFrame(), 0);
  s->prevFrame();
  EXPECT_EQ(childAt(*s, 0)->get_currentFrame(), 0);
}

TEST(SpriteSymbol, TheClipClockStepsWholeFramesAndCarriesTheRest) {
  Export e(blank("main", 10));
  auto clip = e.library->createAnimation();
  clip->update(100);
  EXPECT_EQ(clip->get_currentFrame(), 2);
  // At 24 frames a second a frame lasts about 41.67 ms, so 100 ms makes two steps and leaves about
  // 16.67 ms. Dropping that rest would make the clip run slow.
  EXPECT_NEAR(clip->frameElapsed, 100 - 2 * 1000.0 / 24, 1e-9);

  auto back = e.library->createAnimation();
  back->update(-100);
  // Going back two from 0 gives -2, which wraps to 8 in a clip of ten frames.
  EXPECT_EQ(back->get_currentFrame(), 8) << "two frames back from 0";

  // None of these rates gives a usable frame length. NaN has its own case because it compares
  // false with everything, so a check for "zero or less" alone would let it through.
  for (double rate : {0.0, -12.0, std::nan("")}) {
    auto still = e.library->createAnimation();
    still->set_framerate(rate);
    still->update(1000);
    EXPECT_EQ(still->get_currentFrame(), 0) << rate;
  }
}

TEST(SpriteSymbol, InvalidSettingsAreRefusedAndKeepTheOldValue) {
  Export e(blank("main", 2));
  auto s = e.main();
  try {
    // Modes are matched with their case, so the capital is enough for a refusal. The old value
    // read back below shows that nothing was assigned before the throw.
    s->set_loopMode("Loop");
    FAIL();
  } catch (const platform::display::ArgumentError& err) {
    EXPECT_EQ(err.get_message(), "Invalid loop mode: Loop");
  }
  EXPECT_EQ(s->get_loopMode(), "loop");
  try {
    s->set_type("sprite");
    FAIL();
  } catch (const platform::display::ArgumentError& err) {
    EXPECT_EQ(err.get_message(), "Invalid symbol type: sprite");
  }
  EXPECT_EQ(s->get_type(), "graphic");
  try {
    // The symbol made its layers when it was created, so even this first call from outside counts
    // as the second.
    s->createLayers();
    FAIL();
  } catch (const platform::display::Error& err) {
    EXPECT_EQ(err.get_message(), "You must not call this twice");
  }
}

TEST(SpriteSymbol, SymbolsContainingThemselvesStopComposing) {
  // "self" holds itself; "ping" and "pong" hold each other.
  Export e(symbol("main", {layer("L", {keyframe(0, 2, {instance("self"), instance("ping")})})}),
           {symbol("self", {layer("L", {keyframe(0, 2, {instance("self")})})}),
            symbol("ping", {layer("L", {keyframe(0, 2, {instance("pong")})})}),
            symbol("pong", {layer("L", {keyframe(0, 2, {instance("ping")})})})});
  auto s = e.main();
  s->set_currentFrame(0);
  // Composing another frame must not let the chain grow past the limit that held on the first.
  s->set_currentFrame(1);
  for (int32_t i : {0, 1}) {
    int32_t depth = 0;
    // Every symbol in these chains holds one child, so following the first child walks the whole
    // chain. The instance directly under main counts as depth 1. The lower bound makes sure the
    // limit does not suppress the first level too.
    for (Ref<SpriteSymbol> at = childAt(*s, i); at; at = at->get_numChildren() ? childAt(*at, 0) : nullptr) ++depth;
    EXPECT_LE(depth, SpriteSymbol::MAX_DEPTH) << i;
    EXPECT_GE(depth, 1) << i;
  }
}
