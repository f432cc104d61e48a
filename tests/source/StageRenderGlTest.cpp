// The stage "stage" dressed the way song play dresses it, from the
// generated content: its props, the three singers at the stage file's
// slots plus their own offsets (the girlfriend at scroll 0.95, the player
// mirrored), both health icons and the health bar's frame. Four beats at
// 100 beats per minute make them dance; the pixels show each character,
// the girlfriend's alternating sides, the opponent back at its dance 0.6 s
// after a sing, the icons' frames and the bar frame's place.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "AttachedSprite.h"
#include "BGSprite.h"
#include "Boyfriend.h"
#include "Character.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "HealthIcon.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using flixel::FlxSprite;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;

namespace stage_render_test {

// Song play's stage set-up for "stage", without scripts, notes or HUD text.
class StageDressState : public flixel::FlxState {
  RT_DECLARE_CLASS(StageDressState, flixel::FlxState)
 public:
  // The order of the add calls is the drawing order, back to front: props, then the girlfriend,
  // the opponent and the player, then the bar and the icons.
  void create() override {
    flixel::FlxState::create();
    auto stageFile = platform::rt::Json::parse(platform::rt::FileSystem::getContent("assets/stages/stage.json"));
    // Reads one coordinate of a slot from the stage file: index 0 is x, 1 is y.
    auto slot = [&](const char* name, int i) { return stageFile.get(name).asIArray()->read(i).asFloat(); };

    // The last argument is a size factor; 0 leaves the picture at its own size.
    prop("stageback", -600, -200, 0.9, 0);
    prop("stagefront", -650, 600, 0.9, 1.1);
    prop("stage_light", -125, -100, 0.9, 1.1);
    prop("stage_light", 1225, -100, 0.9, 1.1)->set_flipX(true);
    prop("stagecurtains", -500, -300, 1.3, 0.9);

    // Created at 0, 0 because place() adds the slot to whatever position the character already
    // has.
    gf = make<Character>(0, 0, std::string("gf"));
    place(gf, slot("girlfriend", 0), slot("girlfriend", 1));
    gf->scrollFactor->set(0.95, 0.95);
    dad = make<Character>(0, 0, std::string("dad"));
    place(dad, slot("opponent", 0), slot("opponent", 1));
    bf = make<Boyfriend>(0, 0, std::string("bf"));
    place(bf, slot("boyfriend", 0), slot("boyfriend", 1));
    add(gf);
    add(dad);
    add(bf);

    // The camera starts on the girlfriend's midpoint plus her camera offset.
    auto start = gf->getGraphicMidpoint();
    start->add(gf->cameraPosition[0], gf->cameraPosition[1]);
    FlxG::camera->focusOn(start.get());

    // The bar itself is another issue's widget: a plain bar of the inner size.
    healthBarBG = make<AttachedSprite>(std::string("healthBar"));
    // In a window 720 high this is 640.8, which puts the bar inside it at 644.8.
    healthBarBG->y = FlxG::height * 0.89;
    healthBarBG->x = (FlxG::width - healthBarBG->get_width()) / 2;
    // Inset by 4 on each side, hence the 8 taken off both dimensions.
    healthBar = make<FlxSprite>(healthBarBG->x + 4, healthBarBG->y + 4);
    healthBar->makeGraphic(static_cast<int32_t>(healthBarBG->get_width()) - 8,
                           static_cast<int32_t>(healthBarBG->get_height()) - 8, flixel::util::FlxColor(0xFF31B0D1u));
    healthBar->scrollFactor->set(0, 0);
    // From the first update on, the frame takes its place from the bar: the -4 offsets undo the
    // inset, and the bar's scroll factor of 0 is copied along, so both stay fixed on the screen.
    healthBarBG->sprTracker = healthBar;
    healthBarBG->xAdd = -4;
    healthBarBG->yAdd = -4;
    // Added before the bar, so the bar's fill is drawn over the frame's middle.
    add(healthBarBG);
    add(healthBar);
    iconP1 = make<HealthIcon>(bf->healthIcon, true);
    iconP2 = make<HealthIcon>(dad->healthIcon, false);
    // The icons meet at the bar's middle and overlap there: this one starts 26 left of it, and the
    // other, taken as 150 wide, ends 26 right of it.
    iconP1->setPosition(healthBar->x + healthBar->get_width() / 2 - 26, healthBar->y - 75);
    iconP2->setPosition(healthBar->x + healthBar->get_width() / 2 - 150 + 26, healthBar->y - 75);
    add(iconP1);
    add(iconP2);
  }

