#pragma once
// The line that tells how a save went ("Saved <path>" or "Could not save
// <path>: <reason>", and a save slot the store refused), and the editors' other file messages: a dark strip
// across the bottom of the game with the text on it, for three seconds
// after a success and six after a failure. Each new message replaces the
// one shown, so a later success clears an earlier error.
//
// It is an engine plug-in (a screen switch keeps it, and its clock runs in
// every screen), but it is drawn by the display list above the game's
// cameras, like the volume tray: no screen, camera or open dialog covers it.

#include <string>

#include "engine/core/FlxBasic.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace flixel::addons::ui {

class FileDialogNotice : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FileDialogNotice, flixel::FlxBasic)
 public:
  static constexpr double SHOWN_SECONDS = 3.0;
  static constexpr double ERROR_SECONDS = 6.0;
  // The strip's height and its distance from the bottom, in game pixels.
  static constexpr double STRIP_HEIGHT = 28;
  static constexpr double STRIP_MARGIN = 8;
  static constexpr uint32_t STRIP_COLOR = 0xFF101010u;

  FileDialogNotice();
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  // Shows the text (failures in red) in place of whatever was shown.
  void show(const std::string& text, bool ok);
  // The text shown now, "" when none.
  std::string get_shownText() const;
  bool get_shownOk() const { return _ok; }

  // The game's one notice, made and listed as a plug-in on first use.
  static platform::rt::Ref<FileDialogNotice> instance();

 private:
  // Lists a notice made before the plug-in list existed.
  static void listUnlisted();
  void build();
  void place();
  void hide();

  platform::rt::Ref<platform::display::Sprite> _layer;
  platform::rt::Ref<platform::display::Bitmap> _strip;
  platform::rt::Ref<platform::display::TextField> _text;
  std::string _shown;
  bool _ok = true;
  double _left = 0;
};

}  // namespace flixel::addons::ui
