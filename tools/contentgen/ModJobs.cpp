// The demo mod "lamplight": its pack file and icon, a week of its own
// (shown in free play only) that plays an asset song, and a script that
// bobs the receptors. Its files go under mods/ beside assets/; the shipped
// mods list enables it.

#include <cmath>
#include <filesystem>

#include "Canvas.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"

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

void week(Output& out) {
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

}  // namespace

const char* shippedModsList() { return "lamplight|1\n"; }

void addModJobs(JobList& jobs) {
  jobs.push_back({"mod/lamplight/pack", pack});
  jobs.push_back({"mod/lamplight/icon", icon});
  jobs.push_back({"mod/lamplight/week", week});
  jobs.push_back({"mod/lamplight/script", script});
}

}  // namespace contentgen