  void update(double elapsed) override {
    // The state drives the song clock itself, in milliseconds; no music is played here.
    Conductor::songPosition += elapsed * 1000;
    // At 100 beats per minute a beat lasts 600 ms, so position 1250 is in beat 2.
    int32_t beat = static_cast<int32_t>(std::floor(Conductor::songPosition / Conductor::crochet));
    // curBeat starts at 0, so the first hit comes at beat 1. A step that crossed several beats
    // would still give a single hit.
    if (beat > curBeat) {
      curBeat = beat;
      beatHit();
    }
    // The sprites update after the beat, so a dance started by it is already current when their
    // animations and hold timers advance.
    flixel::FlxState::update(elapsed);
  }

  // As song play: the girlfriend every beat, the others unless they sing.
  void beatHit() {
    gf->dance();
    for (Character* c : {static_cast<Character*>(dad.get()), static_cast<Character*>(bf.get())}) {
      auto anim = c->animation->get_curAnim();
      // A singing character is left alone; its own hold timer brings it back, which the opponent's
      // test measures.
      if (anim && !anim->name.starts_with("sing")) c->dance();
    }
  }

  Ref<Character> gf, dad;
  Ref<Boyfriend> bf;
  Ref<AttachedSprite> healthBarBG;
  Ref<FlxSprite> healthBar;
  Ref<HealthIcon> iconP1, iconP2;
  int32_t curBeat = 0;

 private:
  Ref<BGSprite> prop(const char* image, double x, double y, double scroll, double size) {
    auto p = make<BGSprite>(std::string(image), x, y, scroll, scroll);
    if (size > 0) {
      // The factor scales the width and the height follows in proportion: at 1.1 a picture 100
      // wide becomes 110.
      p->setGraphicSize(static_cast<int32_t>(p->get_width() * size));
      // Needed after scaling: it brings the hitbox and drawing offset in line with the new size,
      // so that x and y remain the top left corner of what is drawn.
      p->updateHitbox();
    }
    add(p);
    return p;
  }
  static void place(const Ref<Character>& c, double slotX, double slotY) {
    c->x += slotX + c->positionArray[0];
    c->y += slotY + c->positionArray[1];
  }
};

::testing::AssertionResult stageNear(uint32_t actual, uint32_t expected, int tolerance = 8) {
  return testing_pixels::pixelNear(actual, expected, tolerance);
}

struct StageProbe {
  // Counted in the whole, untrimmed frame and before any mirroring; onScreen() does the mirroring.
  int32_t fx, fy;  // in the frame
  uint32_t color;
};

class StageRenderGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  // Has to come before SetUp, which starts the game with nothing but this class to create the
  // state from.
  static void SetUpTestSuite() { platform::rt::registerClass<StageDressState>(); }
  void SetUp() override {
    previous = std::filesystem::current_path();
    // The content is read by paths relative to the working directory, such as
    // "assets/stages/stage.json", so the folder that holds it becomes the current one until
    // TearDown.
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
    ClientPrefs::globalAntialiasing = true;
    // The beat length and the clock are static and are set before the game starts, as the state's
    // updates count from them.
    Conductor::changeBPM(100);
    Conductor::songPosition = 0;
    openWindow();
    // At 60 frames a second a step is about 16.7 ms, so a beat takes 36 frames.
    startGame(1280, 720, &StageDressState::static_class(), 60);
    state = screenAfterSwitch<StageDressState>();
  }
  void TearDown() override {
    closeWindow();
    Paths::currentTrackedAssets.clear();
    std::filesystem::current_path(previous);
  }
  void framesUntilBeat(int32_t beat) {
    // The limit of 200 frames, about 3.3 s or five beats, makes a clock that stands still a
    // failure instead of a hang.
    for (int i = 0; i < 200 && state->curBeat < beat; ++i) frame();
    // A fatal failure here ends just this helper; the calling test goes on.
    ASSERT_EQ(state->curBeat, beat);
  }
  Ref<platform::display::BitmapData> shot() { return stage->screenshot(); }

