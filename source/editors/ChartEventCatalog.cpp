/*
 * Supplies the fixed list of built-in chart events as pairs of name and description, made once and
 * shared by every caller.
 */
#include "editors/ChartEventCatalog.h"

namespace editors {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Every call returns the same vector, without copying the strings.
const std::vector<std::pair<std::string, std::string>>& ChartEventCatalog::builtIn() {
  // The order of the rows is the order callers get, and the row with the empty name comes first.
  // The second text is only for reading: it quotes defaults such as 0.015 for the camera zoom, but
  // nothing here applies them, so editing a number changes the words and not the event.
  // Neighbouring string literals join into one description, so a line breaks only at \n, not where
  // a literal ends.
  static const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "Nothing. Yep, that's right."},
      {"Hey!",
       "Plays the \"Hey!\" animation from Bopeebo,\nValue 1: BF = Only Boyfriend, GF = Only Girlfriend,\nSomething "
       "else = Both.\nValue 2: Custom animation duration,\nleave it blank for 0.6s"},
      {"Set GF Speed",
       "Sets GF head bopping speed,\nValue 1: 1 = Normal speed,\n2 = 1/2 speed, 4 = 1/4 speed etc.\nUsed on Fresh "
       "during the beatbox parts.\n\nWarning: Value must be integer!"},
      {"Blammed Lights",
       "Value 1: 0 = Turn off, 1 = Blue, 2 = Green,\n3 = Pink, 4 = Red, 5 = Orange, Anything else = Random.\n\nNote "
       "to modders: This effect is starting to get \nREEEEALLY overused, this isn't very creative bro smh."},
      {"Kill Henchmen", "For Mom's songs, don't use this please, i love them :("},
      {"Add Camera Zoom",
       "Used on MILF on that one \"hard\" part\nValue 1: Camera zoom add (Default: 0.015)\nValue 2: UI zoom add "
       "(Default: 0.03)\nLeave the values blank if you want to use Default."},
      {"BG Freaks Expression", "Should be used only in \"school\" Stage!"},
      {"Trigger BG Ghouls", "Should be used only in \"schoolEvil\" Stage!"},
      {"Play Animation",
       "Plays an animation on a Character,\nonce the animation is completed,\nthe animation changes to Idle\n\nValue "
       "1: Animation to play.\nValue 2: Character (Dad, BF, GF)"},
      {"Camera Follow Pos",
       "Value 1: X\nValue 2: Y\n\nThe camera won't change the follow point\nafter using this, for getting it "
       "back\nto normal, leave both values blank."},
      {"Alt Idle Animation",
       "Sets a specified suffix after the idle animation name.\nYou can use this to trigger 'idle-alt' if you "
       "set\nValue 2 to -alt\n\nValue 1: Character to set (Dad, BF or GF)\nValue 2: New suffix (Leave it blank to "
       "disable)"},
      {"Screen Shake",
       "Value 1: Camera shake\nValue 2: HUD shake\n\nEvery value works as the following example: \"1, 0.05\".\nThe "
       "first number (1) is the duration.\nThe second number (0.05) is the intensity."},
      {"Change Character", "Value 1: Character to change (Dad, BF, GF)\nValue 2: New character's name"},
      {"Change Scroll Speed",
       "Value 1: Scroll Speed Multiplier (1 is default)\nValue 2: Time it takes to change fully in seconds."}};
  return rows;
}

}  // namespace editors
