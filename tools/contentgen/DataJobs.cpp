// The plain data files: the stage, the weeks, the title layout and the
// intro lines.

#include "Composer.h"
#include "Figure.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"

namespace contentgen {

namespace {

JsonValue pair(double x, double y) { return JsonValue::array({x, y}); }
JsonValue colour(int r, int g, int b) { return JsonValue::array({r, g, b}); }

void stage(Output& out) {
  JsonValue s = JsonValue::object();
  // The girlfriend's y works out as 390 - 80 = 310. Her frames carry that much clear room above
  // the head, so using the shared constant keeps her drawn head at the same height on the stage if
  // the room changes.
  s.set("directory", "")
      .set("defaultZoom", 0.9)
      .set("isPixelStage", false)
      .set("boyfriend", pair(770, 100))
      .set("girlfriend", pair(400, 390 - kGirlfriendRoomAbove))
      .set("opponent", pair(100, 100));
  out.writeText("stages/stage.json", s.dump());
}

// Fills in the fields both weeks share, such as background and freeplay colour, and leaves the
// differing ones to the caller. The two JSON arrays are taken by value and moved into the result.
JsonValue week(JsonValue songs, JsonValue characters, const std::string& before, const std::string& story,
               const std::string& name, bool unlocked) {
  JsonValue w = JsonValue::object();
  w.set("songs", std::move(songs))
      .set("weekCharacters", std::move(characters))
      .set("weekBackground", "stage")
      .set("weekBefore", before)
      .set("storyName", story)
      .set("weekName", name)
      .set("freeplayColor", colour(146, 113, 253))
      .set("startUnlocked", unlocked)
      .set("hideStoryMode", false)
      .set("hideFreeplay", false)
      .set("difficulties", "");
  return w;
}

// The entries of weekList.txt are the base names of the JSON files written below, and week1 names
// "tutorial" as the week before it. Renaming a week means changing all of these together.
void weeks(Output& out) {
  out.writeText("weeks/weekList.txt", "tutorial\nweek1\n");
  JsonValue tutorialSongs = JsonValue::array({JsonValue::array({"Tutorial", "gf", colour(216, 67, 62)})});
  out.writeText("weeks/tutorial.json", week(std::move(tutorialSongs), JsonValue::array({"", "bf", "gf"}), "",
                                            "Learn the Beat", "First Steps", true)
                                           .dump());
  // Song names and opponents are typed again here and must stay equal to the name and opponent
  // fields in songPlans; nothing in this function checks them.
  JsonValue weekSongs = JsonValue::array({JsonValue::array({"Lantern Steps", "dad", colour(91, 58, 140)}),
                                          JsonValue::array({"Copper Tide", "dad", colour(91, 58, 140)})});
  out.writeText("weeks/week1.json", week(std::move(weekSongs), JsonValue::array({"dad", "bf", "gf"}), "tutorial",
                                         "The Drummer by the Harbour", "Lantern Night", false)
                                        .dump());
}

void title(Output& out) {
  JsonValue layout = JsonValue::object();
  // The tempo comes from kMenuBpm instead of a literal, so the layout follows when that constant
  // changes.
  layout.set("titlex", 40)
      .set("titley", 40)
      .set("startx", 190)
      .set("starty", 590)
      .set("gfx", 760)
      .set("gfy", 200)
      .set("backgroundSprite", "")
      .set("bpm", kMenuBpm);
  out.writeText("images/gfDanceTitle.json", layout.dump());
  // One entry per line, "first--second"; no trailing line, which would be
  // an empty entry.
  const char* lines[] = {"keep the rhythm--keep the lantern lit",
                         "four lanes--one heartbeat",
                         "tap on the beat--hold on the long notes",
                         "every drum--has a story",
                         "the harbour hums--the drums answer",
                         "press on--the beat goes on",
                         "left down up right--and again",
                         "no wrong notes--only new songs",
                         "tune the skins--tighten the sticks",
                         "a quiet night--a loud stage"};
  std::string text;
  for (const char* line : lines) {
    // The newline goes before each entry but the first, so ten entries get nine newlines. This
    // relies on the first entry not being empty, since empty text is what marks the start.
    if (!text.empty()) text += '\n';
    text += line;
  }
  out.writeText("data/introText.txt", text);
}

}  // namespace

// A job may write several files: "weeks" produces the list and both week files.
void addDataJobs(JobList& jobs) {
  jobs.push_back({"stages/stage", stage});
  jobs.push_back({"weeks", weeks});
  jobs.push_back({"images/gfDanceTitle", title});
}

}  // namespace contentgen
