// The cut-scene clip: 30 frames of four solid quadrants (their colours
// change at frame 15) and a one-second tone, encoded by the ffmpeg program
// (H.264 and AAC in MP4). ffmpeg is started with an argument vector, never
// through a shell; without it the job fails with a message naming the
// package to install.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GenError.h"
#include "Job.h"
#include "Output.h"
#include "Synth.h"

extern char** environ;

namespace contentgen {

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFps = 30;
constexpr int kFrames = 30;
// The frame from which the second set of colours shows.
constexpr int kSwitchFrame = 15;

// Top-left, top-right, bottom-left, bottom-right, as 0xRRGGBB. The video
// tests look for these colours in the decoded frames.
constexpr std::array<uint32_t, 4> kFirstColours = {0xE02828, 0x28C83C, 0x283CDC, 0xF0DC28};
constexpr std::array<uint32_t, 4> kSecondColours = {0x283CDC, 0xF0DC28, 0xE02828, 0x28C83C};

// All frames one after the other as rgb24.
std::vector<uint8_t> drawFrames() {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(kWidth) * kHeight * 3 * kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto& colours = frame < kSwitchFrame ? kFirstColours : kSecondColours;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t c = colours[(y >= kHeight / 2 ? 2 : 0) + (x >= kWidth / 2 ? 1 : 0)];
        rgb.push_back(static_cast<uint8_t>(c >> 16));
        rgb.push_back(static_cast<uint8_t>(c >> 8));
        rgb.push_back(static_cast<uint8_t>(c));
      }
  }
  return rgb;
}

void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A one-second 440 Hz tone as 16-bit mono WAV.
std::vector<uint8_t> toneWav() {
  Track t(1, static_cast<double>(kFrames) / kFps);
  synth::tone(t, 0, 1.0, 440, 440, 0.5, synth::Wave::Sine, 0.01, 0.1);
  const auto dataBytes = static_cast<uint32_t>(t.samples().size() * 2);
  std::vector<uint8_t> wav;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  putLe(wav, 36 + dataBytes, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(wav, 16, 4);
  putLe(wav, 1, 2);  // PCM
  putLe(wav, 1, 2);  // mono
  putLe(wav, kRate, 4);
  putLe(wav, kRate * 2, 4);
  putLe(wav, 2, 2);
  putLe(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  putLe(wav, dataBytes, 4);
  for (float s : t.samples()) {
    float clamped = s < -1.f ? -1.f : (s > 1.f ? 1.f : s);
    putLe(wav, static_cast<uint32_t>(static_cast<int16_t>(clamped * 32767.f)) & 0xFFFF, 2);
  }
  return wav;
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw GenError("cannot write " + path.string());
}

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GenError("cannot read " + path.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scratch folder of its own, removed when the job is done.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "contentgen-video-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw GenError(std::string("cannot make a scratch folder: ") + std::strerror(errno));
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  fs::path path;
};

// Runs a program found on PATH with these arguments and no standard input;
// its messages go to our standard error. Fails unless it exits with 0.
void runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc == ENOENT)
    throw GenError("the program \"" + args[0] + "\" was not found on PATH; install the Debian package \"" + args[0] +
                   "\" (tools/install-deps.sh does)");
  if (rc != 0) throw GenError("cannot start \"" + args[0] + "\": " + std::strerror(rc));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw GenError("lost track of \"" + args[0] + "\": " + std::strerror(errno));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw GenError("\"" + args[0] + "\" failed (" +
                   (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status))) +
                   ")");
}

void introClip(Output& out) {
  ScratchDir scratch;
  const fs::path frames = scratch.path / "frames.rgb";
  const fs::path tone = scratch.path / "tone.wav";
  const fs::path clip = scratch.path / "intro.mp4";
  writeFile(frames, drawFrames());
  writeFile(tone, toneWav());
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  // Bit-exact flags and no metadata: the same frames give the same bytes.
  runProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
              "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-r", std::to_string(kFps), "-i", frames.string(),
              "-i", tone.string(), "-map", "0:v", "-map", "1:a",
              "-c:v", "libx264", "-threads", "1", "-pix_fmt", "yuv420p",
              "-c:a", "aac", "-b:a", "64k", "-shortest",
              "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
              "-movflags", "+faststart", clip.string()});
  std::vector<uint8_t> bytes = readFile(clip);
  out.write("videos/intro.mp4", bytes);
}

}  // namespace

void addVideoJobs(JobList& jobs) { jobs.push_back({"videos/intro", introClip}); }

}  // namespace contentgen
