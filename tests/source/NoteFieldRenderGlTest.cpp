// The note field the way song play builds it, from the generated content:
// both receptor rows made at the strum line and placed by the group, the
// first sections of "Lantern Steps" on Hard as notes and hold pieces placed
// against their lanes from the clock, and a splash group. The pixels show
// the lane colour on the left notes only (the static receptors keep the
// atlas's own colours), a confirm in the lane colour, and a splash at its
// offset that frees itself and is recycled, its burst centred on its
// receptor.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "ClientPrefs.h"
#include "ColorSwap.h"
#include "ColorSwapShader.h"
#include "Conductor.h"
#include "DrawnInkSupport.h"
#include "Note.h"
#include "NoteSplash.h"
#include "Paths.h"
#include "PlayState.h"
#include "SectionNote.h"
#include "Song.h"
#include "StrumNote.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/ShaderPainter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::group::FlxTypedGroup;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace note_field_test {

constexpr double STRUM_Y = 50;
constexpr int32_t SECTIONS = 4;

// Song play's note set-up for the first sections: heads, then their hold
// pieces; a section's lanes 4 to 7 are the other side's.
class NoteFieldState : public flixel::FlxState {
  RT_DECLARE_CLASS(NoteFieldState, flixel::FlxState)
 public:
  void create() override {
    flixel::FlxState::create();
    PlayState::SONG = Song::loadFromJson("Lantern Steps-Hard", "Lantern Steps");
    Conductor::changeBPM(Song::numberOf(PlayState::SONG, "bpm"));
    speed = Song::numberOf(PlayState::SONG, "speed");

    strums = make<FlxTypedGroup<StrumNote>>();
    add(strums);
    for (int32_t player = 0; player < 2; ++player)
      for (int32_t lane = 0; lane < 4; ++lane) {
        auto strum = make<StrumNote>(PlayState::STRUM_X, STRUM_Y, lane, player);
        strums->add(strum);
        strum->postAddedToGroup();
        (player ? playerStrums : opponentStrums).push_back(strum);
      }

    pieces = make<FlxTypedGroup<Note>>();
    heads = make<FlxTypedGroup<Note>>();
    add(pieces);  // under the heads, as the trail runs behind its head
    add(heads);
    Ref<Note> last;
    auto sections = PlayState::SONG.get("notes").asIArray();
    for (int32_t s = 0; s < SECTIONS && s < sections->get_length(); ++s) {
      Value section = sections->read(s);
      auto entries = section.get("sectionNotes").asIArray();
      for (int32_t i = 0; entries && i < entries->get_length(); ++i) {
        SectionNote entry(entries->read(i));
        const int32_t lane = entry.lane() % 4;
        const bool mustPress = Song::flagOf(section, "mustHitSection") != (entry.lane() > 3);
        auto head = make<Note>(entry.strumTime(), lane, last);
        setUp(*head, mustPress, entry.noteType());
        head->sustainLength = entry.sustainLength();
        heads->add(head);
        last = head;
        const int32_t k = static_cast<int32_t>(std::floor(head->sustainLength / Conductor::stepCrochet));
        for (int32_t p = 0; k >= 1 && p <= k; ++p) {
          auto piece = make<Note>(head->strumTime + Conductor::stepCrochet * p + Conductor::stepCrochet / speed, lane,
                                  last, true);
          setUp(*piece, mustPress, entry.noteType());
          pieces->add(piece);
          last = piece;
        }
      }
    }
    splashes = make<FlxTypedGroup<NoteSplash>>();
    add(splashes);
    // The first splash is made and put away at once, as song play does.
    auto first = make<NoteSplash>(100, 100, 0);
    first->set_alpha(0.1);
    splashes->add(first);
  }

  void update(double elapsed) override {
    flixel::FlxState::update(elapsed);
    for (FlxTypedGroup<Note>* group : {pieces.get(), heads.get()})
      for (int32_t i = 0; i < group->get_length(); ++i)
        if (auto note = group->members[static_cast<size_t>(i)]) place(*note);
  }

