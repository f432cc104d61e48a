/*
 * Plays a conversation with one portrait per distinct speaker, a speech bubble and text typed line
 * by line. constructed() builds the scene and shows the first line at once; from then on update()
 * runs either the talking phase, in which accept completes, advances or closes, or the closing
 * phase, which clears the scene and calls finishThing. currentText is the index of the next line,
 * not the one on screen, and lastCharacter is the index of the speaking portrait. Bubble
 * animations are addressed by names joined from an optional "center-", a style and an optional
 * "Open", so the table, the styles and the lookups must agree.
 */
#include "DialogueBoxVeltrum.h"

#include <algorithm>
#include <optional>

#include "ClientPrefs.h"
#include "Controls.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxColor.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace dialogue_box_veltrum {

constexpr double kBubbleFps = 24;
// The alpha of a waiting portrait. Flixel does not draw a sprite at alpha 0, whereas at this value
// it is still drawn, though too faint to see.
constexpr double kTinyAlpha = 0.00001;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The size check comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Returns a borrowed pointer, or null for a null sprite or one with no current animation. Use it
// at once and do not store it: playing another animation changes which one is current.
flixel::animation::FlxAnimation* currentAnim(const flixel::FlxSprite* sprite) {
  if (!sprite || !sprite->animation) return nullptr;
  return sprite->animation->get_curAnim().get();
}

// An empty name stands for "no animation"; bubbleShows() relies on that.
std::string currentAnimName(const flixel::FlxSprite* sprite) {
  auto* anim = currentAnim(sprite);
  return anim ? anim->get_name() : "";
}

void playSound(const std::string& key) {
  if (!FlxG::sound) return;
  if (auto sound = Paths::sound(key)) FlxG::sound->play(Value(sound));
}

// Without a first player or its controls, nothing counts as pressed.
bool acceptPressed() {
  auto settings = PlayerSettings::player1;
  return settings && settings->controls && settings->controls->get_ACCEPT();
}

// The animation's frame rate for a typing delay: 24 at the default delay,
// 0.96 slower per extra 0.01 s, kept between 12 and 48.
double talkingFrameRate(double speed) { return std::clamp(24 - ((speed - 0.05) / 5) * 480, 12.0, 48.0); }

}  // namespace dialogue_box_veltrum

namespace dbv = dialogue_box_veltrum;

// -- DialogueCharacter ----------------------------------------------------------------------------

const std::string DialogueCharacter::IDLE_SUFFIX = "-IDLE";
const std::string DialogueCharacter::DEFAULT_CHARACTER = "bf";

// Only stores the requested name; the loading waits for constructed().
DialogueCharacter::DialogueCharacter(double x, double y, const std::optional<std::string>& character)
    : flixel::FlxSprite(x, y), _requested(character) {}

// The three loading steps depend on each other: the JSON names the image, and the animations are
// looked up by prefix in the frames of that image.
void DialogueCharacter::constructed() {
  flixel::FlxSprite::constructed();
  std::string name = _requested.value_or(DEFAULT_CHARACTER);
  // Keeps the requested name even if the default portrait file is loaded in its place, because
  // startNextDialog() finds the portrait by this name.
  curCharacter = name;
  reloadCharacterJson(name);
  loadFrames();
  reloadAnimations();
}

void DialogueCharacter::destroy() {
  jsonFile = nullptr;
  dialogueAnimations.clear();
  flixel::FlxSprite::destroy();
}

// Looks for "tom" as images/dialogue/tom.json in the mod folders, then under assets, and then
// falls back to the default character's file. A name that isSafeKey() rejects goes straight to the
// default.
void DialogueCharacter::reloadCharacterJson(const std::string& character) {
  const std::string relative = "images/dialogue/" + character + ".json";
  std::string path;
  if (Paths::isSafeKey(relative)) {
    path = Paths::modFolders(relative);
    if (!Paths::existsOnDisk(path)) path = "assets/" + relative;
  }
  if (path.empty() || !Paths::existsOnDisk(path)) path = "assets/images/dialogue/" + DEFAULT_CHARACTER + ".json";
  // Stays null when the file cannot be read or parsed.
  Value tree;
  if (std::optional<std::string> text = Paths::readDisk(path)) {
    try {
      tree = platform::rt::Json::parse(*text);
      if (!tree.isRecord()) RT_TRACE("The portrait file \"" + path + "\" is not a JSON object");
    } catch (const platform::rt::Error& e) {
      RT_TRACE("The portrait file \"" + path + "\" is skipped: " + e.get_message());
    }
  } else {
    RT_TRACE("No portrait file for \"" + character + "\", nor the default one: the portrait shows nothing");
  }
  // Made even from a null tree, so jsonFile is set after each load; spawnCharacters() uses it
  // without a check.
  jsonFile = make<PortraitDocument>(tree);
}

