#pragma once
// The line that tells how a save went ("Saved <path>" or "Could not save
// <path>: <reason>", and a save slot the store refused), shown at the bottom of the screen for three seconds
// over whatever screen is up (an engine plug-in, so a screen switch keeps it).

#include <string>

#include "engine/core/FlxBasic.h"
#include "engine/text/FlxText.h"

namespace flixel::addons::ui {

class FileDialogNotice : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FileDialogNotice, flixel::FlxBasic)
 public:
  static constexpr double SHOWN_SECONDS = 3.0;

  FileDialogNotice();
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  // Shows the text for three seconds (failures in red).
  void show(const std::string& text, bool ok);
  // The text shown now, "" when none.
  std::string get_shownText() const;

  // The game's one notice, made and listed as a plug-in on first use.
  static platform::rt::Ref<FileDialogNotice> instance();

 private:
  platform::rt::Ref<flixel::text::FlxText> _text;
  double _left = 0;
};

}  // namespace flixel::addons::ui
