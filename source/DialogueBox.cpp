/*
 * Builds the box's sprites in drawing order, then drives the conversation from update(), which
 * waits for the opening animation, starts the first line and hands accept presses to onAccept().
 * The current line is the front of dialogueList; moving on erases it. dialogueEnded means that the
 * current line is fully typed, while isEnding marks the end of the whole conversation. _built is
 * set once portraits and texts exist, and the methods that touch them check it or run behind that
 * check. Timers and the typing callback hold the box weakly.
 */
#include "DialogueBox.h"

#include <algorithm>

#include "Controls.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace dialogue_box {

constexpr const char* kFont = "Pixel Arial 11 Bold";

// One song's box: its atlas, the opening prefix and the held frame.
struct PixelBoxLook {
  const char* song;
  const char* atlas;
  const char* opening;
  const char* held;
  // Index of the single frame that makes up the "normal" animation, so the open box stands still.
  int32_t heldFrame;
};

// Each song accepted by isPixelDialogueSong() needs a row here; without one its box would get no
// frames and no animations.
const PixelBoxLook kLooks[] = {
    {"senpai", "weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", "Text Box Appear instance 1", 4},
    {"roses", "weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", "SENPAI ANGRY IMPACT SPEECH instance 1",
     4},
    {"thorns", "weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", "Spirit Textbox spawn instance 1", 11},
};

// Changes ASCII letters only; other bytes, such as those of UTF-8 sequences, stay as they are.
std::string lowerCase(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// Text made of nothing but white space gives an empty string. Past that check the search from the
// end must find a character, so the length cannot go wrong.
std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  size_t from = text.find_first_not_of(space);
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(space) - from + 1);
}

// Stays silent when there is no sound front end or when the key yields no sound.
void playSound(const std::string& key, double volume) {
  if (!FlxG::sound) return;
  if (auto sound = Paths::sound(key)) FlxG::sound->play(Value(sound), volume);
}

// Sizes a pixel picture up by the pixel zoom, a little under full.
void pixelScale(flixel::FlxSprite& sprite) {
  // With a pixel zoom of 6, a picture 100 wide becomes 540 wide. The hitbox has to follow, because
  // setGraphicSize() changes only the scale.
  sprite.setGraphicSize(platform::rt::toInt32(sprite.get_width() * PlayState::daPixelZoom * 0.9));
  sprite.updateHitbox();
}

// Asked before playing an animation, since a sprite whose atlas did not load has none by that
// name.
bool hasAnim(const flixel::FlxSprite* sprite, const std::string& name) {
  return sprite && sprite->animation && sprite->animation->getByName(name);
}

}  // namespace dialogue_box

namespace dbx = dialogue_box;

DialogueBox::DialogueBox(bool, std::vector<std::string> lines)
    : flixel::group::FlxSpriteGroup(0, 0, 0), dialogueList(std::move(lines)) {}

// Compares exactly, so the name must already be lower case, as _song is.
bool DialogueBox::isPixelDialogueSong(const std::string& song) {
  return song == "senpai" || song == "roses" || song == "thorns";
}

void DialogueBox::constructed() {
  flixel::group::FlxSpriteGroup::constructed();
  // A chart that is not a record gives an empty name, which matches no song below.
  _song = dbx::lowerCase(PlayState::SONG.isRecord() ? PlayState::SONG.get("song").asString() : "");
  if (FlxG::sound && (_song == "senpai" || _song == "thorns")) {
    if (auto music = Paths::music(_song == "senpai" ? "Lunchbox" : "LunchboxScary")) {
      // Started at volume 0 and raised to 0.8 over one second. "roses" starts no music here.
      FlxG::sound->playMusic(Value(music), 0);
      if (FlxG::sound->music) FlxG::sound->music->fadeIn(1, 0, 0.8);
    }
  }
  bgFade = make<flixel::FlxSprite>(-200, -200);
  bgFade->makeGraphic(platform::rt::toInt32(FlxG::width * 1.3), platform::rt::toInt32(FlxG::height * 1.3),
                      flixel::util::FlxColor(0xFFB3DFD8u));
  bgFade->scrollFactor->set(0, 0);
  bgFade->set_alpha(0);
  add(bgFade);
  // A weak reference lets the box go while the timer is still pending; the tick then does nothing.
  auto weak = platform::rt::WeakRef<DialogueBox>(this);
  make<flixel::util::FlxTimer>()->start(
      0.83,
      [weak](Value) {
        auto self = weak.lock();
        // Each of the five ticks adds 0.14, so the alpha runs 0.14, 0.28 and so on to 0.7 after
        // about 4.15 s.
        if (self && self->bgFade) self->bgFade->set_alpha(std::min(0.7, self->bgFade->get_alpha() + 0.7 / 5));
      },
      5);
  buildBox();
  // For other songs _built stays false and the portraits, hand and texts stay null, so update()
  // and startDialogue() must turn back before using them.
  if (!isPixelDialogueSong(_song)) return;
  buildPortraitsAndText();
  _built = true;
}