void DialogueCharacter::loadFrames() {
  // With no document there is no image to ask for, and the portrait keeps no frames.
  if (!jsonFile || jsonFile->get_tree().isNull()) return;
  const std::string key = "dialogue/" + jsonFile->get_image();
  if (!Paths::isSafeKey("images/" + key)) return;
  set_frames(Paths::getSparrowAtlas(key));
}

// Turns an entry "talk" into two animations, "talk" for speaking and "talk-IDLE" for waiting. The
// map keeps the entry for its offsets; if a name occurs twice, the later entry replaces the
// earlier one.
void DialogueCharacter::reloadAnimations() {
  dialogueAnimations.clear();
  if (!jsonFile || !animation) return;
  for (const Ref<PortraitAnimEntry>& entry : jsonFile->get_animations()) {
    const std::string anim = entry->get_anim();
    const std::string loop = entry->get_loop_name();
    // An entry without a loop name gets only its idle animation. With isGhost set the speaking
    // animation loops; otherwise it ends, and runningUpdate() decides what follows.
    if (!loop.empty()) animation->addByPrefix(anim, loop, 24, isGhost);
    animation->addByPrefix(anim + IDLE_SUFFIX, entry->get_idle_name(), 24, true);
    dialogueAnimations[anim] = entry;
  }
}

// Plays the named animation or its idle form and applies the matching offsets. A missing or
// unknown name is replaced by a random one of this portrait's own, so a misspelt expression still
// shows something.
void DialogueCharacter::playAnim(const std::optional<std::string>& animName, bool playIdle) {
  std::optional<std::string> name = animName;
  if ((!name || !dialogueAnimations.contains(*name)) && !dialogueAnimations.empty()) {
    std::vector<std::string> names;
    for (const auto& [key, entry] : dialogueAnimations) names.push_back(key);
    // Both bounds are inclusive, hence the size minus one. Without a random source the first name
    // is taken.
    int32_t pick = FlxG::random ? FlxG::random->int_(0, static_cast<int32_t>(names.size()) - 1) : 0;
    name = names[static_cast<size_t>(pick)];
  }
  // After the replacement above, nothing is found only if the portrait has no animations at all.
  auto found = name ? dialogueAnimations.find(*name) : dialogueAnimations.end();
  // Overrides the caller, and has to come before both the name and the offsets are chosen.
  if (found != dialogueAnimations.end() && found->second->alwaysIdle()) playIdle = true;
  const std::string shown = name.value_or("null");
  const std::string toPlay = playIdle ? shown + IDLE_SUFFIX : shown;
  // Not forced, so an animation that is already running is not started over.
  if (animation && animation->getByName(toPlay)) animation->play(toPlay, false);
  if (found == dialogueAnimations.end()) {
    offset->set(0, 0);
    RT_TRACE("Offsets not found! Dialogue character is badly formatted, anim: " + shown + ", " +
             (playIdle ? "idle anim" : "loop anim"));
    return;
  }
  // Both getters must give at least two numbers, x and then y.
  std::vector<double> offsets = playIdle ? found->second->get_idle_offsets() : found->second->get_loop_offsets();
  offset->set(offsets[0], offsets[1]);
}

// Tells speaking from idle by the missing suffix alone; with no animation the answer is false.
bool DialogueCharacter::animationIsLoop() const {
  auto* anim = dbv::currentAnim(this);
  return anim && !dbv::endsWith(anim->get_name(), IDLE_SUFFIX);
}

// -- DialogueBoxVeltrum ---------------------------------------------------------------------------

DialogueBoxVeltrum::DialogueBoxVeltrum(Value document, const std::optional<std::string>& song)
    : flixel::group::FlxSpriteGroup(0, 0, 0), dialogueList(DialogueDocument::fromValue(document)), _song(song) {}

