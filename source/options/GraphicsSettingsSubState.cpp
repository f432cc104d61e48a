/*
 * Builds the graphics page and carries its choices to the engine and the window. Anti-aliasing and
 * frame rate act through change callbacks, while resolution and scale mode are edited as pending
 * copies that update() applies when ACCEPT is pressed on their row. Both of those paths end in a
 * menu sound, and where the page's layout may have changed they reopen the options screen.
 * onChangeRes is the shared routine that checks the saved resolution, sizes the window and sets
 * the default camera zoom; start-up uses it too, unless the command line sizes the window.
 */
#include "options/GraphicsSettingsSubState.h"

#include <algorithm>
#include <charconv>

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "MusicBeatState.h"
#include "Paths.h"
#include "StateLookup.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/WindowAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

namespace {

// Accepts the text only if the number fills it entirely: "720" gives 720, while "720px", " 720",
// an empty text, "0", "-5" and a number too large for int32_t all give none.
std::optional<int32_t> positiveInt(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Back to a freshly built options screen, which rebuilds its pages for
// the new resolution.
void reopenOptions() { StateLookup::switchTo("options.OptionsState"); }

// The flag is set on the line itself as well as on its glyphs; empty slots in the glyph group are
// skipped.
void smoothing(flixel::FlxSprite& sprite, bool on) {
  sprite.antialiasing = on;
  // A sprite-font line draws through its glyphs.
  if (auto* line = dynamic_cast<Alphabet*>(&sprite))
    for (auto& glyph : line->group->members)
      if (glyph) glyph->antialiasing = on;
}

}  // namespace

const std::vector<std::string>& GraphicsSettingsSubState::resolutions() {
  // Built once on the first call, so the returned reference stays valid for the rest of the run. A
  // new size must keep the "W x H" spelling with single spaces, or parseResolution rejects it;
  // "FULLSCREEN" is compared literally elsewhere.
  static const std::vector<std::string> list = {"1280 x 720", "1280 x 960", "FULLSCREEN"};
  return list;
}

GraphicsSettingsSubState::GraphicsSettingsSubState() {
  title = "Graphics";
  rpcTitle = "Graphics Settings Menu";
  // The choice rows start from the values in force.
  ClientPrefs::screenResTemp = ClientPrefs::screenRes;
  // The pending copies are static and outlive the page, so without this a choice left unconfirmed
  // on an earlier visit would show up as if it were in force.
  ClientPrefs::screenScaleModeTemp = ClientPrefs::screenScaleMode;

  addOption(make<Option>("Low Quality",
                         std::string("If checked, disables some background details,\ndecreases loading times and "
                                     "improves performance."),
                         "lowQuality", "bool", Value(false)));
  auto antialiasing = make<Option>(
      "Anti-Aliasing",
      std::string("If unchecked, disables anti-aliasing, increases performance\nat the cost of sharper visuals."),
      "globalAntialiasing", "bool", Value(true));
  antialiasing->showBoyfriend = true;
  antialiasing->onChange = platform::rt::Callable::bind(this, &GraphicsSettingsSubState::onChangeAntiAliasing);
  addOption(antialiasing);

  auto framerate = make<Option>("Framerate", std::string("Pretty self explanatory, isn't it?"), "framerate", "int",
                                Value(60));
  // onChangeFramerate clamps to the same two constants, so the row and the engine agree on the
  // range.
  framerate->minValue = MIN_FRAMERATE;
  framerate->maxValue = MAX_FRAMERATE;
  framerate->displayFormat = "%v FPS";
  framerate->onChange = platform::rt::Callable::bind(this, &GraphicsSettingsSubState::onChangeFramerate);
  addOption(framerate);

  // The row edits screenResTemp, not screenRes, so scrolling through the choices leaves the window
  // alone until applyResolution copies the value over.
  addOption(make<Option>("Screen Resolution",
                         std::string("Size of the window [Press ACCEPT to apply, CANCEL to cancel]"), "screenResTemp",
                         "string", Value(DEFAULT_RESOLUTION), resolutions()));

  // The test reads the resolution in force, not the pending one, and the list of modes is fixed
  // from here on. Moving into or out of fullscreen therefore needs a newly built page to add or
  // drop ADAPTIVE, which applyResolution gets by reopening the options.
  const bool fullscreen = ClientPrefs::screenRes == "FULLSCREEN";
  std::vector<std::string> modes = {"LETTERBOX", "PAN", "STRETCH"};
  if (!fullscreen) modes.emplace_back("ADAPTIVE");
  const std::string description =
      fullscreen ? "How you'd like the screen to scale [Press ACCEPT to apply, CANCEL to cancel] (Adaptive is not "
                   "compatible with fullscreen.)"
                 : "Scale Mode [Press ACCEPT to apply, CANCEL to cancel] (Adaptive is unstable and may cause visual "
                   "issues and doesn't work with fullscreen!)";
  addOption(make<Option>("Scale Mode", description, "screenScaleModeTemp", "string", Value("LETTERBOX"), modes));
}

void GraphicsSettingsSubState::onChangeAntiAliasing() {
  // Walks the page's direct members. An empty slot or a member that is not a sprite fails the
  // first cast, and text fields are left out on purpose by the second.
  for (const Ref<flixel::FlxBasic>& member : members) {
    auto* sprite = dynamic_cast<flixel::FlxSprite*>(member.get());
    if (sprite && !dynamic_cast<flixel::text::FlxText*>(sprite)) smoothing(*sprite, ClientPrefs::globalAntialiasing);
  }
}

void GraphicsSettingsSubState::onChangeFramerate() {
  // The preference may hold a number from outside the row's range, so it is clamped before it
  // reaches the engine.
  const int32_t rate = std::clamp(ClientPrefs::framerate, MIN_FRAMERATE, MAX_FRAMERATE);
  if (rate > FlxG::get_drawFramerate()) {
    FlxG::set_updateFramerate(rate);
    FlxG::set_drawFramerate(rate);
  } else {
    // Lowering, or an equal rate, goes the other way round: from 120 to 60 the draw rate drops
    // first, so the update rate stays at or above it throughout.
    FlxG::set_drawFramerate(rate);
    FlxG::set_updateFramerate(rate);
  }
}

void GraphicsSettingsSubState::applyResolution() {
  const auto& choices = resolutions();
  // Only one of the row's own choices is applied.
  if (std::find(choices.begin(), choices.end(), ClientPrefs::screenResTemp) == choices.end()) {
    RT_TRACE("Screen resolution \"" + ClientPrefs::screenResTemp + "\" is not one of the choices; it stays " +
             ClientPrefs::screenRes);
    // A rejected choice leaves everything as it was: no resize, no reopened screen and no confirm
    // sound.
    return;
  }
  ClientPrefs::screenRes = ClientPrefs::screenResTemp;
  // Fullscreen rules out ADAPTIVE, so the mode falls back before onChangeRes has the running
  // screen re-apply it.
  if (ClientPrefs::screenRes == "FULLSCREEN" && ClientPrefs::screenScaleMode == "ADAPTIVE")
    ClientPrefs::screenScaleMode = "LETTERBOX";
  onChangeRes();
  reopenOptions();
  CoolUtil::playMenuSound("confirmMenu");
}

void GraphicsSettingsSubState::applyScaleMode() {
  // Must be read before the next line overwrites the old mode, because leaving ADAPTIVE counts as
  // much as entering it. LETTERBOX to PAN only re-fits the running screen; ADAPTIVE to PAN reopens
  // the options; LETTERBOX to ADAPTIVE also runs onChangeRes first.
  const bool wasAdaptive = ClientPrefs::screenScaleMode == "ADAPTIVE" || ClientPrefs::screenScaleModeTemp == "ADAPTIVE";
  ClientPrefs::screenScaleMode = ClientPrefs::screenScaleModeTemp;
  if (ClientPrefs::screenScaleMode == "ADAPTIVE") onChangeRes();
  if (wasAdaptive) reopenOptions();
  else if (auto screen = MusicBeatState::get_musInstance()) screen->fixAspectRatio();
  CoolUtil::playMenuSound("confirmMenu");
}

void GraphicsSettingsSubState::update(double elapsed) {
  Ref<Controls> c = get_controls();
  if (c && curOption && c->get_ACCEPT()) {
    // Rows are recognised by their label, so a label changed in the constructor has to be changed
    // here too, or ACCEPT stops applying that row.
    if (curOption->name == "Screen Resolution") applyResolution();
    else if (curOption->name == "Scale Mode") applyScaleMode();
  }
  BaseOptionsMenu::update(elapsed);
}

std::optional<std::pair<int32_t, int32_t>> GraphicsSettingsSubState::parseResolution(const std::string& text) {
  // In "1280 x 720" the separator is found at 4, so the width is the first four characters and the
  // height starts at 7. A text with a second separator fails, since the height part must be a
  // number alone.
  size_t at = text.find(" x ");
  if (at == std::string::npos) return std::nullopt;
  auto width = positiveInt(std::string_view(text).substr(0, at));
  auto height = positiveInt(std::string_view(text).substr(at + 3));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

void GraphicsSettingsSubState::onChangeRes() {
  // A hand-edited or damaged save must not size the window by nonsense
  // (or divide by a width of 0): such a text falls back to the default.
  if (ClientPrefs::screenRes != "FULLSCREEN" && !parseResolution(ClientPrefs::screenRes)) {
    RT_TRACE("Screen resolution \"" + ClientPrefs::screenRes + "\" is not valid; using " + DEFAULT_RESOLUTION);
    ClientPrefs::screenRes = DEFAULT_RESOLUTION;
  }
  FlxG::set_fullscreen(ClientPrefs::screenRes == "FULLSCREEN");
  // Asks the engine instead of looking at the text again. Should the switch to fullscreen not have
  // taken, "FULLSCREEN" parses to none and both window size and zoom stay as they are.
  if (!FlxG::get_fullscreen()) {
    if (auto size = parseResolution(ClientPrefs::screenRes)) {
      FlxG::resizeWindow(size->first, size->second);
      // The zoom depends on the width alone: 1280 gives 1, as for both listed sizes, and a saved
      // "2560 x 1440" would give 0.5. The floating-point 1280.0 keeps this from being an integer
      // division.
      flixel::FlxCamera::defaultZoom = 1280.0 / size->first;
    }
  }
  if (auto screen = MusicBeatState::get_musInstance()) screen->fixAspectRatio();
}

bool GraphicsSettingsSubState::commandLineSizesWindow(const std::vector<std::string>& arguments) {
  const std::string prefix = platform::app::WindowAttributes::OPTION_PREFIX;
  for (const std::string& argument : arguments) {
    if (argument.rfind(prefix, 0) != 0) continue;
    // For "--window-width=1920" the "=" is at 14 and the prefix is 9 long, so 5 characters,
    // "width", remain. Without an "=" the count becomes huge and substr stops at the end of the
    // text. The value is not looked at, only the name.
    const std::string name = argument.substr(prefix.size(), argument.find('=') - prefix.size());
    if (name == "width" || name == "height" || name == "fullscreen") return true;
  }
  return false;
}

void GraphicsSettingsSubState::onStartUpRes() {
  if (!commandLineSizesWindow(platform::app::Application::get_commandLine())) {
    onChangeRes();
    return;
  }
  // The window keeps the size asked for this run; the saved setting waits
  // for the next run without one. The game was fitted to that window at
  // its start: cameras take the zoom of that fit, so the scale mode's
  // scale (the window over the game at that zoom) brings them to the
  // window's size. At zoom 1 a game fitted at 1.5 would draw 1280 x 720
  // in the top-left of a 1920 x 1080 window.
  flixel::FlxCamera::defaultZoom = FlxG::initialZoom;
  if (auto screen = MusicBeatState::get_musInstance()) screen->fixAspectRatio();
}

}  // namespace options

RT_REFLECT(options::GraphicsSettingsSubState, "options.GraphicsSettingsSubState") {
  using T = options::GraphicsSettingsSubState;
  c.constructor<>();
  c.method("onChangeAntiAliasing", &T::onChangeAntiAliasing);
  c.method("onChangeFramerate", &T::onChangeFramerate);
  c.staticMethod("onChangeRes", &T::onChangeRes);
}
