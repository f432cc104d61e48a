// The demo mod "lamplight": its pack file and icon, a week of its own
// (shown in free play only) that plays an asset song, a script that bobs
// the receptors and one that hangs flickering lanterns with their chime.
// Its files go under mods/ beside assets/; the shipped mods list enables it.

#include <cmath>
#include <filesystem>
#include <vector>

#include "Atlas.h"
#include "Audio.h"
#include "Canvas.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"
#include "Synth.h"

namespace contentgen {

namespace {

constexpr const char* kMod = "lamplight/";

JsonValue amber() { return JsonValue::array({255, 176, 64}); }

void pack(Output& out) {
  JsonValue p = JsonValue::object();
  p.set("name", "Lamplight")
      .set("description", "A lantern-lit evening: the receptors bob on the beat and the drummer glows amber.")
      .set("color", amber())
      .set("restart", false);
  out.writeText(std::string(kMod) + "pack.json", p.dump());
}

// A lantern on a dusk-blue tile.
void icon(Output& out) {
  Canvas c(150, 150);
  c.roundedRect(5, 5, 140, 140, 22);
  c.fillStroke(Rgba::hex(0x1E2A4A), Rgba::hex(0x0E1426), 4);
  // The glow, the lamp's body, its cap and ring.
  for (int i = 6; i >= 1; --i) {
    c.ellipse(75, 84, 10.0 + i * 8, 10.0 + i * 8);
    c.source(Rgba::hex(0xFFB040, 0.07));
    cairo_fill(c.cr());
  }
  c.roundedRect(52, 56, 46, 58, 12);
  c.fillStroke(Rgba::hex(0xFFD8A0), Rgba::hex(0x7A4A10), 4);
  c.roundedRect(47, 46, 56, 12, 4);
  c.fillStroke(Rgba::hex(0x3A2A1A), Rgba::hex(0x1A120A), 3);
  c.roundedRect(47, 112, 56, 10, 4);
  c.fillStroke(Rgba::hex(0x3A2A1A), Rgba::hex(0x1A120A), 3);
  c.ellipse(75, 36, 10, 10);
  c.source(Rgba::hex(0x1A120A));
  cairo_set_line_width(c.cr(), 4);
  cairo_stroke(c.cr());
  c.ellipse(75, 85, 9, 13);
  c.source(Rgba::hex(0xFFF4D0));
  cairo_fill(c.cr());
  out.write(std::string(kMod) + "pack.png", c.png());
}

void modWeek(Output& out) {
  JsonValue w = JsonValue::object();
  w.set("songs", JsonValue::array({JsonValue::array({"Lantern Steps", "dad", amber()})}))
      .set("weekCharacters", JsonValue::array({"dad", "bf", "gf"}))
      .set("weekBackground", "stage")
      .set("weekBefore", "")
      .set("storyName", "Lamplight")
      .set("weekName", "Lamplight")
      .set("freeplayColor", amber())
      .set("startUnlocked", true)
      .set("hideStoryMode", true)
      .set("hideFreeplay", false)
      .set("difficulties", "");
  out.writeText(std::string(kMod) + "weeks/lamplight.json", w.dump());
}

void script(Output& out) {
  out.copy(std::filesystem::path(DV_CONTENTGEN_SOURCE_DIR) / "scripts" / "bounce.lua",
           std::string(kMod) + "scripts/bounce.lua");
}

// One frame of the paper lantern: its glow and flame at `flame` (0..1).
Canvas lanternFrame(double flame) {
  constexpr int kWidth = 96, kHeight = 140;
  Canvas c(kWidth, kHeight);
  const double cx = kWidth / 2.0;
  for (int i = 5; i >= 1; --i) {
    c.ellipse(cx, 82, 16.0 + i * 6 * (0.8 + 0.2 * flame), 16.0 + i * 6 * (0.8 + 0.2 * flame));
    c.source(Rgba::hex(0xFFB040, 0.05 + 0.04 * flame));
    cairo_fill(c.cr());
  }
  // The hook it hangs from, the cord and cap, the paper body with its ribs,
  // the bottom ring.
  c.ellipse(cx, 8, 5, 5);
  c.source(Rgba::hex(0x2A1E12));
  cairo_set_line_width(c.cr(), 2.5);
  cairo_stroke(c.cr());
  c.roundedRect(cx - 2, 12, 4, 18, 2);
  c.source(Rgba::hex(0x2A1E12));
  cairo_fill(c.cr());
  c.roundedRect(cx - 22, 28, 44, 10, 3);
  c.fillStroke(Rgba::hex(0x3A2A1A), Rgba::hex(0x1A120A), 2);
  c.ellipse(cx, 82, 34, 44);
  c.fillStroke(Rgba::hex(0xFF9A30).mix(Rgba::hex(0xFFD8A0), 0.35 + 0.4 * flame), Rgba::hex(0x7A4A10), 3);
  for (double rib : {-18.0, 0.0, 18.0}) {
    c.ellipse(cx, 82, std::abs(rib) + 4, 44);
    c.source(Rgba::hex(0xB06A20, 0.55));
    cairo_set_line_width(c.cr(), 1.5);
    cairo_stroke(c.cr());
  }
  c.roundedRect(cx - 20, 122, 40, 9, 3);
  c.fillStroke(Rgba::hex(0x3A2A1A), Rgba::hex(0x1A120A), 2);
  c.ellipse(cx, 88 - 4 * flame, 6 + 2 * flame, 10 + 4 * flame);
  c.source(Rgba::hex(0xFFF4D0, 0.7 + 0.3 * flame));
  cairo_fill(c.cr());
  return c;
}

// Four frames of a flickering lantern under "lantern flicker".
void lanternAtlas(Output& out) {
  Atlas atlas(std::string(kMod) + "images/lantern");
  std::vector<Canvas> frames;
  for (double flame : {1.0, 0.55, 0.8, 0.35}) frames.push_back(lanternFrame(flame));
  atlas.addAnimation("lantern flicker", std::move(frames));
  atlas.writeSparrow(out);
}

// A small bell: a struck fundamental with two inharmonic partials fading
// faster above it.
void lanternChime(Output& out) {
  Track t(1, 1.2);
  synth::tone(t, 0, 1.1, 988, 988, 0.55, synth::Wave::Sine, 0.002, 0.9);
  synth::tone(t, 0, 0.6, 988 * 2.76, 988 * 2.76, 0.22, synth::Wave::Sine, 0.001, 0.5);
  synth::tone(t, 0, 0.3, 988 * 5.4, 988 * 5.4, 0.1, synth::Wave::Sine, 0.001, 0.25);
  t.normalise(0.6);
  writeOgg(out, std::string(kMod) + "sounds/lanternChime.ogg", t);
}

void lanternScript(Output& out) {
  out.copy(std::filesystem::path(DV_CONTENTGEN_SOURCE_DIR) / "scripts" / "lanterns.lua",
           std::string(kMod) + "scripts/lanterns.lua");
}

}  // namespace

const char* shippedModsList() { return "lamplight|1\n"; }

void addModJobs(JobList& jobs) {
  jobs.push_back({"mod/lamplight/pack", pack});
  jobs.push_back({"mod/lamplight/icon", icon});
  jobs.push_back({"mod/lamplight/week", modWeek});
  jobs.push_back({"mod/lamplight/script", script});
  jobs.push_back({"mod/lamplight/lantern", lanternAtlas});
  jobs.push_back({"mod/lamplight/chime", lanternChime});
  jobs.push_back({"mod/lamplight/lanterns", lanternScript});
}

}  // namespace contentgen