  StrumNote& strumOf(const Note& note) {
    return *(note.mustPress ? playerStrums : opponentStrums)[static_cast<size_t>(note.noteData)];
  }

  // Along the receptor's direction at 0.45 x speed pixels per millisecond,
  // below an upscroll receptor while not yet due.
  void place(Note& note) {
    StrumNote& strum = strumOf(note);
    note.distance = -0.45 * (Conductor::songPosition - note.strumTime) * speed;
    const double a = strum.direction * M_PI / 180;
    note.x = strum.x + note.offsetX + std::cos(a) * note.distance;
    note.y = strum.y + note.offsetY + std::sin(a) * note.distance;
    if (note.copyAlpha) note.set_alpha(strum.get_alpha() * note.multAlpha);
  }

  // A hit of the player's note on its lane: the note leaves the field, its
  // receptor confirms and a splash comes from the group with the note's own
  // splash look.
  Ref<NoteSplash> hit(Note& note) {
    StrumNote& strum = strumOf(note);
    note.kill();
    strum.playAnim("confirm", true);
    strum.resetAnim = 0.15;
    auto splash = splashes->recycle(&NoteSplash::static_class());
    splash->setupNoteSplash(strum.x, strum.y, note.noteData, note.noteSplashTexture, note.noteSplashHue,
                            note.noteSplashSat, note.noteSplashBrt);
    return splash;
  }

  Ref<FlxTypedGroup<StrumNote>> strums;
  std::vector<Ref<StrumNote>> opponentStrums, playerStrums;
  Ref<FlxTypedGroup<Note>> pieces, heads;
  Ref<FlxTypedGroup<NoteSplash>> splashes;
  double speed = 1;

 private:
  static void setUp(Note& note, bool mustPress, const std::string& type) {
    note.mustPress = mustPress;
    note.set_noteType(type);
    note.scrollFactor->set(0, 0);
    if (mustPress) note.x += 1280.0 / 2;
  }
};