// Adds background, portraits and bubble in that order, so each is drawn over the one before.
void DialogueBoxVeltrum::constructed() {
  flixel::group::FlxSpriteGroup::constructed();
  // A null or empty song name leaves the current music alone, here and again in closeDialogue().
  if (_song && !_song->empty() && FlxG::sound) {
    if (auto music = Paths::music(*_song)) {
      FlxG::sound->playMusic(Value(music), 0);
      if (FlxG::sound->music) FlxG::sound->music->fadeIn(2, 0, 1);
    }
  }
  bgFade = make<flixel::FlxSprite>(-500, -500);
  bgFade->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFFFFFFFFu));
  bgFade->scrollFactor->set(0, 0);
  bgFade->set_visible(true);
  bgFade->set_alpha(0);
  add(bgFade);

  spawnCharacters();

  box = make<flixel::FlxSprite>(70, 370);
  box->set_frames(Paths::getSparrowAtlas("speech_bubble"));
  box->scrollFactor->set(0, 0);
  box->set_antialiasing(ClientPrefs::globalAntialiasing);
  struct Bubble {
    const char* name;
    const char* prefix;
    bool loops;
  };
  // The openings do not loop, so they reach `finished`; loopBubbleWhenOpened() then moves on to
  // the looping entry of the same name without "Open".
  static const Bubble kBubbles[] = {
      {"normal", "speech bubble normal", true},
      {"normalOpen", "Speech Bubble Normal Open", false},
      {"angry", "AHH speech bubble", true},
      {"angryOpen", "speech bubble loud open", false},
      {"center-normal", "speech bubble middle", true},
      {"center-normalOpen", "Speech Bubble Middle Open", false},
      {"center-angry", "AHH Speech Bubble middle", true},
      {"center-angryOpen", "speech bubble Middle loud open", false},
  };
  for (const Bubble& b : kBubbles) box->animation->addByPrefix(b.name, b.prefix, dbv::kBubbleFps, b.loops);
  if (box->animation->getByName("normal")) box->animation->play(std::string("normal"), true);
  // Hidden until startNextDialog() has a line to show; an empty dialogue leaves it hidden.
  box->set_visible(false);
  box->setGraphicSize(platform::rt::toInt32(box->get_width() * 0.9));
  box->updateHitbox();
  add(box);

  // Comes last because it needs the portraits and the bubble.
  startNextDialog();
}

void DialogueBoxVeltrum::destroy() {
  finishThing = nullptr;
  nextDialogueThing = nullptr;
  skipDialogueThing = nullptr;
  arrayCharacters.clear();
  bgFade = nullptr;
  box = nullptr;
  daText = nullptr;
  flixel::group::FlxSpriteGroup::destroy();
}

// Tries the disk first and the asset library second. The result is a record with a "dialogue"
// array in each case: a missing, empty or malformed file yields an empty array, so callers need no
// null check.
Value DialogueBoxVeltrum::parseDialogue(const std::string& path) {
  Value tree;
  std::optional<std::string> text = Paths::readDisk(path);
  if (!text && Paths::isSafeKey(path) && platform::assets::Assets::exists(path, platform::assets::AssetType::TEXT))
    text = platform::assets::Assets::getText(path);
  if (!text || text->empty()) {
    RT_TRACE("No dialogue file at \"" + path + "\"");
  } else {
    try {
      tree = platform::rt::Json::parse(*text);
    } catch (const platform::rt::Error& e) {
      RT_TRACE("The dialogue file \"" + path + "\" is skipped: " + e.get_message());
    }
  }
  // Keep only the usable lines, so every reader of the tree meets objects.
  auto document = make<DialogueDocument>(tree, path);
  auto lines = make<platform::rt::Array>();
  for (const Ref<DialogueLineEntry>& line : document->get_dialogue()) lines->push(Value(line->get_record()));
  // An object keeps its other fields and has only "dialogue" replaced; any other root gives way to
  // a new record.
  Ref<platform::rt::Record> root = tree.isRecord() ? tree.asRecord() : make<platform::rt::Record>();
  root->set("dialogue", Value(lines));
  return Value(root);
}

