#pragma once
// The credits: every mod folder's "data/credits.txt", the shared one
// directly under "mods/", then the built-in table, one sprite-font line
// per row with the entry's icon beside it, the selected entry's
// description at the bottom and the background tinting to its colour.
// Accept opens the entry's web address (http or https only); Back returns
// to the main menu.
//
// A credits file has one row per line: a single text is a heading (an
// empty line a spacer), otherwise "name::icon::description::link::colour"
// with "\n" (backslash, n) for a line break in any field. Rows from files
// may carry a sixth field naming the mod folder of their icon. Rows of two
// to four fields show what they have, tint to DEFAULT_COLOR and open
// nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "AttachedSprite.h"
#include "MusicBeatState.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Ref.h"

class CreditsState : public MusicBeatState {
  RT_DECLARE_CLASS(CreditsState, MusicBeatState)
 public:
  using Row = std::vector<std::string>;

  static constexpr const char* CREDITS_FILE = "data/credits.txt";
  // The tint of an entry without a usable colour.
  static constexpr uint32_t DEFAULT_COLOR = 0xFFE1E1E1u;
  // How much higher than the menu rule's slots the rows stand, and the room
  // under the description line: the rows in view end above it.
  static constexpr double LIST_RAISE = 40;
  static constexpr double DESCRIPTION_MARGIN = 20;

  CreditsState();
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  void changeSelection(int32_t change = 0);
  // The selected row's colour: "0x" and up to eight hex digits as written,
  // six hex digits as opaque RRGGBB, anything else DEFAULT_COLOR.
  int32_t getCurrentBGColor() const;
  bool unselectableCheck(int32_t num) const;

  // The rows of one credits file: rows of five or more fields get `modFolder`
  // appended, and a sixth field that does not name one of `modFolders` is
  // replaced by `modFolder` (traced). One spacer ends the file.
  static std::vector<Row> parseCredits(const std::string& text, const std::string& modFolder,
                                       const std::vector<std::string>& modFolders);
  // The 25 built-in rows.
  static const std::vector<Row>& builtInRows();
  // The colour a row's colour field gives (DEFAULT_COLOR for none or garbage).
  static uint32_t colorOf(const Row& row);

  int32_t curSelected = -1;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpOptions;
  std::vector<platform::rt::Ref<AttachedSprite>> iconArray;
  std::vector<Row> creditsStuff;
  platform::rt::Ref<flixel::FlxSprite> bg;
  platform::rt::Ref<flixel::text::FlxText> descText;
  int32_t intendedColor = 0;
  platform::rt::Ref<flixel::tweens::FlxTween> colorTween;

 private:
  void readCreditsFile(const std::string& path, const std::string& modFolder,
                       const std::vector<std::string>& modFolders);
  void addRowLine(int32_t index);
  void openSelectedLink() const;
  int32_t rowCount() const { return static_cast<int32_t>(creditsStuff.size()); }
};
