#include "Job.h"
namespace contentgen {
void addAlphabetJobs(JobList&) {}
void addSoundJobs(JobList&) {}
void addMusicJobs(JobList&) {}
void addSongJobs(JobList&) {}
void addDataJobs(JobList&) {}
}
