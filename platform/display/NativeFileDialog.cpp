/*
 * Shows file choosers by running zenity or kdialog as a child process when the setting asks for
 * it, and hands over to the fallback dialog when none can be started. browse() and save() go
 * through start(), which spawns the program with pipes on its output and returns at once. The
 * answer comes only through poll(), which has to be called repeatedly: it gathers output, notices
 * programs that have ended and lets answer() turn exit status and text into one result on the
 * FileReference.
 */
#include "platform/display/NativeFileDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/display/FileFilter.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"

extern char** environ;

namespace platform::display {

using platform::rt::Ref;

namespace {

// A dialog prints one path; anything much longer is not an answer.
constexpr size_t OUTPUT_LIMIT = 64 * 1024;
// Exit code of both programs when the user cancels.
constexpr int CANCELLED = 1;

bool onKdeDesktop() {
  // The variable can hold a colon-separated list, so KDE is searched for rather than compared.
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return desktop && std::strstr(desktop, "KDE");
}

std::string firstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Takes the last line, ignoring trailing line ends, because toolkit warnings can come before the
// message that matters.
std::string lastLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  size_t at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

// "*.json *.JSON" for each extension of the filters: the desktops match
// patterns by case, our panel does not.
std::string patterns(const FileFilter& filter) {
  std::string out;
  for (const std::string& ext : filter.extensions()) {
    std::string upper = ext;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += (out.empty() ? "" : " ") + std::string("*.") + ext;
    if (upper != ext) out += " *." + upper;
  }
  return out;
}

std::string describe(const FileFilter& filter) {
  return filter.description.empty() ? filter.extension : filter.description;
}

// Without this, read() in drain() would block poll() while the dialog is open. Flags already set
// are kept.
void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

NativeFileDialog::NativeFileDialog(std::shared_ptr<FileDialogBackend> fallback) : _fallback(std::move(fallback)) {}

NativeFileDialog::~NativeFileDialog() {
  // Nothing is answered any more: the program goes with the dialog.
  for (Running& run : _running) {
    ::kill(run.pid, SIGTERM);
    ::waitpid(run.pid, nullptr, 0);
    closePipes(run);
  }
}

// Returns an absolute path, since posix_spawn() does not search PATH. Empty and relative entries
// are skipped, so the result does not depend on the working directory.
std::string NativeFileDialog::findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty() || name.find('/') != std::string::npos) return "";
  std::string list = path;
  for (size_t from = 0; from <= list.size();) {
    size_t to = list.find(':', from);
    if (to == std::string::npos) to = list.size();
    std::string folder = list.substr(from, to - from);
    from = to + 1;
    if (folder.empty() || folder[0] != '/') continue;
    std::string candidate = folder + "/" + name;
    struct stat info {};
    // A folder can carry the execute bit too, hence the test for a regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

// An empty result makes start() return false, which sends the caller to the fallback.
std::string NativeFileDialog::chosenProgram() {
  const char* setting = std::getenv(SETTING);
  if (!setting || std::string(setting) != NATIVE) return "";
  const char* order[] = {"zenity", "kdialog"};
  if (onKdeDesktop()) std::swap(order[0], order[1]);
  for (const char* name : order) {
    std::string found = findOnPath(name);
    if (!found.empty()) return found;
  }
  RT_TRACE(std::string(SETTING) + "=native, but neither zenity nor kdialog is on PATH: using the game's own file dialog");
  return "";
}

// Builds argv, program first; no shell is involved, so spaces need no quotes. For description
// Images and extension png, kdialog gets *.png *.PNG|Images, with all filters as lines of one last
// argument, while zenity gets a separate option per filter, Images | *.png *.PNG.
std::vector<std::string> NativeFileDialog::arguments(const std::string& program, bool saving, const std::string& start,
                                                     const std::vector<Ref<FileFilter>>& filters) {
  const std::string title = saving ? "Save file" : "Open file";
  const bool kdialog = std::filesystem::path(program).filename() == "kdialog";
  std::vector<std::string> args = {program};
  if (kdialog) {
    std::string filter;
    for (const auto& f : filters)
      if (f) filter += (filter.empty() ? "" : "\n") + patterns(*f) + "|" + describe(*f);
    args.insert(args.end(), {"--title", title, saving ? "--getsavefilename" : "--getopenfilename", start});
    if (!filter.empty()) args.push_back(filter);
    return args;
  }
  args.insert(args.end(), {"--file-selection", "--title=" + title, "--filename=" + start});
  if (saving) args.insert(args.end(), {"--save", "--confirm-overwrite"});
  for (const auto& f : filters)
    if (f) args.push_back("--file-filter=" + describe(*f) + " | " + patterns(*f));
  return args;
}

// True from start() means the answer comes later through poll(); on false nothing is running, so
// the fallback can take over.
void NativeFileDialog::browse(const Ref<FileReference>& file, const std::vector<Ref<FileFilter>>& filters) {
  if (start(file, false, "", filters)) return;
  if (_fallback) _fallback->browse(file, filters);
  else file->answerFailed("No file dialog available");
}

void NativeFileDialog::save(const Ref<FileReference>& file, const std::string& suggestedName) {
  if (start(file, true, suggestedName, {})) return;
  if (_fallback) _fallback->save(file, suggestedName);
  else file->answerFailed("No file dialog available");
}

bool NativeFileDialog::start(const Ref<FileReference>& file, bool saving, const std::string& suggestedName,
                             const std::vector<Ref<FileFilter>>& filters) {
  const std::string program = chosenProgram();
  if (program.empty()) return false;
  // The desktop's dialog cannot make missing folders: a suggested folder
  // that does not exist yet gives way to the usual start.
  std::string folder = file ? file->get_suggestedFolder() : std::string();
  if (folder.empty() || !platform::rt::FileSystem::isDirectory(folder)) folder = FileReference::startFolder();
  // The final slash marks a folder: without it /home/docs would be read as a file docs in /home.
  // When browsing, suggestedName is empty and the path ends there.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::vector<std::string> args = arguments(program, saving, folder + suggestedName, filters);
  // argv points into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  // O_CLOEXEC keeps these ends out of other children, such as a second dialog. The copies made by
  // adddup2 do not carry the flag, so they survive into the program.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    for (int fd : {out[0], out[1], err[0], err[1]})
      if (fd >= 0) ::close(fd);
    RT_TRACE(std::string("Could not start ") + program + ": " + std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // Our copies of the write ends are closed whether or not the spawn worked; with one open,
  // drain() would never see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (rc != 0) {
    ::close(out[0]);
    ::close(err[0]);
    RT_TRACE(std::string("Could not start ") + program + ": " + std::strerror(rc));
    return false;
  }
  // Only our ends read without waiting; the program's ends stay blocking.
  setNonBlocking(out[0]);
  setNonBlocking(err[0]);
  Running run;
  run.pid = pid;
  run.out = out[0];
  run.err = err[0];
  run.file = file;
  run.saving = saving;
  run.program = std::filesystem::path(program).filename().string();
  _running.push_back(std::move(run));
  return true;
}

// Reads both pipes until they are empty for now or at their end. Past the limit, output is still
// read but dropped, because a full pipe would block the program. The limit is tested before
// appending, so a text can reach 65535 + 4096 = 69631 bytes.
void NativeFileDialog::drain(Running& run) {
  char buffer[4096];
  for (auto [fd, text] : {std::pair{&run.out, &run.outText}, std::pair{&run.err, &run.errText}}) {
    while (*fd >= 0) {
      ssize_t n = ::read(*fd, buffer, sizeof buffer);
      if (n > 0) {
        if (text->size() < OUTPUT_LIMIT) text->append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) {
        ::close(*fd);
        *fd = -1;
      }
      break;
    }
  }
}

void NativeFileDialog::closePipes(Running& run) {
  for (int* fd : {&run.out, &run.err}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void NativeFileDialog::poll() {
  std::vector<Running> finished;
  for (size_t i = 0; i < _running.size();) {
    Running& run = _running[i];
    drain(run);
    int status = 0;
    pid_t r = ::waitpid(run.pid, &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    // The program may have written between the first drain and its exit; this takes the rest
    // before the pipes close.
    drain(run);
    closePipes(run);
    // A failed waitpid() leaves no status; -1 tells answer() so.
    run.status = r < 0 ? -1 : status;
    finished.push_back(std::move(run));
    _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Answered after the list is settled: a listener may open the next dialog.
  for (Running& run : finished) answer(*run.file, run.saving, run.status, run.outText, run.errText, run.program);
}

void NativeFileDialog::answer(FileReference& file, bool saving, int status, const std::string& out,
                              const std::string& err, const std::string& program) {
  // Holds the file while its listeners run, as they may drop the last other reference.
  Ref<FileReference> keep(&file);
  const bool exited = status >= 0 && WIFEXITED(status);
  const int code = exited ? WEXITSTATUS(status) : -1;
  // Comes first, because a cancelled dialog also prints no path and would count as a failure
  // below.
  if (exited && code == CANCELLED) {
    file.answerCancelled();
    return;
  }
  const std::string path = firstLine(out);
  if (!exited || code != 0 || path.empty()) {
    // Exit 0 with no output keeps this text; exit 5 from zenity gives "zenity ended with code 5",
    // then the last error line if there is one.
    std::string reason = program + " gave no file";
    if (!exited) reason = program + (status >= 0 && WIFSIGNALED(status) ? " was stopped" : " could not be waited for");
    else if (code != 0) reason = program + " ended with code " + std::to_string(code);
    if (const std::string said = lastLine(err); !said.empty()) reason += ": " + said;
    file.answerFailed(reason);
    return;
  }
  // A folder is refused in both modes. A missing file is an error only when opening, since saving
  // may create it.
  if (platform::rt::FileSystem::isDirectory(path)) {
    file.answerFailed("Not a file: " + path);
  } else if (saving) {
    file.answerSaveTo(path);
  } else if (!platform::rt::FileSystem::exists(path)) {
    file.answerFailed("No such file: " + path);
  } else {
    file.answerSelected(path);
  }
}

}  // namespace platform::display
