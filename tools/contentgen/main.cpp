// contentgen --out DIR [--only PREFIX]...
// Writes the game's whole content tree (or the jobs whose names start with
// one of the prefixes) into DIR. The tree is built in DIR + ".tmp" and
// renamed into place only when every job succeeded. The demo mod's jobs
// ("mod/...") write the same way into "mods" beside DIR, with the shipped
// "modsList.txt" next to it.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GenError.h"
#include "Job.h"
#include "Output.h"

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

struct Options {
  fs::path out;
  std::vector<std::string> only;
  bool list = false;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--out" || arg == "--only") && i + 1 < argc) {
      std::string value = argv[++i];
      if (arg == "--out")
        options.out = value;
      else
        options.only.push_back(value);
    } else if (arg == "--list") {
      options.list = true;
    } else {
      throw GenError("unknown argument \"" + arg + "\"; usage: contentgen --out DIR [--only PREFIX]... [--list]");
    }
  }
  if (options.out.empty() && !options.list) throw GenError("missing --out DIR");
  return options;
}

JobList allJobs() {
  JobList jobs;
  addFontJobs(jobs);
  addNoteJobs(jobs);
  addHudJobs(jobs);
  addMenuJobs(jobs);
  addAlphabetJobs(jobs);
  addCharacterJobs(jobs);
  addSoundJobs(jobs);
  addMusicJobs(jobs);
  addSongJobs(jobs);
  addDataJobs(jobs);
  addDialogueJobs(jobs);
  addVideoJobs(jobs);
  addModJobs(jobs);
  return jobs;
}

JobList selectJobs(JobList jobs, const std::vector<std::string>& only) {
  if (only.empty()) return jobs;
  JobList chosen;
  for (Job& job : jobs) {
    bool wanted = std::any_of(only.begin(), only.end(),
                              [&](const std::string& prefix) { return job.name.rfind(prefix, 0) == 0; });
    if (wanted) chosen.push_back(std::move(job));
  }
  if (chosen.empty()) throw GenError("no job matches the --only prefixes");
  return chosen;
}

// Runs the jobs on a few threads, longest (audio) first as listed; the first
// failure stops the remaining jobs and is rethrown.
void runJobs(const JobList& jobs, Output& output) {
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  std::string error;
  auto worker = [&] {
    for (;;) {
      size_t i = next.fetch_add(1);
      if (i >= jobs.size() || failed) return;
      try {
        jobs[i].run(output);
      } catch (const std::exception& e) {
        std::lock_guard lock(errorLock);
        if (!failed.exchange(true)) error = jobs[i].name + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  if (failed) throw GenError(error);
}

bool isModJob(const Job& job) { return job.name.rfind("mod/", 0) == 0; }

// A small file written beside its final name and renamed into place.
void writeFileAtomically(const fs::path& path, const std::string& text) {
  fs::path temp = path;
  temp += ".tmp";
  if (std::FILE* f = std::fopen(temp.string().c_str(), "wb")) {
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
      fs::rename(temp, path);
      return;
    }
  }
  std::error_code ec;
  fs::remove(temp, ec);
  throw GenError("cannot write " + path.string());
}

void removeTree(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// The old tree steps aside before the new one is renamed into place, and
// comes back if that fails: the folder always holds one whole tree.
void replaceTree(const fs::path& fresh, const fs::path& out) {
  fs::path old = out;
  old += ".old";
  removeTree(old);
  bool hadTree = fs::exists(out);
  if (hadTree) fs::rename(out, old);
  std::error_code ec;
  fs::rename(fresh, out, ec);
  if (ec) {
    if (hadTree) fs::rename(old, out);
    throw GenError("cannot move the new tree into " + out.string() + ": " + ec.message());
  }
  removeTree(old);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> temps;
  try {
    Options options = parseOptions(argc, argv);
    JobList jobs = selectJobs(allJobs(), options.only);
    if (options.list) {
      for (const Job& job : jobs) std::printf("%s\n", job.name.c_str());
      return 0;
    }
    fs::path out = fs::absolute(options.out).lexically_normal();
    if (out.filename().empty()) out = out.parent_path();
    JobList modJobs, assetJobs;
    for (Job& job : jobs) (isModJob(job) ? modJobs : assetJobs).push_back(std::move(job));
    jobs = std::move(assetJobs);
    // The audio jobs are the slowest: started first, they do not end the run alone.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
      bool audioA = a.name.rfind("songs/", 0) == 0 || a.name.rfind("music/", 0) == 0;
      bool audioB = b.name.rfind("songs/", 0) == 0 || b.name.rfind("music/", 0) == 0;
      return audioA && !audioB;
    });
    struct Tree {
      const JobList* jobs;
      fs::path out, temp;
    };
    std::vector<Tree> trees;
    if (!jobs.empty()) trees.push_back({&jobs, out, {}});
    if (!modJobs.empty()) trees.push_back({&modJobs, out.parent_path() / "mods", {}});
    for (Tree& tree : trees) {
      tree.temp = tree.out;
      tree.temp += ".tmp";
      temps.push_back(tree.temp);
      removeTree(tree.temp);
      fs::create_directories(tree.temp);
      Output output(tree.temp);
      runJobs(*tree.jobs, output);
    }
    for (const Tree& tree : trees) replaceTree(tree.temp, tree.out);
    if (!modJobs.empty()) writeFileAtomically(out.parent_path() / "modsList.txt", shippedModsList());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentgen: %s\n", e.what());
    for (const fs::path& temp : temps) removeTree(temp);
    return 1;
  }
}