// Creates the box but does not add it: buildPortraitsAndText() does so after the portraits, which
// puts the box in front of them.
void DialogueBox::buildBox() {
  box = make<flixel::FlxSprite>(-20, 45);
  for (const dbx::PixelBoxLook& look : dbx::kLooks) {
    if (_song != look.song) continue;
    box->set_frames(Paths::getSparrowAtlas(look.atlas));
    // Does not loop, so it reaches `finished`, which update() waits for before the first line.
    box->animation->addByPrefix("normalOpen", look.opening, 24, false);
    box->animation->addByIndices("normal", look.held, {look.heldFrame}, "", 24);
  }
  if (_song == "roses") dbx::playSound("ANGRY_TEXT_BOX", 1);
  if (_song == "thorns") {
    auto face = make<flixel::FlxSprite>(320, 170);
    face->loadGraphic(Paths::image("weeb/spiritFaceForward"));
    face->setGraphicSize(platform::rt::toInt32(face->get_width() * 6));
    add(face);
  }
}

// The order of the add() calls is the drawing order: portraits, box, hand, offset copy, typed
// text.
void DialogueBox::buildPortraitsAndText() {
  auto portrait = [](double x, const char* atlas, const char* prefix) {
    auto p = make<flixel::FlxSprite>(x, 40);
    p->set_frames(Paths::getSparrowAtlas(atlas));
    p->animation->addByPrefix("enter", prefix, 24, false);
    dbx::pixelScale(*p);
    p->scrollFactor->set(0, 0);
    return p;
  };
  portraitLeft = portrait(-20, "weeb/senpaiPortrait", "Senpai Portrait Enter");
  add(portraitLeft);
  // Must start hidden: startDialogue() takes a visible portrait for one that has already entered
  // and would not play its "enter" animation.
  portraitLeft->set_visible(false);
  portraitRight = portrait(0, "weeb/bfPortrait", "Boyfriend portrait enter");
  add(portraitRight);
  portraitRight->set_visible(false);

  if (dbx::hasAnim(box.get(), "normalOpen")) box->animation->play(std::string("normalOpen"));
  dbx::pixelScale(*box);
  add(box);
  // Centred only after scaling, because the position depends on the width.
  box->screenCenter(flixel::util::FlxAxes::X);
  portraitLeft->screenCenter(flixel::util::FlxAxes::X);

  handSelect = make<flixel::FlxSprite>(1042, 590);
  handSelect->loadGraphic(Paths::image("weeb/pixelUI/hand_textbox"));
  dbx::pixelScale(*handSelect);
  handSelect->set_visible(false);
  add(handSelect);

  const int32_t fieldWidth = platform::rt::toInt32(FlxG::width * 0.6);
  // Sits two pixels right of and below swagDialogue and is added first, so it shows as a shadow
  // behind the text.
  dropText = make<flixel::text::FlxText>(242, 502, fieldWidth, std::string(""), 32);
  dropText->set_font(std::string(dbx::kFont));
  dropText->set_color(flixel::util::FlxColor(0xFFD89494u));
  add(dropText);
  swagDialogue = make<flixel::addons::text::FlxTypeText>(240, 500, fieldWidth, "", 32);
  swagDialogue->set_font(std::string(dbx::kFont));
  swagDialogue->set_color(flixel::util::FlxColor(0xFF3F2021u));
  if (FlxG::sound)
    if (auto sound = FlxG::sound->load(Value(Paths::sound("pixelText")), 0.6)) swagDialogue->sounds = {sound};
  add(swagDialogue);
}