// Call this after each change of the bubble's animation, since the pictures need different
// offsets. An unflipped "angry" bubble ends up at (50, 75), a flipped one at (50, 65). The offsets
// set here replace those that updateHitbox() worked out. Null is accepted.
void DialogueBoxVeltrum::updateBoxOffsets(flixel::FlxSprite* bubble) {
  if (!bubble) return;
  bubble->centerOffsets();
  bubble->updateHitbox();
  const std::string name = dbv::currentAnimName(bubble);
  // The prefix test covers the "Open" form as well. "center-angry" does not begin with "angry", so
  // it needs its own test.
  if (dbv::startsWith(name, "angry")) bubble->offset->set(50, 65);
  else if (dbv::startsWith(name, "center-angry")) bubble->offset->set(50, 30);
  else bubble->offset->set(10, 0);
  if (!bubble->get_flipX()) bubble->offset->y += 10;
}

// Creates the portraits in waiting position, out of place and nearly transparent, and notes in
// startingPos where each one stands while speaking.
void DialogueBoxVeltrum::spawnCharacters() {
  std::vector<std::string> names;
  for (const Ref<DialogueLineEntry>& line : dialogueList->get_dialogue()) {
    std::string name = line->get_portrait();
    // Keeps the order of first appearance and one entry per name, however many lines a speaker
    // has.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  for (const std::string& name : names) {
    auto portrait = make<DialogueCharacter>(LEFT_CHAR_X + offsetPos, DEFAULT_CHAR_Y, name);
    portrait->setGraphicSize(
        platform::rt::toInt32(portrait->get_width() * DialogueCharacter::DEFAULT_SCALE * portrait->jsonFile->get_scale()));
    // Needed before the placement below, which reads the scaled width.
    portrait->updateHitbox();
    portrait->set_antialiasing(ClientPrefs::globalAntialiasing);
    portrait->scrollFactor->set(0, 0);
    portrait->set_alpha(dbv::kTinyAlpha);
    add(portrait);

    double restX = LEFT_CHAR_X, restY = DEFAULT_CHAR_Y;
    const std::string side = portrait->dialoguePos();
    if (side == "center") {
      portrait->set_x(FlxG::width / 2.0 - portrait->get_width() / 2);
      // The resting height is taken before the next line moves the portrait below the bottom edge.
      restY = portrait->get_y();
      portrait->set_y(FlxG::height + 50);
    } else if (side == "right") {
      // On a screen 1280 wide, a portrait 300 wide with RIGHT_CHAR_X at -100 rests at 880.
      restX = FlxG::width - portrait->get_width() + RIGHT_CHAR_X;
      portrait->set_x(restX - offsetPos);
    }
    // Added to the resting place and the waiting place alike, so the distance to slide is not
    // affected.
    std::vector<double> position = portrait->jsonFile->get_position();
    restX += position[0];
    restY += position[1];
    portrait->set_x(portrait->get_x() + position[0]);
    portrait->set_y(portrait->get_y() + position[1]);
    // A y coordinate for centred portraits, an x coordinate for the others; slidePortraits() reads
    // it the same way.
    portrait->startingPos = side == "center" ? restY : restX;
    arrayCharacters.push_back(portrait);
  }
}

