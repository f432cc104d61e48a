// The shader effect functions of GroovakLua: effects laid over a camera or
// put on one object, clearing a camera's effects, and the scripts' own
// debug prints.
#include <algorithm>

#include "GroovakLua.h"
#include "PlayState.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Reflection.h"
#include "shaders/BloomEffect.h"
#include "shaders/ChromaticAberrationEffect.h"
#include "shaders/DistortBGEffect.h"
#include "shaders/GlitchEffect.h"
#include "shaders/GrainEffect.h"
#include "shaders/GreyscaleEffect.h"
#include "shaders/InvertColorsEffect.h"
#include "shaders/PulseEffect.h"
#include "shaders/ScanlineEffect.h"
#include "shaders/ThreeDEffect.h"
#include "shaders/TiltshiftEffect.h"
#include "shaders/VCRDistortionEffect.h"

using platform::lua::LuaParameterConversion;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace lua_effects {

// The lambda's parameter types decide how script arguments are converted. In the functions below,
// a std::optional parameter may be left out and gets its default from value_or, while a plain one
// has no default here.
template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

// Whether attaching to `target` reaches a camera or an object.
bool reaches(const PlayState& play, const std::string& target) {
  // Only the camera names ignore case, so "camHUD" matches "camhud". Tags and field names are
  // looked up below exactly as the script wrote them.
  std::string name = target;
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative numbers,
  // which is undefined.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* camera : {"camgame", "game", "camhud", "hud", "camother", "other"})
    if (name == camera) return true;
  if (play.modchartSprites->find(target) || play.modchartTexts->find(target)) return true;
  // A field counts only when it holds an object, so the name of a number or a text reaches
  // nothing. The const_cast is there because getField takes a mutable reference; the play state is
  // only read.
  return platform::rt::Reflection::hasField(play, target) &&
         platform::rt::Reflection::getField(const_cast<PlayState&>(play), target).isObject();
}

// Hands the effect to song play; an effect that reaches nothing keeps no
// per-frame update.
void attach(const std::string& target, const Ref<platform::rt::Object>& effect) {
  auto play = PlayState::get_instance();
  if (!play) return;
  if (!reaches(*play, target)) {
    auto& updates = play->shaderUpdates;
    // The effect was made before attach ran, so an update keyed to it may already be in the list
    // and would go on running for nothing. Entries without a key, or keyed to another target,
    // stay.
    updates.erase(std::remove_if(updates.begin(), updates.end(),
                                 [&](const Callable& u) { return u.key() && u.key()->target == effect.get(); }),
                  updates.end());
    return;
  }
  play->addShaderToCamera(target, effect);
}

// The caller names E and the argument types are deduced. The arguments reach E's constructor in
// the order given, so a changed constructor order must be followed at the add call.
template <class E, class... A>
void add(const std::string& target, A... args) {
  attach(target, make<E>(args...));
}

Callable addChromaticAbberationEffect(GroovakLua&) {
  return hostFunction([](std::string target, std::optional<double> offset) {
    add<ChromaticAberrationEffect>(target, offset.value_or(0.005));
  });
}

Callable addScanlineEffect(GroovakLua&) {
  return hostFunction([](std::string target, bool lockAlpha) { add<ScanlineEffect>(target, lockAlpha); });
}

Callable addGrainEffect(GroovakLua&) {
  return hostFunction([](std::string target, double grainSize, double lumAmount, bool lockAlpha) {
    add<GrainEffect>(target, grainSize, lumAmount, lockAlpha);
  });
}

Callable addTiltshiftEffect(GroovakLua&) {
  return hostFunction([](std::string target, double blurAmount, double center) {
    add<TiltshiftEffect>(target, blurAmount, center);
  });
}

Callable addVCREffect(GroovakLua&) {
  // The three switches are on unless the script passes false; only target and glitchFactor have no
  // default.
  return hostFunction([](std::string target, double glitchFactor, std::optional<bool> distortion,
                         std::optional<bool> perspective, std::optional<bool> vignetteMoving) {
    add<VCRDistortionEffect>(target, glitchFactor, distortion.value_or(true), perspective.value_or(true),
                             vignetteMoving.value_or(true));
  });
}

// One body serves the three effects that take speed, frequency and amplitude in that order. The
// registration table picks E, and an argument left out becomes 0.1.
template <class E>
Callable addWaveEffect(GroovakLua&) {
  return hostFunction([](std::string target, std::optional<double> speed, std::optional<double> frequency,
                         std::optional<double> amplitude) {
    add<E>(target, speed.value_or(0.1), frequency.value_or(0.1), amplitude.value_or(0.1));
  });
}

Callable addInvertEffect(GroovakLua&) {
  return hostFunction([](std::string target, bool lockAlpha) { add<InvertColorsEffect>(target, lockAlpha); });
}

Callable addGreyscaleEffect(GroovakLua&) {
  return hostFunction([](std::string target) { add<GreyscaleEffect>(target); });
}

Callable add3DEffect(GroovakLua&) {
  return hostFunction([](std::string target, double xrotation, double yrotation, double zrotation, double depth) {
    add<ThreeDEffect>(target, xrotation, yrotation, zrotation, depth);
  });
}

Callable addBloomEffect(GroovakLua&) {
  return hostFunction([](std::string target, std::optional<double> intensity, std::optional<double> blurSize) {
    // Scripts pass intensity first, but the constructor takes the blur first. The blur is scaled
    // down by 512: a blurSize of 2 becomes 0.00390625, and one left out becomes 1/512.
    add<BloomEffect>(target, blurSize.value_or(1.0) / 512.0, intensity.value_or(0.35));
  });
}

Callable clearEffects(GroovakLua&) {
  return hostFunction([](std::string target) {
    // The play state is looked up when the script calls, not at registration, so a call outside
    // song play does nothing.
    if (auto play = PlayState::get_instance()) play->clearShaderFromCamera(target);
  });
}

// -- Debug prints -----------------------------------------------------------------------------------

std::string printed(const Value& v) { return v.isNull() ? std::string() : LuaParameterConversion::textOf(v); }

Callable debugPrint(GroovakLua& script) {
  // The callable holds the script by reference and must not outlive it. The five values are joined
  // without a separator and null adds nothing, so "x", 1 and three nulls give "x1".
  return hostFunction([&script](Value a, Value b, Value c, Value d, Value e) {
    script.luaTrace(printed(a) + printed(b) + printed(c) + printed(d) + printed(e), true, false);
  });
}

}  // namespace lua_effects

