#include "Job.h"
namespace contentgen {
void addMenuJobs(JobList&) {}
void addAlphabetJobs(JobList&) {}
void addSoundJobs(JobList&) {}
void addMusicJobs(JobList&) {}
void addSongJobs(JobList&) {}
void addDataJobs(JobList&) {}
}
