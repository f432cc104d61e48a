#pragma once
// The user's settings with their defaults, the gameplay modifiers, the key
// bindings in force and a copy of the built-in ones. They live in two save
// slots: the settings slot (FlxG.save, bound by the title screen to
// "groovak" in "pelloquin99") and the key-binding slot "controls_v2" in the
// same folder. Every part of the game reads them as statics; options rows
// and scripts read and write them by name.
//
// Stored values come from disk and may be anything: each is converted to
// its setting's kind (a real truncates for an int setting), and one of an
// unusable shape (a frame rate below 1 or above 1000, colour shifts that are
// not four lists of three, combo offsets shorter than four) is traced and
// leaves the setting as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class ClientPrefs : public platform::rt::Object {
  RT_DECLARE_CLASS(ClientPrefs, platform::rt::Object)
 public:
  ClientPrefs() = delete;

  static constexpr const char* SAVE_NAME = "groovak";
  static constexpr const char* SAVE_PATH = "pelloquin99";
  static constexpr const char* CONTROLS_SAVE_NAME = "controls_v2";
  static constexpr int32_t MIN_FRAMERATE = 1;
  static constexpr int32_t MAX_FRAMERATE = 1000;

  static bool downScroll;
  static bool middleScroll;
  static bool showFPS;
  static bool flashing;
  static bool globalAntialiasing;
  static bool noteSplashes;
  static bool lowQuality;
  static int32_t framerate;
  static bool cursing;
  static bool violence;
  static bool camZooms;
  static bool hideHud;
  static int32_t noteOffset;
  // Per lane (left, down, up, right): hue, saturation, brightness.
  static std::vector<std::vector<int32_t>> arrowHSV;
  static bool imagesPersist;
  static bool ghostTapping;
  static std::string timeBarType;
  static bool scoreZoom;
  static bool noReset;
  static double healthBarAlpha;
  static bool controllerMode;
  static std::string screenRes;
  static std::string screenResTemp;
  static std::string screenScaleMode;
  static std::string screenScaleModeTemp;
  // Modifier name to value, in the defaults' order.
  static platform::rt::Ref<platform::rt::Record> gameplaySettings;
  // Rating x, y, then combo digits x, y.
  static std::vector<int32_t> comboOffset;
  static bool keSustains;
  static int32_t ratingOffset;
  static int32_t sickWindow;
  static int32_t goodWindow;
  static int32_t badWindow;
  static double safeFrames;
  // Binding name to a list of two key codes (-1: no key), as a string-keyed
  // map of arrays; defaultKeys is empty until loadDefaultKeys.
  static platform::rt::Ref<platform::rt::Record> keyBinds;
  static platform::rt::Ref<platform::rt::Record> defaultKeys;

  // Every setting back to its default, defaultKeys emptied (program start).
  static void restoreDefaults();
  // The built-in binding table, as a new map.
  static platform::rt::Ref<platform::rt::Record> builtInKeys();
  static void loadDefaultKeys();
  // The codes in order, every -1 left out.
  static std::vector<int32_t> copyKey(const std::vector<int32_t>& keys);
  // The codes of a binding of keyBinds; empty for an unknown name.
  static std::vector<int32_t> keysOf(const std::string& name);

  static void loadPrefs();
  static void saveSettings();
  // Applies the key bindings again to everything that uses them: the first
  // player's controls, then the title's volume keys and the sound's.
  static void reloadControls();
  // Adds a step of reloadControls. The users of the bindings add theirs when
  // the program starts, so the settings need not know them.
  static void addBindingApplier(void (*apply)());
  static std::vector<int32_t> getResolution();
  static platform::rt::Value getGameplaySetting(const std::string& name, const platform::rt::Value& defaultValue);
  static void resizeScreen();

  // The 30 fields saveSettings writes, in order.
  static const std::vector<std::string>& savedFieldNames();

 private:
  static void applyFramerate(int32_t rate);
  static void applySoundSettings(const platform::rt::Ref<platform::rt::Record>& data);
  static void writeAchievements(const platform::rt::Ref<platform::rt::Record>& data);
  static void loadKeyBinds();
  static std::vector<void (*)()>& bindingAppliers();
};