// Lets go of the callbacks too, since they may keep whatever they captured alive.
void DialogueBox::destroy() {
  finishThing = nullptr;
  nextDialogueThing = nullptr;
  skipDialogueThing = nullptr;
  box = portraitLeft = portraitRight = handSelect = bgFade = nullptr;
  swagDialogue = nullptr;
  dropText = nullptr;
  flixel::group::FlxSpriteGroup::destroy();
}

// Rewrites the front line in place. ":dad:Hello" has colons at 0 and 4, so the speaker is "dad"
// and the text starts at 5. Only the first two colons count: ":bf:Time: now" keeps "Time: now".
// Run it once per line, as startDialogue() does; a second pass would cut into the bare text.
void DialogueBox::cleanDialog() {
  if (dialogueList.empty()) return;
  const std::string& line = dialogueList[0];
  size_t first = line.find(':');
  std::string speaker;
  bool hasSpeaker = first != std::string::npos;
  if (hasSpeaker) {
    size_t second = line.find(':', first + 1);
    speaker = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  curCharacter = speaker;
  // The speaker's length plus its two colons.
  const size_t from = speaker.size() + 2;
  dialogueList[0] = dbx::trimmed(from < line.size() ? line.substr(from) : "");
}

void DialogueBox::startDialogue() {
  cleanDialog();
  if (!_built || dialogueList.empty()) return;
  swagDialogue->resetText(dialogueList[0]);
  auto weak = platform::rt::WeakRef<DialogueBox>(this);
  // Types one character every 0.04 s. The callback is what marks the line as complete, and so what
  // lets the next accept move on.
  swagDialogue->start(0.04, true, false, std::nullopt, platform::rt::Callable::from([weak](Value) {
                        auto self = weak.lock();
                        if (!self) return;
                        if (self->handSelect) self->handSelect->set_visible(true);
                        self->dialogueEnded = true;
                      }));
  // Undoes what the previous line's callback set, so that accept completes this line before it can
  // advance.
  handSelect->set_visible(false);
  dialogueEnded = false;
  if (curCharacter == "dad") {
    portraitRight->set_visible(false);
    // The entrance plays only for a hidden portrait, so two lines in a row by one speaker do not
    // repeat it. A speaker other than "dad" or "bf" leaves both portraits as they are.
    if (!portraitLeft->get_visible()) {
      if (_song == "senpai") portraitLeft->set_visible(true);
      if (dbx::hasAnim(portraitLeft.get(), "enter")) portraitLeft->animation->play(std::string("enter"));
    }
  } else if (curCharacter == "bf") {
    portraitLeft->set_visible(false);
    if (!portraitRight->get_visible()) {
      portraitRight->set_visible(true);
      if (dbx::hasAnim(portraitRight.get(), "enter")) portraitRight->animation->play(std::string("enter"));
    }
  }
  // Runs for each line that starts, the first included.
  if (nextDialogueThing) nextDialogueThing();
}

void DialogueBox::update(double elapsed) {
  if (!_built) {
    flixel::group::FlxSpriteGroup::update(elapsed);
    return;
  }
  // Repeated on each update, so the left portrait stays hidden whatever startDialogue() does.
  if (_song == "roses") portraitLeft->set_visible(false);
  if (_song == "thorns") {
    portraitLeft->set_visible(false);
    swagDialogue->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
    dropText->set_color(flixel::util::FlxColor(0xFF000000u));
  }
  dropText->set_text(swagDialogue->get_text());
  // A box without its opening animation (a missing atlas) counts as open.
  auto anim = box->animation ? box->animation->get_curAnim() : nullptr;
  // Once "normal" plays, this test no longer holds, but dialogueOpened stays set.
  if (!anim || (anim->name == "normalOpen" && anim->finished)) {
    if (anim && dbx::hasAnim(box.get(), "normal")) box->animation->play(std::string("normal"));
    dialogueOpened = true;
  }
  if (dialogueOpened && !dialogueStarted) {
    // Set before startDialogue(), so the first line is started only once.
    dialogueStarted = true;
    // Nothing to say: lead on at once rather than wait for a first line.
    if (dialogueList.empty()) {
      isEnding = true;
      // finishThing may release the last outside reference to this box, and kill() still has to
      // run on it.
      Ref<DialogueBox> keep(this);
      if (finishThing) finishThing();
      kill();
      return;
    }
    startDialogue();
  }
  auto settings = PlayerSettings::player1;
  // Read after the start above, so a press in that same update completes the first line. Before
  // the box has opened, onAccept() ignores presses.
  if (settings && settings->controls && settings->controls->get_ACCEPT()) onAccept();
  flixel::group::FlxSpriteGroup::update(elapsed);
}

void DialogueBox::onAccept() {
  if (dialogueEnded) {
    // The line on screen is still in the list, so a size of 1 means that it was the last. isEnding
    // keeps further presses from starting a second fade.
    if (dialogueList.size() < 2) {
      if (!isEnding) startFadeOut();
      return;
    }
    // startDialogue() reads the front of the list, so the finished line has to go first.
    dialogueList.erase(dialogueList.begin());
    startDialogue();
    dbx::playSound("clickText", 0.8);
  } else if (dialogueStarted) {
    dbx::playSound("clickText", 0.8);
    swagDialogue->skip();
    if (skipDialogueThing) skipDialogueThing();
  }
}

// The five steps, 0.2 s apart, are over after 1 s; finishThing follows at 1.5 s, when the music
// has faded out as well.
void DialogueBox::startFadeOut() {
  isEnding = true;
  dbx::playSound("clickText", 0.8);
  if ((_song == "senpai" || _song == "thorns") && FlxG::sound && FlxG::sound->music) FlxG::sound->music->fadeOut(1.5, 0);
  auto weak = platform::rt::WeakRef<DialogueBox>(this);
  make<flixel::util::FlxTimer>()->start(
      0.2,
      [weak](Value) {
        if (auto self = weak.lock()) self->fadeStep();
      },
      5);
  make<flixel::util::FlxTimer>()->start(1.5, [weak](Value) {
    auto self = weak.lock();
    if (!self) return;
    // Called before kill(), so the callback still meets a live box.
    if (self->finishThing) self->finishThing();
    self->kill();
  });
}

// Five steps bring the box from 1 to 0 and a fully faded-in background from 0.7 to 0, at 0.14 a
// step.
void DialogueBox::fadeStep() {
  if (!_built) return;
  box->set_alpha(box->get_alpha() - 0.2);
  bgFade->set_alpha(bgFade->get_alpha() - 0.14);
  swagDialogue->set_alpha(swagDialogue->get_alpha() - 0.2);
  handSelect->set_alpha(handSelect->get_alpha() - 0.2);
  // Copied from the text rather than lowered by itself, so shadow and text fade as one.
  dropText->set_alpha(swagDialogue->get_alpha());
  portraitLeft->set_visible(false);
  portraitRight->set_visible(false);
}

// _song and _built are not registered here; they remain internal state.
RT_REFLECT(DialogueBox, "DialogueBox") {
  using T = DialogueBox;
  c.constructor<bool, std::vector<std::string>>({false, Value()});
  c.field("box", &T::box);
  c.field("curCharacter", &T::curCharacter);
  c.field("dialogueList", &T::dialogueList);
  c.field("swagDialogue", &T::swagDialogue);
  c.field("dropText", &T::dropText);
  c.field("finishThing", &T::finishThing);
  c.field("nextDialogueThing", &T::nextDialogueThing);
  c.field("skipDialogueThing", &T::skipDialogueThing);
  c.field("portraitLeft", &T::portraitLeft);
  c.field("portraitRight", &T::portraitRight);
  c.field("handSelect", &T::handSelect);
  c.field("bgFade", &T::bgFade);
  c.field("dialogueOpened", &T::dialogueOpened);
  c.field("dialogueStarted", &T::dialogueStarted);
  c.field("dialogueEnded", &T::dialogueEnded);
  c.field("isEnding", &T::isEnding);
  c.method("cleanDialog", &T::cleanDialog);
  c.method("startDialogue", &T::startDialogue);
  c.method("update", &T::update);
}