// Shows the line at currentText: picks its portrait, adjusts the bubble, replaces the text and
// then advances the index.
void DialogueBoxVeltrum::startNextDialog() {
  const auto& lines = dialogueList->get_dialogue();
  // Covers an empty dialogue too: nothing is shown and nextDialogueThing is not called.
  if (currentText < 0 || currentText >= static_cast<int32_t>(lines.size())) return;
  const Ref<DialogueLineEntry>& line = lines[static_cast<size_t>(currentText)];
  // Runs before the line's style, portrait, text and speed are read.
  line->fillDefaults();
  std::string style = line->get_boxState();
  // An unknown style falls back to the first one, so textBoxTypes must not be empty.
  if (std::find(textBoxTypes.begin(), textBoxTypes.end(), style) == textBoxTypes.end()) style = textBoxTypes[0];

  if (box) box->set_visible(true);
  // Stays 0 when no portrait matches, which makes the first portrait the speaker.
  int32_t character = 0;
  for (size_t i = 0; i < arrayCharacters.size(); ++i)
    if (arrayCharacters[i]->curCharacter == line->get_portrait()) {
      character = static_cast<int32_t>(i);
      break;
    }
  DialogueCharacter* portrait =
      character < static_cast<int32_t>(arrayCharacters.size()) ? arrayCharacters[static_cast<size_t>(character)].get() : nullptr;
  const std::string side = portrait ? portrait->dialoguePos() : "null";
  const std::string prefix = side == "center" ? "center-" : "";
  // A new speaker gets the opening animation. The same speaker in a new style switches directly,
  // for instance to "center-angry"; the same speaker in the same style leaves the bubble running.
  if (box && character != lastCharacter) {
    box->animation->play(prefix + style + "Open", true);
    updateBoxOffsets(box.get());
    box->set_flipX(side == "left");
  } else if (box && style != lastBoxType) {
    box->animation->play(prefix + style, true);
    updateBoxOffsets(box.get());
  }
  lastCharacter = character;
  lastBoxType = style;

  // The old text has to leave the group before daText is overwritten, or it would stay on screen.
  dropText();
  textToType = line->get_text();
  const double speed = line->get_speed();
  daText = make<Alphabet>(DEFAULT_TEXT_X, DEFAULT_TEXT_Y, textToType, false, true, speed, 0.7);
  add(daText);

  if (portrait) {
    portrait->playAnim(line->get_expression(), daText->finishedText);
    // Set after playAnim(), so that it reaches the animation just chosen. A typing delay of 0.1 s
    // gives 19.2 frames per second.
    if (auto* anim = dbv::currentAnim(portrait)) anim->set_frameRate(dbv::talkingFrameRate(speed));
  }
  // Advanced before the callback, which therefore sees the index of the following line.
  ++currentText;
  if (nextDialogueThing) nextDialogueThing();
}

void DialogueBoxVeltrum::update(double elapsed) {
  // Skips input and movement for one update, so an accept press reported in it has no effect; the
  // members are still updated.
  if (ignoreThisFrame) {
    ignoreThisFrame = false;
  } else if (!dialogueEnded) {
    runningUpdate(elapsed);
  } else {
    closingUpdate(elapsed);
    // The closing phase may just have killed this group, whose members must then not be updated
    // again.
    if (!get_alive()) return;
  }
  flixel::group::FlxSpriteGroup::update(elapsed);
}

void DialogueBoxVeltrum::runningUpdate(double elapsed) {
  // Reaches its limit of 0.5 after one second.
  if (bgFade) bgFade->set_alpha(std::min(0.5, bgFade->get_alpha() + 0.5 * elapsed));
  DialogueCharacter* portrait = speaker();
  if (dbv::acceptPressed()) {
    if (daText && !daText->finishedText) {
      completeTypingLine();
    } else if (currentText < static_cast<int32_t>(dialogueList->get_dialogue().size())) {
      // currentText already points past the line on screen, so it can be used as it is.
      startNextDialog();
    } else {
      closeDialogue();
    }
    dbv::playSound("dialogueClose");
  } else if (daText && daText->finishedText) {
    auto* anim = dbv::currentAnim(portrait);
    // Once the text is complete, the speaking animation is allowed to end before the idle one
    // takes over, which avoids a cut in mid-movement.
    if (anim && portrait->animationIsLoop() && anim->finished) portrait->playAnim(anim->get_name(), true);
  } else if (auto* anim = dbv::currentAnim(portrait); anim && anim->finished) {
    // While text is still being typed, a finished animation starts over, so the portrait goes on
    // talking.
    anim->restart();
  }
  loopBubbleWhenOpened();
  slidePortraits(elapsed);
}

// Shows the rest of the typing line at once, in a new text of speed 0.
void DialogueBoxVeltrum::completeTypingLine() {
  // Read first, because dropText() sets daText to null.
  double x = daText->get_x(), y = daText->get_y();
  dropText();
  daText = make<Alphabet>(x, y, textToType, false, true, 0, 0.7);
  add(daText);
  if (skipDialogueThing) skipDialogueThing();
}