// The colour shift's arithmetic on the processor, for the expected pixels.
uint32_t shifted(uint32_t argb, double hue, double saturation, double brightness) {
  double r = ((argb >> 16) & 0xFF) / 255.0, g = ((argb >> 8) & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  double h = 0;
  if (d > 0) {
    if (mx == r)
      h = std::fmod((g - b) / d / 6 + 1, 1.0);
    else if (mx == g)
      h = ((b - r) / d + 2) / 6;
    else
      h = ((r - g) / d + 4) / 6;
  }
  double s = mx > 0 ? d / mx : 0, v = mx;
  h += hue;
  s = std::clamp(s + saturation, 0.0, 1.0);
  v *= 1 + brightness;
  auto channel = [&](double k) {
    double p = std::abs(std::fmod(h + k, 1.0) + (std::fmod(h + k, 1.0) < 0 ? 1 : 0)) * 6 - 3;
    double c = std::clamp(std::abs(p) - 1, 0.0, 1.0);
    return static_cast<uint32_t>(std::lround(std::clamp(v * (1 + (c - 1) * s), 0.0, 1.0) * 255));
  };
  return (argb & 0xFF000000u) | channel(1.0) << 16 | channel(2.0 / 3) << 8 | channel(1.0 / 3);
}

std::string rgbHex(uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", argb & 0xFFFFFFu);
  return text;
}

::testing::AssertionResult noteNear(uint32_t actual, uint32_t expected, int tolerance = 10) {
  return testing_pixels::pixelNear(actual, expected, tolerance);
}

struct NoteProbe {
  int32_t fx, fy;  // in the frame
  uint32_t color;  // the atlas texel, straight alpha
};

class NoteFieldRenderGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<NoteFieldState>(); }
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
    ClientPrefs::globalAntialiasing = true;
    ClientPrefs::middleScroll = false;
    ClientPrefs::downScroll = false;
    ClientPrefs::noteOffset = 0;
    ClientPrefs::arrowHSV = {{180, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    PlayState::isPixelStage = false;
    Conductor::songPosition = 0;
    openWindow();
    startGame(1280, 720, &NoteFieldState::static_class(), 60);
    state = screenAfterSwitch<NoteFieldState>();
    // New cameras take the colour an earlier game left: these probes blend
    // over black.
    flixel::FlxG::cameras->set_bgColor(0xFF000000u);
    // The put-away splash plays out and frees itself.
    for (int i = 0; i < 120 && state && state->splashes->members[0]->get_alive(); ++i) frame();
  }
  void TearDown() override {
    closeWindow();
    Paths::currentTrackedAssets.clear();
    PlayState::SONG = Value();
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    std::filesystem::current_path(previous);
  }
  // The clock at `position`, and one frame drawn there.
  void frameAt(double position) {
    Conductor::songPosition = position;
    frame();
  }

  static uint32_t framePixel(FlxSprite& s, int32_t fx, int32_t fy) {
    auto f = s.frame;
    return s.graphic->bitmap->getPixel32(static_cast<int32_t>(f->frame->x) + fx,
                                         static_cast<int32_t>(f->frame->y) + fy);
  }
  // Points in the middle of areas of one colour (7 x 7) of the shown frame
  // with at least the given opacity.
  static std::vector<NoteProbe> allProbes(FlxSprite& s, uint32_t minAlpha = 0xFF) {
    std::vector<NoteProbe> found;
    int32_t w = static_cast<int32_t>(s.frame->frame->width), h = static_cast<int32_t>(s.frame->frame->height);
    for (int32_t fy = 6; fy < h - 6; fy += 5)
      for (int32_t fx = 6; fx < w - 6; fx += 5) {
        uint32_t c = framePixel(s, fx, fy);
        bool solid = (c >> 24) >= minAlpha;
        for (int32_t dy = -3; solid && dy <= 3; ++dy)
          for (int32_t dx = -3; solid && dx <= 3; ++dx) solid = framePixel(s, fx + dx, fy + dy) == c;
        if (solid) found.push_back({fx, fy, c});
      }
    return found;
  }
  // A few of them, spread over the frame.
  static std::vector<NoteProbe> spread(const std::vector<NoteProbe>& found) {
    if (found.size() <= 4) return found;
    return {found.front(), found[found.size() / 3], found[found.size() * 2 / 3], found.back()};
  }
  // Where a point of the drawn frame lands: scaled about the origin, after
  // the position less the drawing offset (no camera scroll on this field).
  static std::pair<int32_t, int32_t> inFrameOnScreen(FlxSprite& s, double x, double y) {
    double left = s.x - s.offset->x + s.origin->x + (x - s.origin->x) * s.scale->x;
    double top = s.y - s.offset->y + s.origin->y + (y - s.origin->y) * s.scale->y;
    return {static_cast<int32_t>(std::floor(left)), static_cast<int32_t>(std::floor(top))};
  }
  // Where a stored pixel's centre lands (a trimmed frame's pixels sit at
  // its offset in the drawn frame).
  static std::pair<int32_t, int32_t> onScreen(FlxSprite& s, const NoteProbe& p) {
    return inFrameOnScreen(s, s.frame->offset->x + p.fx + 0.5, s.frame->offset->y + p.fy + 0.5);
  }
  static bool covers(FlxSprite& s, std::pair<int32_t, int32_t> at) {
    auto [left, top] = inFrameOnScreen(s, 0, 0);
    auto [right, bottom] = inFrameOnScreen(s, s.frameWidth, s.frameHeight);
    return at.first >= left - 2 && at.first <= right + 2 && at.second >= top - 2 && at.second <= bottom + 2;
  }
  static bool visible(std::pair<int32_t, int32_t> at) {
    return at.first >= 0 && at.first < 1280 && at.second >= 0 && at.second < 720;
  }
  // Each probe of the sprite, shown with the given shift over black at the
  // sprite's alpha.
  void expectShown(const Ref<platform::display::BitmapData>& picture, FlxSprite& s, double hue, const std::string& what,
                   double alpha = 1) {
    std::vector<NoteProbe> points = spread(allProbes(s));
    ASSERT_FALSE(points.empty()) << what << ": no solid area to look at";
    for (const NoteProbe& p : points) {
      auto [sx, sy] = onScreen(s, p);
      ASSERT_TRUE(visible({sx, sy})) << what << " off screen at " << sx << ", " << sy;
      uint32_t expected = shifted(p.color, hue, 0, 0);
      const double a = alpha * (p.color >> 24) / 255.0;
      uint32_t blended = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8)
        blended |= static_cast<uint32_t>(std::lround(((expected >> shift) & 0xFF) * a)) << shift;
      EXPECT_TRUE(noteNear(picture->getPixel32(sx, sy), blended)) << what << " at " << sx << ", " << sy;
    }
  }
  // The first head of the lane on the given side.
  Ref<Note> firstHead(int32_t lane, bool mustPress) {
    for (int32_t i = 0; i < state->heads->get_length(); ++i) {
      auto note = state->heads->members[static_cast<size_t>(i)];
      if (note->noteData == lane && note->mustPress == mustPress) return note;
    }
    return nullptr;
  }

  Ref<NoteFieldState> state;
  std::filesystem::path previous;
};

}  // namespace note_field_test

