#include "options/GraphicsSettingsSubState.h"

#include <charconv>

#include "ClientPrefs.h"
#include "MusicBeatState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

namespace options {

namespace {

std::optional<int32_t> positiveInt(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::pair<int32_t, int32_t>> GraphicsSettingsSubState::parseResolution(const std::string& text) {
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
  flixel::FlxG::set_fullscreen(ClientPrefs::screenRes == "FULLSCREEN");
  if (!flixel::FlxG::get_fullscreen()) {
    if (auto size = parseResolution(ClientPrefs::screenRes)) {
      flixel::FlxG::resizeWindow(size->first, size->second);
      flixel::FlxCamera::defaultZoom = 1280.0 / size->first;
    }
  }
  if (auto screen = MusicBeatState::get_musInstance()) screen->fixAspectRatio();
}

}  // namespace options

RT_REFLECT(options::GraphicsSettingsSubState, "options.GraphicsSettingsSubState") {
  c.staticMethod("onChangeRes", &options::GraphicsSettingsSubState::onChangeRes);
}