// The bubble plays its opening backwards, the text goes and the music fades.
void DialogueBoxVeltrum::closeDialogue() {
  // From the next update on, closingUpdate() takes over.
  dialogueEnded = true;
  if (box) {
    for (const std::string& style : textBoxTypes)
      for (const char* prefix : {"", "center-"}) {
        if (!bubbleShows(prefix, style)) continue;
        box->animation->play(prefix + style + "Open", true);
        if (auto* anim = dbv::currentAnim(box.get())) {
          // Has to follow play(), which starts at the front. An opening of five frames then runs
          // from frame 4 back to 0, the frame closingUpdate() waits for.
          anim->set_curFrame(std::max(0, anim->get_numFrames() - 1));
          anim->reverse();
        }
        break;
      }
  }
  dropText();
  updateBoxOffsets(box.get());
  if (_song && !_song->empty() && FlxG::sound && FlxG::sound->music) FlxG::sound->music->fadeOut(1, 0);
}

// Compares whole names, so "angry" does not match a bubble showing "center-angry".
bool DialogueBoxVeltrum::bubbleShows(const std::string& prefix, const std::string& style) const {
  const std::string name = dbv::currentAnimName(box.get());
  return !name.empty() && (name == prefix + style || name == prefix + style + "Open");
}

// Replaces a finished opening with its looping form; as that form does not finish, this happens
// once per opening.
void DialogueBoxVeltrum::loopBubbleWhenOpened() {
  auto* anim = dbv::currentAnim(box.get());
  if (!anim || !anim->finished) return;
  for (const std::string& style : textBoxTypes)
    for (const char* prefix : {"", "center-"})
      if (bubbleShows(prefix, style)) {
        box->animation->play(prefix + style, true);
        updateBoxOffsets(box.get());
        return;
      }
}

void DialogueBoxVeltrum::slidePortraits(double elapsed) {
  // -1 means that no line has been shown yet.
  if (lastCharacter == -1) return;
  // Scaled by the elapsed time, so the speed does not depend on the frame rate: at a scrollSpeed
  // of 3000, an update of 0.02 s moves 60 pixels.
  const double step = scrollSpeed * elapsed;
  for (size_t i = 0; i < arrayCharacters.size(); ++i) {
    DialogueCharacter* p = arrayCharacters[i].get();
    const std::string side = p->dialoguePos();
    if (static_cast<int32_t>(i) == lastCharacter) {
      // The limits stop the speaker exactly at its resting place, however long the update was.
      if (side == "left") p->set_x(std::min(p->startingPos, p->get_x() + step));
      else if (side == "center") p->set_y(std::max(p->startingPos, p->get_y() - step));
      else if (side == "right") p->set_x(std::max(p->startingPos, p->get_x() - step));
      p->set_alpha(std::min(1.0, p->get_alpha() + 3 * elapsed));
    } else {
      // Silent portraits go back to where they wait. These limits count on a negative offsetPos,
      // which puts the left one further left and the right one further right.
      if (side == "left") p->set_x(std::max(p->startingPos + offsetPos, p->get_x() - step));
      else if (side == "center") p->set_y(std::min(p->startingPos + FlxG::height, p->get_y() + step));
      else if (side == "right") p->set_x(std::min(p->startingPos - offsetPos, p->get_x() + step));
      p->set_alpha(std::max(dbv::kTinyAlpha, p->get_alpha() - 3 * elapsed));
    }
  }
}

// Runs until both the bubble and the background are gone, then removes the portraits, calls
// finishThing and kills the group.
void DialogueBoxVeltrum::closingUpdate(double elapsed) {
  // A bubble without frames has nothing to run back.
  if (box) {
    auto* anim = dbv::currentAnim(box.get());
    if (!anim || anim->get_curFrame() <= 0) {
      dropMember(box);
      box = nullptr;
    }
  }
  if (bgFade) {
    // From 0.5 this takes one second.
    bgFade->set_alpha(bgFade->get_alpha() - 0.5 * elapsed);
    if (bgFade->get_alpha() <= 0) {
      dropMember(bgFade);
      bgFade = nullptr;
    }
  }
  const double step = scrollSpeed * elapsed;
  for (const Ref<DialogueCharacter>& p : arrayCharacters) {
    const std::string side = p->dialoguePos();
    if (side == "left") p->set_x(p->get_x() - step);
    else if (side == "center") p->set_y(p->get_y() + step);
    else if (side == "right") p->set_x(p->get_x() + step);
    // Gone within a tenth of a second, well before the background.
    p->set_alpha(p->get_alpha() - 10 * elapsed);
  }
  if (box || bgFade) return;
  // Moved out first, so arrayCharacters is already empty while the portraits are being destroyed.
  std::vector<Ref<DialogueCharacter>> portraits = std::move(arrayCharacters);
  arrayCharacters.clear();
  for (const Ref<DialogueCharacter>& p : portraits) dropMember(p);
  // finishThing may release the last outside reference to this group, and kill() still follows.
  Ref<DialogueBoxVeltrum> keep(this);
  if (finishThing) finishThing();
  kill();
}

