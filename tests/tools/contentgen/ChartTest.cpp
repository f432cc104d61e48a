// The charts are playable: shaped as song play reads them, on the song's
// step grid under its tempo map, inside the instrumental, without a note
// starting under a running hold, with both sides singing, at a density
// fitting the difficulty; and the music follows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ContentFiles.h"

namespace cf = contentfiles;

namespace {

// The chart, its audio and these expected values have to agree: a song whose opponent, tempo or
// length changes needs the same change here, or the header and tempo tests fail.
struct SongCase {
  std::string name;
  std::string opponent;
  // The synthesiser's tempo map: (first section, bpm).
  std::vector<std::pair<int, double>> tempo;
  // Compared with the decoded length of Inst.ogg within 3 seconds, so 80 accepts 77 to 83.
  double seconds;  // about
};

// Each tempo list starts at section 0 and rises by section, because bpmAt takes the first entry as
// its base and lets the last matching one win.
const std::vector<SongCase>& songs() {
  static const std::vector<SongCase> cases = {
      {"Tutorial", "gf", {{0, 100}}, 64},
      {"Lantern Steps", "dad", {{0, 120}}, 72},
      {"Copper Tide", "dad", {{0, 140}, {16, 160}}, 80},
  };
  return cases;
}

// The suffix goes between the song's folder name and ".json". The note limit counts both sides
// together, averaged over the whole instrumental: at 2 a second, a 64-second song may hold 128
// notes.
struct DifficultyCase {
  const char* suffix;
  double maxNotesPerSecond;
};
const DifficultyCase kDifficulties[] = {{"-easy", 2}, {"", 4}, {"-hard", 8}};

// "Lantern Steps" with "-hard" gives data/lantern-steps/lantern-steps-hard.json under the root.
std::filesystem::path chartPath(const std::string& song, const std::string& suffix) {
  std::string folder = cf::formatToSongPath(song);
  return cf::root() / "data" / folder / (folder + suffix + ".json");
}

// A chart note with its lane already resolved into a side and a direction from 0 to 3. Times are
// in milliseconds.
struct Note {
  double time, hold;
  bool player;
  int direction;
  std::string type;
};

// Flattens the sections in file order; a caller that needs time order has to sort the result.
std::vector<Note> notesOf(const cf::Json& song) {
  std::vector<Note> notes;
  for (cf::Json section : cf::items(song["notes"])) {
    bool mustHit = cf::flag(section["mustHitSection"]);
    for (cf::Json n : cf::items(section["sectionNotes"])) {
      int lane = cf::integer(n.at(1));
      // The fourth element is optional. A note without it, or with something other than a string
      // there, becomes a plain note and does not fail the test.
      std::string type = cf::size(n) > 3 && cf::isString(n.at(3)) ? cf::text(n.at(3)) : "";
      // Lanes 0 to 3 belong to the side the section is for, 4 to 7 to the other. Lane 5 is the
      // opponent's direction 1 when mustHit is true, and the player's direction 1 when it is
      // false.
      notes.push_back({cf::number(n.at(0)), cf::number(n.at(2)), (lane < 4) == mustHit, lane % 4, type});
    }
  }
  return notes;
}

// The last entry that starts at or before the section wins: for Copper Tide, section 15 gives 140
// and section 16 gives 160.
double bpmAt(const SongCase& c, int section) {
  double bpm = c.tempo.front().second;
  for (const auto& [from, value] : c.tempo)
    if (section >= from) bpm = value;
  return bpm;
}

}  // namespace

TEST(Charts, HeaderAsSongPlayReadsIt) {
  for (const SongCase& c : songs())
    for (const DifficultyCase& d : kDifficulties) {
      SCOPED_TRACE(c.name + d.suffix);
      cf::JsonFile doc = cf::readJson(chartPath(c.name, d.suffix));
      // A fatal check, because each lookup below would otherwise report the same missing object
      // again. It ends the whole test, so later songs and difficulties are not looked at.
      ASSERT_TRUE(cf::has(doc, "song") && cf::isObject(doc["song"]));
      const cf::Json song = doc["song"];
      EXPECT_EQ(cf::text(song["song"]), c.name);
      EXPECT_EQ(cf::text(song["player1"]), "bf");
      EXPECT_EQ(cf::text(song["player2"]), c.opponent);
      EXPECT_EQ(cf::text(song["gfVersion"]), "gf");
      EXPECT_EQ(cf::text(song["stage"]), "stage");
      EXPECT_EQ(cf::text(song["arrowSkin"]), "NOTE_assets");
      EXPECT_EQ(cf::text(song["splashSkin"]), "noteSplashes");
      EXPECT_TRUE(cf::flag(song["needsVoices"]));
      EXPECT_GT(cf::number(song["speed"]), 0);
      EXPECT_TRUE(cf::isArray(song["events"]));
      for (cf::Json section : cf::items(song["notes"])) {
        // The kick test builds on this length: it places four beats of four steps in every
        // section.
        EXPECT_EQ(cf::integer(section["lengthInSteps"]), 16);
        EXPECT_EQ(cf::integer(section["typeOfSection"]), 0);
        for (cf::Json n : cf::items(section["sectionNotes"])) {
          // Time, lane and hold length must be there before the lane is read by index.
          ASSERT_GE(cf::size(n), 3u);
          EXPECT_TRUE(cf::integer(n.at(1)) >= 0 && cf::integer(n.at(1)) < 8);
        }
      }
    }
}

