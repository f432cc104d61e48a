#pragma once
// The first screen, and the one the main menu returns to. Its creation does
// the game's own start-up work (the first enabled mod, the title layout,
// controls, the settings slot, settings, resolution, scores, the first-run
// question); a second later it builds the title behind a black screen on
// which an intro of sprite-font lines plays beat by beat to the title
// music. The intro ends on its sixteenth beat or on accept; a second accept
// leads to the main menu.
//
// Its key lists are the program's volume keys, which the settings write.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "ColorSwap.h"
#include "MusicBeatState.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class TitleState : public MusicBeatState {
  RT_DECLARE_CLASS(TitleState, MusicBeatState)
 public:
  // The credit lines of the intro's third beat and the partner line of its
  // seventh: neutral texts of the project.
  static const std::vector<std::string> CREDIT_LINES;
  static const std::string PARTNER_LINE;
  static constexpr const char* PARTNER_LOGO = "partnerLogo";
  // From one intro row to the next: the sprite font's capitals and their
  // outline stand about 60 high, so rows 60 apart would touch.
  static constexpr double INTRO_ROW_PITCH = 70;

  TitleState() = default;

  void create() override;
  void update(double elapsed) override;
  void beatHit() override;
  void destroy() override;

  void startIntro(platform::rt::Value timer = platform::rt::Value());
  static std::vector<std::vector<std::string>> getIntroTextShit();
  void createCoolText(const std::vector<std::string>& textArray, double offset = 0);
  void addMoreText(const std::string& text, double offset = 0);
  void deleteCoolText();
  void skipIntro();

  // Where the layout file and the title atlases are looked up, in order.
  static std::vector<std::string> titleLookup(const std::string& file);
  // The parsed layout file; defaults (positions 0, black, no beats) with a
  // trace when it is missing or not a JSON object.
  static platform::rt::Value readTitleLayout();

  static std::vector<int32_t> muteKeys;
  static std::vector<int32_t> volumeDownKeys;
  static std::vector<int32_t> volumeUpKeys;
  // The three lists from the key bindings, given to the sound front end too.
  static void reloadVolumeKeys();
  static bool initialized;
  static bool closedState;

  platform::rt::Value titleJSON;
  std::vector<std::string> curWacky;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxSprite>> credGroup;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> textGroup;
  platform::rt::Ref<flixel::FlxSprite> blackScreen;
  platform::rt::Ref<flixel::FlxSprite> partnerLogo;
  platform::rt::Ref<flixel::FlxSprite> logoBl;
  platform::rt::Ref<flixel::FlxSprite> gfDance;
  bool danceLeft = false;
  platform::rt::Ref<flixel::FlxSprite> titleText;
  platform::rt::Ref<ColorSwap> swagShader;
  int32_t sickBeats = 0;
  bool skippedIntro = false;
  bool transitioning = false;

 private:
  double layoutNumber(const char* key) const;
  // The atlas of a title sprite, or none (traced) when it cannot be read.
  platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> titleAtlas(const std::string& name) const;
  void flashWhite(double duration);
  // An intro line, bold, no wider than the screen allows, centred.
  platform::rt::Ref<Alphabet> introLine(const std::string& text, double row, double offset);
  void confirm();
  void toMainMenu(platform::rt::Value timer);

  bool _introBuilt = false;
  bool _acceptWaiting = false;  // accepted before the intro was built
  bool _hasBeats = false;
};