  // A pixel of the whole drawn frame: the sheet stores only the part inside
  // its trimmed region, and the rest is transparent.
  static uint32_t framePixel(FlxSprite& s, const Ref<flixel::graphics::frames::FlxFrame>& f, int32_t fx, int32_t fy) {
    // With a trim offset of 10, the frame's column 4 falls at -6, outside the stored part, and so
    // reads as transparent 0.
    int32_t rx = fx - static_cast<int32_t>(f->offset->x), ry = fy - static_cast<int32_t>(f->offset->y);
    if (rx < 0 || ry < 0 || rx >= f->frame->width || ry >= f->frame->height) return 0;
    return s.graphic->bitmap->getPixel32(static_cast<int32_t>(f->frame->x) + rx,
                                         static_cast<int32_t>(f->frame->y) + ry);
  }
  // Points inside solid, opaque areas of the shown frame (5 x 5 of one
  // colour), spread over it; with `other`, only where that frame differs.
  static std::vector<StageProbe> probes(FlxSprite& s, const Ref<flixel::graphics::frames::FlxFrame>& other = nullptr) {
    auto f = s.frame;
    std::vector<StageProbe> found;
    // The full size before trimming, matching the coordinates that framePixel() takes.
    int32_t w = static_cast<int32_t>(f->sourceSize->x), h = static_cast<int32_t>(f->sourceSize->y);
    // Samples every sixth pixel; the margin of 4 keeps the 5 x 5 square around each sample inside
    // the frame.
    for (int32_t fy = 4; fy < h - 4; fy += 6)
      for (int32_t fx = 4; fx < w - 4; fx += 6) {
        uint32_t c = framePixel(s, f, fx, fy);
        bool solid = (c >> 24) == 0xFF;
        // The square must be of one colour so that smoothing or a shift of a pixel on the screen
        // does not change what is read.
        for (int32_t dy = -2; solid && dy <= 2; ++dy)
          for (int32_t dx = -2; solid && dx <= 2; ++dx) solid = framePixel(s, f, fx + dx, fy + dy) == c;
        if (!solid) continue;
        // Drops points where the other frame is opaque and similar. The 48 here is much wider than
        // the 8 used on the screenshot, so a kept point cannot match both frames. A point that is
        // transparent in the other frame is kept.
        if (other && stageNear(framePixel(s, other, fx, fy), c, 48) && (framePixel(s, other, fx, fy) >> 24) == 0xFF)
          continue;
        found.push_back({fx, fy, c});
      }
    // The list runs row by row, so first, middle and last spread from top to bottom. It may be
    // empty, which expectShown() reports.
    if (found.size() <= 3) return found;
    return {found.front(), found[found.size() / 2], found.back()};
  }
  // Where the frame's pixel lands on the screen: position less the drawing
  // offset and the scrolled camera, mirrored within the frame when flipped.
  static std::pair<int32_t, int32_t> onScreen(FlxSprite& s, const StageProbe& p) {
    // The scroll factor weighs the camera's movement: at 0 the sprite stays put, at 0.95 it shifts
    // almost as far as the camera scrolls. Scale is taken as 1 and the angle as 0.
    double left = s.x - s.offset->x - FlxG::camera->scroll->x * s.scrollFactor->x;
    double top = s.y - s.offset->y - FlxG::camera->scroll->y * s.scrollFactor->y;
    // In a frame 150 wide, column 4 of a mirrored sprite shows at 149 - 4 = 145.
    int32_t fx = s.checkFlipX() ? s.frameWidth - 1 - p.fx : p.fx;
    // Rounds to the nearest pixel: 104.6 becomes 105.
    return {static_cast<int32_t>(std::floor(left + fx + 0.5)), static_cast<int32_t>(std::floor(top + p.fy + 0.5))};
  }
  // The points have to come from the frame shown when the picture was taken, so no game frame may
  // run between the shot and probes().
  void expectShown(const Ref<platform::display::BitmapData>& picture, FlxSprite& s, const std::vector<StageProbe>& points,
                   const std::string& what) {
    ASSERT_FALSE(points.empty()) << what << ": no solid area to look at";
    for (const StageProbe& p : points) {
      auto [sx, sy] = onScreen(s, p);
      ASSERT_TRUE(sx >= 0 && sx < 1280 && sy >= 0 && sy < 720) << what << " off screen at " << sx << ", " << sy;
      EXPECT_TRUE(stageNear(picture->getPixel32(sx, sy), p.color)) << what << " at " << sx << ", " << sy;
    }
  }
  // Only for sprites that are playing something; the current animation is not checked for null.
  static std::string animName(FlxSprite& s) { return s.animation->get_curAnim()->name; }

