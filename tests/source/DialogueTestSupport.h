/*
 * Builds the files and the JSON text that dialogue boxes and portraits read, so the tests need no
 * game assets. writeDialogueContent puts everything under one assets folder and has to run before
 * a box or portrait is constructed. portraitAnim makes the entries of the portrait files, and
 * dialogueJson turns Line values into a document for the box. Text is pasted into the JSON
 * unescaped, so quotes or backslashes in an argument have to be escaped by the caller.
 */
#pragma once
// The speech-bubble dialogue's fixture content, written in code into a test
// game folder: the bubble atlas (Open animations of 3 frames, loops of 2,
// 400 x 200), sprite-font glyphs, the typing and closing sounds, and three
// portraits of 300 x 300 frames: "bf" on the right (the fallback), "dad" on
// the left with two expressions, "mid" in the centre at position [0, 25].

#include <string>
#include <vector>

#include "GameplayObjectsTestSupport.h"

namespace dialoguetest {

using gameplaytest::writeSound;

// The offsets are passed as ready JSON arrays, such as "[5, 6]", and stay unquoted so that they
// parse as arrays of numbers.
inline std::string portraitAnim(const std::string& anim, const std::string& loop, const std::string& idle,
                                const std::string& loopOffsets = "[0, 0]", const std::string& idleOffsets = "[0, 0]") {
  return "{\"anim\": \"" + anim + "\", \"loop_name\": \"" + loop + "\", \"loop_offsets\": " + loopOffsets +
         ", \"idle_name\": \"" + idle + "\", \"idle_offsets\": " + idleOffsets + "}";
}

inline void writeDialogueContent(const std::string& assets) {
  std::vector<gameplaytest::AtlasAnim> bubble;
  for (const char* open : {"Speech Bubble Normal Open", "speech bubble loud open", "Speech Bubble Middle Open",
                           "speech bubble Middle loud open"})
    bubble.push_back({open, 3, 400, 200});
  for (const char* loop : {"speech bubble normal", "AHH speech bubble", "speech bubble middle", "AHH Speech Bubble middle"})
    bubble.push_back({loop, 2, 400, 200});
  gameplaytest::writeAtlas(assets, "speech_bubble", bubble);

  std::vector<gameplaytest::AtlasAnim> glyphs;
  // There are glyphs for the plain letters a to z and A to Z, and none for digits or punctuation.
  for (char c = 'a'; c <= 'z'; ++c) glyphs.push_back({std::string(1, c) + " lowercase", 1, 30, 40});
  for (char c = 'A'; c <= 'Z'; ++c) glyphs.push_back({std::string(1, c) + " capital", 1, 30, 50});
  gameplaytest::writeAtlas(assets, "alphabet", glyphs);

  writeSound(assets + "/sounds/dialogue.ogg", 0.05);
  writeSound(assets + "/sounds/dialogueClose.ogg", 2);

  gameplaytest::writeAtlas(assets, "dialogue/bfPortrait", {{"bf talk", 4, 300, 300}, {"bf idle", 2, 300, 300}},
                           false, 0xFF3060FFu);
  gameplaytest::writeAtlas(assets, "dialogue/dadPortrait",
                           {{"dad talk", 4, 300, 300}, {"dad idle", 2, 300, 300}, {"dad grin talk", 4, 300, 300},
                            {"dad grin idle", 2, 300, 300}},
                           false, 0xFFB040A0u);
  // The offsets of bf and dad count up from 1 to 12 without a repeat, so one value tells which
  // entry was applied and whether it was talking or idle: x 9 can only be the talking "grin". None
  // of the three files has a "scale".
  gametest::writeFile(assets + "/images/dialogue/bf.json",
                      "{\"image\": \"bfPortrait\", \"dialogue_pos\": \"right\", \"position\": [0, 0], \"animations\": [" +
                          portraitAnim("talk", "bf talk", "bf idle", "[1, 2]", "[3, 4]") + "]}");
  gametest::writeFile(assets + "/images/dialogue/dad.json",
                      "{\"image\": \"dadPortrait\", \"dialogue_pos\": \"left\", \"position\": [0, 0], \"animations\": [" +
                          portraitAnim("talk", "dad talk", "dad idle", "[5, 6]", "[7, 8]") + ", " +
                          portraitAnim("grin", "dad grin talk", "dad grin idle", "[9, 10]", "[11, 12]") + "]}");
  // Shares the atlas of "bf", and its animation has the default zero offsets.
  gametest::writeFile(assets + "/images/dialogue/mid.json",
                      "{\"image\": \"bfPortrait\", \"dialogue_pos\": \"center\", \"position\": [0, 25], \"animations\": [" +
                          portraitAnim("talk", "bf talk", "bf idle") + "]}");
}

// A dialogue document's text from (portrait, text, extra keys) lines.
struct Line {
  // The extra text is one or more complete JSON pairs without a leading comma, such as "speed": 0,
  // which dialogueJson adds after the text.
  Line(std::string portrait, std::string text, std::string extra = "")
      : portrait(std::move(portrait)), text(std::move(text)), extra(std::move(extra)) {}
  std::string portrait;
  std::string text;
  std::string extra;
};

// A single line of "dad" and "a" gives {"dialogue": [{"portrait": "dad", "text": "a"}]}, and an
// empty list gives an empty dialogue array.
inline std::string dialogueJson(const std::vector<Line>& lines) {
  std::string out = "{\"dialogue\": [";
  for (size_t i = 0; i < lines.size(); ++i) {
    // The brackets keep the choice of separator apart from the additions, and the std::string is
    // needed because two character literals cannot be added.
    out += (i ? ", " : "") + std::string("{\"portrait\": \"") + lines[i].portrait + "\", \"text\": \"" + lines[i].text +
           "\"" + (lines[i].extra.empty() ? "" : ", " + lines[i].extra) + "}";
  }
  return out + "]}";
}

}  // namespace dialoguetest