TEST(Charts, TempoMapIsTheSynthesisers) {
  for (const SongCase& c : songs())
    for (const DifficultyCase& d : kDifficulties) {
      SCOPED_TRACE(c.name + d.suffix);
      cf::JsonFile doc = cf::readJson(chartPath(c.name, d.suffix));
      std::vector<cf::SectionTiming> map = cf::tempoMapOf(doc["song"]);
      // The map has one entry more than the chart has sections, the end of the last one, so the
      // loop stops before it.
      for (size_t s = 0; s + 1 < map.size(); ++s) EXPECT_DOUBLE_EQ(map[s].bpm, bpmAt(c, static_cast<int>(s))) << s;
      double instrumental = cf::oggSeconds(cf::root() / "songs" / cf::formatToSongPath(c.name) / "Inst.ogg");
      EXPECT_NEAR(instrumental, c.seconds, 3.0);
      // The last entry is where the final section ends. At 100 bpm a section lasts 2400 ms, so a
      // 64-second instrumental has room for 26 of them (62.4 s).
      EXPECT_LE(map.back().startMs, instrumental * 1000.0);
    }
}

TEST(Charts, NotesArePlayable) {
  for (const SongCase& c : songs()) {
    double endMs = cf::oggSeconds(cf::root() / "songs" / cf::formatToSongPath(c.name) / "Inst.ogg") * 1000.0;
    for (const DifficultyCase& d : kDifficulties) {
      SCOPED_TRACE(c.name + d.suffix);
      cf::JsonFile doc = cf::readJson(chartPath(c.name, d.suffix));
      std::vector<cf::SectionTiming> map = cf::tempoMapOf(doc["song"]);
      std::vector<Note> notes = notesOf(doc["song"]);
      size_t player = 0, opponent = 0;
      std::map<std::pair<bool, int>, double> holdEnds;  // by receptor
      // The hold check needs time order: a hold's end has to be stored before the notes that could
      // start under it are compared.
      std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.time < b.time; });
      for (const Note& n : notes) {
        (n.player ? player : opponent) += 1;
        EXPECT_GE(n.time, 0);
        EXPECT_LE(n.time + n.hold, endMs);
        // On the step grid of the section it falls in.
        auto section = std::upper_bound(map.begin(), map.end(), n.time + 0.01,
                                        [](double t, const cf::SectionTiming& s) { return t < s.startMs; });
        // The search gives the first section that starts after the note. Were that the first
        // section of all, stepping back would leave the vector. The 0.01 ms slack puts a note
        // rounded just below a boundary into the section it opens.
        ASSERT_NE(section, map.begin());
        --section;
        double steps = (n.time - section->startMs) / section->stepMs;
        // The distance to the nearest step is turned back into milliseconds, so the tolerance is
        // the same at every tempo. At 120 bpm a step is 125 ms: a note 1010 ms into its section is
        // at step 8.08, 10 ms off, and fails.
        EXPECT_NEAR((steps - std::round(steps)) * section->stepMs, 0, 0.01) << n.time;
        auto key = std::make_pair(n.player, n.direction);
        auto running = holdEnds.find(key);
        if (running != holdEnds.end()) {
          // Strictly later: after a hold from 1000 to 1500 ms, a note at 1500 on the same receptor
          // fails. A plain note stores its own time as the end, so two notes at one time on one
          // receptor fail too.
          EXPECT_GT(n.time, running->second) << "a note under a hold at " << n.time;
        }
        holdEnds[key] = n.time + n.hold;
      }
      EXPECT_GT(player, 0u);
      EXPECT_GT(opponent, 0u);
      EXPECT_LE(static_cast<double>(notes.size()) / (endMs / 1000.0), d.maxNotesPerSecond);
    }
  }
}