// The number decides the place in the full list, which GroovakLua::registrations sorts, so the
// order of rows here does not matter. Both spellings of greyscale lead to the same function.
std::vector<GroovakLua::Registration> GroovakLua::effectRegistrations() {
  return {
      {102, "debugPrint", &lua_effects::debugPrint},
      {131, "addChromaticAbberationEffect", &lua_effects::addChromaticAbberationEffect},
      {132, "addScanlineEffect", &lua_effects::addScanlineEffect},
      {133, "addGrainEffect", &lua_effects::addGrainEffect},
      {134, "addTiltshiftEffect", &lua_effects::addTiltshiftEffect},
      {135, "addVCREffect", &lua_effects::addVCREffect},
      {136, "addGlitchEffect", &lua_effects::addWaveEffect<GlitchEffect>},
      {137, "addPulseEffect", &lua_effects::addWaveEffect<PulseEffect>},
      {138, "addDistortionEffect", &lua_effects::addWaveEffect<DistortBGEffect>},
      {139, "addInvertEffect", &lua_effects::addInvertEffect},
      {140, "addGreyscaleEffect", &lua_effects::addGreyscaleEffect},
      {141, "addGrayscaleEffect", &lua_effects::addGreyscaleEffect},
      {142, "add3DEffect", &lua_effects::add3DEffect},
      {143, "addBloomEffect", &lua_effects::addBloomEffect},
      {144, "clearEffects", &lua_effects::clearEffects},
  };
}
