/*
 * These functions leave the job list they are given unchanged.
 */
#include "Job.h"
namespace contentgen {
void addSoundJobs(JobList&) {}
void addMusicJobs(JobList&) {}
void addSongJobs(JobList&) {}
void addDataJobs(JobList&) {}
}