TEST(Charts, CopperTideHasHazardsAndEvents) {
  cf::JsonFile hard = cf::readJson(chartPath("Copper Tide", "-hard"));
  size_t hurt = 0;
  for (const Note& n : notesOf(hard["song"])) hurt += n.type == "Hurt Note";
  EXPECT_GT(hurt, 0u);
  cf::JsonFile events = cf::readJson(cf::root() / "data/copper-tide/events.json");
  std::vector<std::string> names;
  // Below zero, so a first group at 0 passes. Groups may share a time but not go back.
  double last = -1;
  for (cf::Json group : cf::items(events["song"]["events"])) {
    EXPECT_GE(cf::number(group.at(0)), last);
    last = cf::number(group.at(0));
    for (cf::Json e : cf::items(group.at(1))) {
      ASSERT_EQ(cf::size(e), 3u);
      names.push_back(cf::text(e.at(0)));
    }
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "Add Camera Zoom"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Hey!"), names.end());
}

TEST(Music, KicksFallOnTheChartsBeats) {
  for (const SongCase& c : songs()) {
    SCOPED_TRACE(c.name);
    cf::JsonFile doc = cf::readJson(chartPath(c.name, ""));
    std::vector<cf::SectionTiming> map = cf::tempoMapOf(doc["song"]);
    std::vector<double> beats;
    // At 120 bpm a section starting at 0 gives beats at 0, 500, 1000 and 1500 ms. The map's
    // closing entry is left out because no section starts there.
    for (size_t s = 0; s + 1 < map.size(); ++s)
      for (int b = 0; b < 4; ++b) beats.push_back(map[s].startMs + b * 4 * map[s].stepMs);
    cf::Audio inst = cf::decodeOgg(cf::root() / "songs" / cf::formatToSongPath(c.name) / "Inst.ogg");
    // The 200 Hz low pass leaves the low drums. The 12 ms window outlasts half a period of tones
    // down to about 42 Hz, so their zero crossings do not split a kick in two.
    std::vector<double> kicks = cf::onsets(inst, {200, 12, 0.5, 0.3, 30});
    // 120 beats ask for at least 108 kicks. One section already asks for 3, which also keeps the
    // mean below from dividing by zero.
    ASSERT_GE(kicks.size(), beats.size() * 9 / 10);
    double total = 0;
    for (double k : kicks) {
      // The nearest beat is either the first one not before the kick or the one ahead of it. With
      // beats at 500 and 1000, a kick at 504 is 496 from one and 4 from the other, so 4 counts.
      auto near = std::lower_bound(beats.begin(), beats.end(), k);
      double d = 1e9;
      if (near != beats.end()) d = std::min(d, *near - k);
      if (near != beats.begin()) d = std::min(d, k - *(near - 1));
      total += d;
    }
    // The mean is judged, not each kick: one kick in a hundred that is 250 ms off adds 2.5 ms.
    EXPECT_LE(total / static_cast<double>(kicks.size()), 5.0);
  }
}

TEST(Music, TheSongMixKeepsHeadroom) {
  // Song play plays both tracks at full volume: their sum stays under -1 dBFS.
  const double limit = std::pow(10.0, -1.0 / 20);
  for (const SongCase& c : songs()) {
    SCOPED_TRACE(c.name);
    const auto folder = cf::root() / "songs" / cf::formatToSongPath(c.name);
    cf::Audio inst = cf::decodeOgg(folder / "Inst.ogg");
    cf::Audio voices = cf::decodeOgg(folder / "Voices.ogg");
    // The samples are added index by index, which pairs the same moment and channel only when both
    // files have the same channel count.
    ASSERT_EQ(inst.channels, voices.channels);
    // The shorter track counts as silence after its end, so the longer one's tail is measured too.
    const size_t n = std::max(inst.interleaved.size(), voices.interleaved.size());
    double peak = 0, power = 0;
    for (size_t i = 0; i < n; ++i) {
      const double s = (i < inst.interleaved.size() ? inst.interleaved[i] : 0.0) +
                       (i < voices.interleaved.size() ? voices.interleaved[i] : 0.0);
      peak = std::max(peak, std::fabs(s));
      power += s * s;
    }
    EXPECT_LT(peak, limit);
    // The root mean square of the sum, about -26 dBFS at the limit; without it a nearly silent mix
    // would pass the peak check.
    EXPECT_GT(std::sqrt(power / static_cast<double>(n)), 0.05) << "still a full-bodied mix";
  }
}

TEST(Music, VoicesSingEveryHardNote) {
  for (const SongCase& c : songs()) {
    SCOPED_TRACE(c.name);
    cf::JsonFile doc = cf::readJson(chartPath(c.name, "-hard"));
    cf::Audio voices = cf::decodeOgg(cf::root() / "songs" / cf::formatToSongPath(c.name) / "Voices.ogg");
    // No low pass here, and short times: a new onset can be heard about 14 ms after the last loud
    // frame, the 6 ms window plus 8 ms of quiet.
    std::vector<double> sung = cf::onsets(voices, {0, 6, 0.05, 0.01, 8});
    for (const Note& n : notesOf(doc["song"])) {
      // Finds the first onset from 10 ms before the note; it must come no later than 10 ms after,
      // so a note at 1000 accepts 990 to 1010. Each note searches alone, so notes struck together
      // may share one onset.
      auto near = std::lower_bound(sung.begin(), sung.end(), n.time - 10.0);
      EXPECT_TRUE(near != sung.end() && *near <= n.time + 10.0) << "no vocal onset near " << n.time;
    }
  }
}