  Ref<StageDressState> state;
  std::filesystem::path previous;
};

}  // namespace stage_render_test

using namespace stage_render_test;

// Registers the constructor without arguments that creating the state from its class relies on.
RT_REFLECT(stage_render_test::StageDressState, "test.stage.StageDressState") { c.constructor<>(); }

TEST_F(StageRenderGlTest, TheCharactersStandAtTheirSlotsAndDanceOnTheBeats) {
  ASSERT_TRUE(state);
  frame();
  ASSERT_TRUE(FlxG::renderTile);
  // Slot plus the file's own offset; nothing else moves them.
  EXPECT_DOUBLE_EQ(state->gf->x, 400 + state->gf->positionArray[0]);
  EXPECT_DOUBLE_EQ(state->gf->y, 310 + state->gf->positionArray[1]);
  EXPECT_DOUBLE_EQ(state->dad->y, 100 + state->dad->positionArray[1]);
  EXPECT_DOUBLE_EQ(state->bf->x, 770 + state->bf->positionArray[0]);
  // The mirroring is judged against the character file's own flip, not against a fixed value.
  EXPECT_TRUE(state->bf->flipX != state->bf->originalFlipX) << "the player is mirrored";
  EXPECT_EQ(Character::atlasKind(state->dad->imageFile), "packer");
  auto picture = shot();
  expectShown(picture, *state->gf, probes(*state->gf), "the girlfriend");
  expectShown(picture, *state->dad, probes(*state->dad), "the opponent");
  expectShown(picture, *state->bf, probes(*state->bf), "the player");

  // The first dance after loading was "danceRight"; then every beat turns.
  const char* sides[] = {"danceLeft", "danceRight", "danceLeft", "danceRight"};
  for (int32_t beat = 1; beat <= 4; ++beat) {
    framesUntilBeat(beat);
    frame();
    const char* side = sides[beat - 1];
    ASSERT_EQ(animName(*state->gf), side) << "beat " << beat;
    // The side not being shown: on odd beats she is on danceLeft, so the other one is danceRight.
    auto other = state->gf->animation->getByName(beat % 2 ? "danceRight" : "danceLeft");
    // Takes the same step of the other side and turns it into a sheet frame. Probing only where
    // the two differ lets the picture prove which side is drawn, not just that she is there.
    auto otherFrame = state->gf->frames->getByIndex(other->frames->at(state->gf->animation->get_curAnim()->curFrame));
    expectShown(shot(), *state->gf, probes(*state->gf, otherFrame), std::string("the girlfriend's ") + side);
  }
}