// Does nothing when there is no text. The typing timer is stopped before the text is destroyed.
void DialogueBoxVeltrum::dropText() {
  if (!daText) return;
  daText->killTheTimer();
  dropMember(daText);
  daText = nullptr;
}

// Takes the sprite out of the group, closing the gap it leaves, and only then destroys it, so the
// group does not hold a destroyed member. The caller's reference keeps it alive until then and has
// to be cleared afterwards.
void DialogueBoxVeltrum::dropMember(const Ref<flixel::FlxSprite>& member) {
  if (!member) return;
  member->kill();
  remove(member, true);
  member->destroy();
}

// Null before the first line and when there are no portraits; currentAnim() accepts that null.
DialogueCharacter* DialogueBoxVeltrum::speaker() const {
  if (lastCharacter < 0 || lastCharacter >= static_cast<int32_t>(arrayCharacters.size())) return nullptr;
  return arrayCharacters[static_cast<size_t>(lastCharacter)].get();
}

RT_REFLECT(DialogueCharacter, "DialogueCharacter") {
  using T = DialogueCharacter;
  c.constructor<double, double, std::optional<std::string>>({0.0, 0.0, Value()});
  c.staticField("IDLE_SUFFIX", &T::IDLE_SUFFIX);
  c.staticField("DEFAULT_CHARACTER", &T::DEFAULT_CHARACTER);
  c.staticField("DEFAULT_SCALE", &T::DEFAULT_SCALE);
  c.field("jsonFile", &T::jsonFile);
  c.field("startingPos", &T::startingPos);
  c.field("isGhost", &T::isGhost);
  c.field("curCharacter", &T::curCharacter);
  c.method("reloadCharacterJson", &T::reloadCharacterJson);
  c.method("reloadAnimations", &T::reloadAnimations);
  // Called with these defaults, it plays a random speaking animation.
  c.method("playAnim", &T::playAnim, {Value(), false});
  c.method("animationIsLoop", &T::animationIsLoop);
}

RT_REFLECT(DialogueBoxVeltrum, "DialogueBoxVeltrum") {
  using T = DialogueBoxVeltrum;
  c.constructor<Value, std::optional<std::string>>({Value(), Value()});
  c.staticField("LEFT_CHAR_X", &T::LEFT_CHAR_X);
  c.staticField("RIGHT_CHAR_X", &T::RIGHT_CHAR_X);
  c.staticField("DEFAULT_CHAR_Y", &T::DEFAULT_CHAR_Y);
  c.staticField("DEFAULT_TEXT_X", &T::DEFAULT_TEXT_X);
  c.staticField("DEFAULT_TEXT_Y", &T::DEFAULT_TEXT_Y);
  c.staticMethod("parseDialogue", &T::parseDialogue);
  c.staticMethod("updateBoxOffsets", &T::updateBoxOffsets);
  c.field("dialogueList", &T::dialogueList);
  c.field("finishThing", &T::finishThing);
  c.field("nextDialogueThing", &T::nextDialogueThing);
  c.field("skipDialogueThing", &T::skipDialogueThing);
  c.field("bgFade", &T::bgFade);
  c.field("box", &T::box);
  c.field("textToType", &T::textToType);
  c.field("arrayCharacters", &T::arrayCharacters);
  c.field("currentText", &T::currentText);
  c.field("offsetPos", &T::offsetPos);
  c.field("textBoxTypes", &T::textBoxTypes);
  c.field("dialogueEnded", &T::dialogueEnded);
  c.field("scrollSpeed", &T::scrollSpeed);
  c.field("daText", &T::daText);
  c.field("ignoreThisFrame", &T::ignoreThisFrame);
  c.field("lastCharacter", &T::lastCharacter);
  c.field("lastBoxType", &T::lastBoxType);
  c.method("spawnCharacters", &T::spawnCharacters);
  c.method("startNextDialog", &T::startNextDialog);
  c.method("update", &T::update);
}
