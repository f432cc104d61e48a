#pragma once
// One unit of generation: a name ("images/checkboxanim", "songs/tutorial")
// that `--only` selects by prefix, and the work that writes its files.

#include <functional>
#include <string>
#include <vector>

namespace contentgen {

class Output;

struct Job {
  std::string name;
  std::function<void(Output&)> run;
};

using JobList = std::vector<Job>;

// Each group adds its jobs; main collects them all.
void addFontJobs(JobList& jobs);
void addNoteJobs(JobList& jobs);
void addHudJobs(JobList& jobs);
void addMenuJobs(JobList& jobs);
void addAlphabetJobs(JobList& jobs);
void addCharacterJobs(JobList& jobs);
void addSoundJobs(JobList& jobs);
void addMusicJobs(JobList& jobs);
void addSongJobs(JobList& jobs);
void addDataJobs(JobList& jobs);
// The speech-bubble dialogue: bubble, portraits, sounds and the tutorial's lines.
void addDialogueJobs(JobList& jobs);
// The demo mod: jobs named "mod/..." write into the mods/ folder beside the
// assets, and the game folder gets the shipped mods list that enables it.
void addModJobs(JobList& jobs);
// The cut-scene clip "videos/intro.mp4", encoded by the ffmpeg program.
void addVideoJobs(JobList& jobs);
const char* shippedModsList();

}  // namespace contentgen