TEST_F(StageRenderGlTest, TheOpponentDancesAgainSixTenthsOfASecondAfterASing) {
  framesUntilBeat(1);
  // About 250 ms past beat 1. A hold of 600 ms then ends some 250 ms past beat 2, so the return
  // cannot be mistaken for a beat's dance.
  for (int i = 0; i < 15; ++i) frame();  // half way to the next beat
  Character& dad = *state->dad;
  dad.playAnim("singLEFT", true);
  dad.holdTimer = 0;
  double sangAt = Conductor::songPosition;
  // Stops just short of the 0.6 s hold. Beat 2 has passed by then, so the check below also shows
  // that a beat does not cut off a sing.
  for (int i = 0; i < 100 && dad.holdTimer < 0.55; ++i) frame();
  ASSERT_EQ(animName(dad), "singLEFT");
  expectShown(shot(), dad, probes(dad), "the opponent singing");
  // Runs on one frame at a time, so the clock is read on the very frame that left the sing.
  for (int i = 0; i < 20 && animName(dad) == "singLEFT"; ++i) frame();
  ASSERT_EQ(animName(dad), "idle");
  // A beat of 600 ms has 4 steps of 150 ms. The return is noticed on a frame boundary, hence the
  // tolerance of one frame plus 1 ms.
  EXPECT_NEAR(Conductor::songPosition - sangAt, 600, 1000.0 / 60 + 1) << "4 steps of 150 ms";
  EXPECT_GT(Conductor::songPosition - state->curBeat * Conductor::crochet, 100) << "the hold's return, not a beat's";
  expectShown(shot(), dad, probes(dad), "the opponent dancing again");
}

TEST_F(StageRenderGlTest, TheIconsShowTheirFramesAndTheBarFrameSitsAroundTheBar) {
  frame();
  HealthIcon& p1 = *state->iconP1;
  HealthIcon& p2 = *state->iconP2;
  EXPECT_TRUE(p1.checkFlipX());
  EXPECT_FALSE(p2.checkFlipX());
  // The icon's second frame is the losing one; probing against it finds points that only the
  // normal face matches.
  auto p1Losing = p1.frames->getByIndex(1);
  auto picture = shot();
  expectShown(picture, p1, probes(p1, p1Losing), "the player's icon");
  expectShown(picture, p2, probes(p2, p2.frames->getByIndex(1)), "the opponent's icon");

  auto p1Normal = p1.frames->getByIndex(0);
  // Sets the frame by hand, as nothing in this state changes the icons with health; the probes are
  // now taken against the normal frame.
  p1.animation->get_curAnim()->set_curFrame(1);
  frame();
  expectShown(shot(), p1, probes(p1, p1Normal), "the player's losing icon");

  AttachedSprite& frameBG = *state->healthBarBG;
  FlxSprite& bar = *state->healthBar;
  EXPECT_DOUBLE_EQ(frameBG.x, bar.x - 4);
  EXPECT_DOUBLE_EQ(frameBG.y, bar.y - 4);
  picture = shot();
  int32_t barX = static_cast<int32_t>(bar.x), barY = static_cast<int32_t>(bar.y);
  // A pixel of the picture's left border, column 1 and row 12; the same colour is expected along
  // the top.
  uint32_t border = frameBG.graphic->bitmap->getPixel32(1, 12);
  // The frame starts 4 left of and above the bar, so 3 left and 8 down is its column 1, row 12,
  // the pixel just read from the sheet.
  EXPECT_TRUE(stageNear(picture->getPixel32(barX - 3, barY + 8), border)) << "the frame's left border";
  EXPECT_TRUE(stageNear(picture->getPixel32(barX + 10, barY - 3), border)) << "the frame's top border";
  // The same row further right is inside the bar, where its fill covers the frame.
  EXPECT_TRUE(stageNear(picture->getPixel32(barX + 10, barY + 8), 0xFF31B0D1u)) << "the bar inside it";
}