using namespace note_field_test;

RT_REFLECT(note_field_test::NoteFieldState, "test.notes.NoteFieldState") { c.constructor<>(); }

TEST_F(NoteFieldRenderGlTest, ReceptorsKeepTheAtlasColoursAndTheLeftNotesTakeTheLaneColour) {
  ASSERT_TRUE(state);
  const double rows[2][4] = {{92, 204, 316, 428}, {732, 844, 956, 1068}};
  for (int32_t lane = 0; lane < 4; ++lane) {
    EXPECT_DOUBLE_EQ(state->opponentStrums[lane]->x, rows[0][lane]);
    EXPECT_DOUBLE_EQ(state->playerStrums[lane]->x, rows[1][lane]);
    EXPECT_EQ(state->playerStrums[lane]->ID, lane);
  }
  // The opponent's first notes (from 2000 ms) are on screen, clear of the row.
  frameAt(1500);
  auto picture = stage->screenshot();
  for (int32_t player = 0; player < 2; ++player)
    for (int32_t lane = 0; lane < 4; ++lane) {
      StrumNote& strum = *(player ? state->playerStrums : state->opponentStrums)[lane];
      ASSERT_EQ(strum.animation->get_name(), "static");
      expectShown(picture, strum, 0, "receptor " + std::to_string(player) + "/" + std::to_string(lane));
    }
  auto left = firstHead(0, false);
  ASSERT_TRUE(left);
  EXPECT_NEAR(left->x, 92, 1e-9);
  EXPECT_NEAR(left->y, STRUM_Y + 0.45 * (left->strumTime - 1500) * state->speed, 1e-9);
  EXPECT_DOUBLE_EQ(left->colorSwap->get_hue(), 0.5);
  expectShown(picture, *left, 0.5, "the left note, half a turn round");

  // Half a second on the next note, an up one, has come into view.
  frameAt(2000);
  auto up = firstHead(2, false);
  ASSERT_TRUE(up);
  EXPECT_NEAR(up->x, 316, 1e-9);
  expectShown(stage->screenshot(), *up, 0, "the up note, as in the atlas");
}

TEST_F(NoteFieldRenderGlTest, AHitConfirmsInTheLaneColourAndItsSplashIsRecycled) {
  ASSERT_TRUE(state);
  auto note = firstHead(0, true);
  ASSERT_TRUE(note);
  // The hold trail would cover the receptor: this test looks at the hit.
  state->pieces->set_visible(false);
  frameAt(note->strumTime);
  auto splash = state->hit(*note);
  StrumNote& strum = *state->playerStrums[0];
  EXPECT_EQ(splash.get(), state->splashes->members[0].get()) << "the put-away splash is reused";
  EXPECT_EQ(splash->textureLoaded, "noteSplashes");
  EXPECT_NEAR(splash->x, strum.x - 106.4, 1e-9);
  EXPECT_DOUBLE_EQ(splash->y, strum.y - 112);
  EXPECT_DOUBLE_EQ(splash->get_alpha(), 0.6);
  // The burst covers part of the receptor: the receptor is looked at alone.
  splash->set_visible(false);
  frame();
  ASSERT_EQ(strum.animation->get_name(), "confirm");
  expectShown(stage->screenshot(), strum, 0.5, "the confirming receptor");
  // The splash is centred on the receptor: the ring of its first burst,
  // at its third frame, stands clear of it (and of the notes coming on).
  splash->set_visible(true);
  state->heads->set_visible(false);
  splash->animation->play("note0-1", true);
  auto burst = splash->animation->get_curAnim();
  ASSERT_TRUE(burst);
  burst->pause();
  burst->set_curFrame(2);
  frame();
  auto picture = stage->screenshot();
  burst->resume();
  state->heads->set_visible(true);

  // The splash's pixels clear of the receptors, over the black background.
  auto onAReceptor = [&](std::pair<int32_t, int32_t> at) {
    return std::any_of(state->strums->members.begin(), state->strums->members.end(),
                       [&](const Ref<StrumNote>& other) { return covers(*other, at); });
  };
  std::vector<NoteProbe> clear;
  for (const NoteProbe& p : allProbes(*splash, 0x40))
    if (visible(onScreen(*splash, p)) && !onAReceptor(onScreen(*splash, p))) clear.push_back(p);
  ASSERT_FALSE(clear.empty());
  for (const NoteProbe& p : spread(clear)) {
    auto [sx, sy] = onScreen(*splash, p);
    uint32_t expected = shifted(p.color, 0.5, 0, 0);
    const double a = 0.6 * (p.color >> 24) / 255.0;
    uint32_t blended = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
      blended |= static_cast<uint32_t>(std::lround(((expected >> shift) & 0xFF) * a)) << shift;
    EXPECT_TRUE(noteNear(picture->getPixel32(sx, sy), blended)) << "the splash at " << sx << ", " << sy;
  }

  // Both go back: the receptor to "static" without colour, the splash dead.
  for (int i = 0; i < 120 && splash->get_alive(); ++i) frame();
  EXPECT_FALSE(splash->get_alive());
  EXPECT_EQ(strum.animation->get_name(), "static");
  EXPECT_DOUBLE_EQ(strum.colorSwap->get_hue(), 0);
  auto again = state->hit(*note);
  EXPECT_EQ(again.get(), splash.get());
  EXPECT_TRUE(again->get_alive());
  EXPECT_EQ(state->splashes->get_length(), 1);
}

// Song play places a splash by fixed offsets from its receptor's corner:
// every frame of every lane's two bursts, as drawn, is centred on the
// drawn receptor. Each is measured alone, as the pixels it changes on the
// empty field, with the row lowered so that no burst runs off the screen.
TEST_F(NoteFieldRenderGlTest, EverySplashBurstsCentredOnItsReceptor) {
  ASSERT_TRUE(state);
  state->pieces->set_visible(false);
  state->heads->set_visible(false);
  for (auto& strum : state->strums->members) strum->set_visible(false);
  frameAt(0);
  auto blank = stage->screenshot();
  auto centre = [](const drawnink::Box& box) {
    return std::pair{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  };
  constexpr double kTolerance = 2;
  for (int32_t lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    StrumNote& strum = *state->playerStrums[lane];
    strum.set_y(300);
    strum.set_visible(true);
    frame();
    const drawnink::Box receptor = drawnink::changed(*blank, *stage->screenshot());
    ASSERT_FALSE(receptor.empty());
    strum.set_visible(false);
    const auto [rx, ry] = centre(receptor);
    for (int32_t variant = 1; variant <= 2; ++variant) {
      auto splash = state->splashes->recycle(&NoteSplash::static_class());
      splash->setupNoteSplash(strum.x, strum.y, lane, std::string("noteSplashes"), 0, 0, 0);
      splash->animation->play("note" + std::to_string(lane) + "-" + std::to_string(variant), true);
      auto burst = splash->animation->get_curAnim();
      ASSERT_TRUE(burst);
      burst->pause();
      for (int32_t f = 0; f < burst->get_numFrames(); ++f) {
        burst->set_curFrame(f);
        frame();
        const drawnink::Box ink = drawnink::changed(*blank, *stage->screenshot());
        ASSERT_FALSE(ink.empty()) << "variant " << variant << ", frame " << f;
        EXPECT_GT(ink.left, 0) << "variant " << variant << ", frame " << f << " runs off the screen";
        const auto [sx, sy] = centre(ink);
        EXPECT_NEAR(sx, rx, kTolerance) << "variant " << variant << ", frame " << f;
        EXPECT_NEAR(sy, ry, kTolerance) << "variant " << variant << ", frame " << f;
      }
      splash->kill();
    }
  }
}

// Every note, hold piece and receptor with a colour shift of its own, in
// shifts that differ side by side, some notes at an opacity of their own:
// drawn through the one shared program (or its lighter twin, for neutral
// colour transforms) they take a few draw calls, and every pixel is what
// each sprite drawn through its own program gives.
TEST_F(NoteFieldRenderGlTest, ShiftsOfTheirOwnShareADrawCallAndKeepTheirLook) {
  ASSERT_TRUE(state);
  int32_t index = 0;
  auto shift = [&index](ColorSwap* swap) {
    if (!swap) return;
    const int32_t i = index++;
    swap->set_hue((i % 7) / 7.0 - 0.4);
    swap->set_saturation(((i % 5) - 2) * 0.3);
    swap->set_brightness(((i % 3) - 1) * 0.25);
  };
  for (auto& strum : state->strums->members) shift(strum->colorSwap.get());
  int32_t faded = 0;
  for (FlxTypedGroup<Note>* group : {state->pieces.get(), state->heads.get()})
    for (auto& note : group->members) {
      shift(note->colorSwap.get());
      if (faded++ % 3) continue;
      note->copyAlpha = false;
      note->set_alpha(0.25 + 0.15 * (faded % 5));
    }
  ASSERT_GT(index, 20);

  auto drawn = [&](bool shared, bool lighter, int32_t& calls) {
    ColorSwapShader::shareOneProgram = shared;
    platform::gl::ShaderPainter::usePlainVariants = lighter;
    frameAt(2000);
    calls = flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
    return stage->screenshot();
  };
  int32_t ownCalls = 0, sharedCalls = 0, lighterCalls = 0;
  auto own = drawn(false, true, ownCalls);
  auto shared = drawn(true, false, sharedCalls);
  auto lighter = drawn(true, true, lighterCalls);
  ColorSwapShader::shareOneProgram = true;

  EXPECT_GT(ownCalls, sharedCalls) << "the old way batches each shader apart";
  EXPECT_LE(sharedCalls, 4) << "one batch per texture and blend";
  EXPECT_EQ(lighterCalls, sharedCalls);
  for (const auto& [name, other] : {std::pair{"shared program", shared}, std::pair{"lighter program", lighter}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(own->get_width(), other->get_width());
    ASSERT_EQ(own->get_height(), other->get_height());
    int32_t differing = 0, worst = 0, lit = 0;
    for (int32_t y = 0; y < own->get_height(); ++y)
      for (int32_t x = 0; x < own->get_width(); ++x) {
        const uint32_t a = own->getPixel32(x, y), b = other->getPixel32(x, y);
        if ((a & 0xFFFFFFu) != 0) ++lit;
        int32_t most = 0;
        for (int s = 0; s < 32; s += 8)
          most =
              std::max(most, std::abs(static_cast<int32_t>((a >> s) & 0xFF) - static_cast<int32_t>((b >> s) & 0xFF)));
        worst = std::max(worst, most);
        if (most > 0) ++differing;
      }
    EXPECT_GT(lit, 10000) << "the field is on screen";
    EXPECT_LE(worst, 1) << differing << " pixels differ";
  }
}
