/*
 * Reads whole files under a size cap, saves them by writing a temporary file and renaming it, and
 * lists, creates and deletes entries. Both getters share readAll and both savers share
 * writeAtomic. Temporary names link saving to cleaning up: writeAtomic builds them from
 * temporaryPrefix, its process id and a counter, and removeStaleTemporaries gets the id back
 * through temporaryWriter, so the name format must change on both sides together. The yes/no
 * queries turn errors into false, while reading, saving, listing, creating and deleting throw
 * Error.
 */
#include "platform/runtime/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/runtime/Error.h"

namespace fs = std::filesystem;

namespace platform::rt {

namespace {

// Takes the error number as an argument, so it is captured before building the text can disturb
// errno.
Error failure(const char* what, std::string_view path, int error) {
  return Error(std::string(what) + " " + std::string(path) + ": " + std::strerror(error));
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  int get() const { return _fd; }
  // Closing can report a failed write-back, so saving checks it.
  int close() {
    // The descriptor is forgotten before closing, even if closing fails. A second close from the
    // destructor could otherwise hit the same number after it was reused for another file.
    int fd = std::exchange(_fd, -1);
    return fd < 0 ? 0 : ::close(fd);
  }

 private:
  int _fd;
};

Error tooLarge(std::string_view path, std::size_t size, std::size_t limit) {
  return Error("File " + std::string(path) + " is too large to read: " + std::to_string(size) + " bytes, at most " +
               std::to_string(limit));
}

template <class Bytes>
Bytes readAll(std::string_view path, std::size_t limit, Bytes out = {}) {
  // A string_view need not end in a NUL, which open requires, hence the copy.
  const std::string name(path);
  Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw Error("File not found: " + name);
    throw failure("Cannot read file", path, errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw failure("Cannot read file", path, errno);
  if (S_ISDIR(st.st_mode)) throw failure("Cannot read file", path, EISDIR);
  const auto declared = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  // Only a regular file's declared size is meaningful enough to refuse it up front; anything else
  // is caught by the running count in the loop.
  if (S_ISREG(st.st_mode) && declared > limit) throw tooLarge(path, declared, limit);
  // The size is a hint only (files under /proc report 0, files may grow);
  // room past it lets the read that sees the end need no extra growth, and
  // lets the JSON reader parse the text where it is (it reads a little past
  // the end).
  constexpr std::size_t kRoomPastEnd = 64;
  // Clearing first keeps the caller's capacity but drops the old contents, so a resize that must
  // reallocate has nothing to copy.
  out.clear();
  // A 1000-byte file gets 1064 bytes of room: one read can take all 1000, and the next still has
  // space to ask for more and receive 0, the end.
  out.resize(S_ISREG(st.st_mode) && declared > 0 ? declared + kRoomPastEnd : 4096);
  std::size_t used = 0;
  for (;;) {
    if (used > limit) throw tooLarge(path, used, limit);
    // Growth stops one byte past the limit, so an overlong file can show itself. With a limit of
    // 4096 and a full 4096-byte buffer, the room becomes 4097: a file that ends there passes, one
    // more byte makes used 4097 and throws. The buffer can be full here only while used is within
    // the limit, so this resize really adds room and read is not asked for 0 bytes.
    if (used == out.size()) out.resize(std::min(out.size() * 2, limit + 1));
    ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw failure("Cannot read file", path, errno);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  // Shrinking leaves the capacity alone, so the room past the end remains allocated behind the
  // text.
  out.resize(used);
  return out;
}

// ".<file name>." : what every temporary file of a target starts with.
std::string temporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// The writer's process id of a temporary file name (prefix, pid, ".", serial,
// ".tmp"), or 0 when the name is not one of ours.
pid_t temporaryWriter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return 0;
  name.remove_prefix(prefix.size());
  name.remove_suffix(4);
  // For target "save.json", the name ".save.json.1234.7.tmp" is down to "1234.7" here. The first
  // non-digit must be the dot and only digits may follow it, which gives writer 1234.
  size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return 0;
  if (name.find_first_not_of("0123456789") != dot) return 0;
  if (name.find_first_not_of("0123456789", dot + 1) != std::string_view::npos) return 0;
  long pid = 0;
  for (char c : name.substr(0, dot)) {
    pid = pid * 10 + (c - '0');
    // Checked after each digit, so a long run of digits is rejected before pid can overflow.
    if (pid > 0x7FFFFFFF) return 0;
  }
  return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not be
// signalled. The id must be positive, since kill treats 0 and negative values as process groups.
bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

void writeAtomic(std::string_view path, const void* data, std::size_t size) {
  const fs::path target{std::string(path)};
  // A path ending in a slash has no file name and is refused as a folder.
  if (!target.has_filename()) throw failure("Cannot write file", path, EISDIR);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  // A hidden, unique name in the same folder, so the rename stays on one
  // file system; the writer's process id in it lets removeStaleTemporaries
  // tell a killed writer's leftover from a write in progress.
  static std::atomic<uint64_t> serial{0};
  std::string temp;
  int raw = -1;
  for (int attempt = 0; raw < 0; ++attempt) {
    temp = (folder / (temporaryPrefix(target) + std::to_string(::getpid()) + "." +
                      std::to_string(serial.fetch_add(1)) + ".tmp"))
               .string();
    // O_EXCL makes open fail on an existing name instead of reusing that file. The loop then
    // retries with the next serial, and gives up at once on any other error.
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && (errno != EEXIST || attempt > 100)) throw failure("Cannot write file", path, errno);
  }
  Descriptor fd(raw);

  // Removes the temporary file and returns the Error for the caller to throw. The error number
  // arrives by value, because close and unlink may overwrite errno.
  auto fail = [&](int error) {
    fd.close();
    ::unlink(temp.c_str());
    return failure("Cannot write file", path, error);
  };

  struct stat old {};
  // The rename puts a new file in the target's place, so the old permission bits must be copied
  // over beforehand; the mask drops the file type bits.
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);

  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  // One write may accept fewer bytes than asked, so it continues from done until everything is
  // taken.
  while (done < size) {
    ssize_t n = ::write(fd.get(), bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename; in the other order a crash could leave the
  // target's name on incomplete content.
  if (::fsync(fd.get()) != 0) throw fail(errno);
  // If this close fails, the close inside fail does nothing, as the descriptor is already given
  // up.
  if (fd.close() != 0) throw fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno);
  // Makes the rename durable; without it a crash may bring back the old file, still whole.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new content is already in place by now, so a failure to sync the folder is not reported.
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

bool FileSystem::exists(std::string_view path) {
  std::error_code ec;
  return fs::exists(fs::path(std::string(path)), ec);
}

bool FileSystem::isDirectory(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(fs::path(std::string(path)), ec);
}

std::string FileSystem::getContent(std::string_view path, std::size_t limit) {
  return readAll<std::string>(path, limit);
}

std::vector<uint8_t> FileSystem::getBytes(std::string_view path, std::size_t limit, std::vector<uint8_t> storage) {
  return readAll<std::vector<uint8_t>>(path, limit, std::move(storage));
}

void FileSystem::saveContent(std::string_view path, std::string_view text) {
  writeAtomic(path, text.data(), text.size());
}

void FileSystem::saveBytes(std::string_view path, std::span<const uint8_t> bytes) {
  writeAtomic(path, bytes.data(), bytes.size());
}

int FileSystem::removeStaleTemporaries(std::string_view path) {
  const fs::path target{std::string(path)};
  if (!target.has_filename()) return 0;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = temporaryPrefix(target);
  std::error_code ec;
  int removed = 0;
  // A folder that cannot be opened or read further ends the loop quietly, and the count so far is
  // returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    pid_t writer = temporaryWriter(name, prefix);
    // Files of this very process are kept too, as its id is running. An id since reused by another
    // process also keeps its leftover, which errs towards not deleting.
    if (writer <= 0 || processRuns(writer)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::vector<std::string> FileSystem::readDirectory(std::string_view path) {
  std::error_code ec;
  fs::directory_iterator it(fs::path(std::string(path)), ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) throw Error("Directory not found: " + std::string(path));
    throw failure("Cannot read directory", path, ec.value());
  }
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw failure("Cannot read directory", path, ec.value());
    names.push_back(it->path().filename().string());
  }
  // A failed increment turns the iterator into the end iterator, so the loop simply stops. Without
  // this check a partial listing would be returned as a complete one.
  if (ec) throw failure("Cannot read directory", path, ec.value());
  // std::string compares as unsigned bytes.
  std::sort(names.begin(), names.end());
  return names;
}

void FileSystem::createDirectory(std::string_view path) {
  const fs::path dir{std::string(path)};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw failure("Cannot create directory", path, ec.value());
  // The return value of create_directories cannot decide this, being false for a folder that was
  // already there, so the result is looked up instead.
  if (!fs::is_directory(dir, ec)) throw failure("Cannot create directory", path, EEXIST);
}

void FileSystem::deleteFile(std::string_view path) {
  const std::string name(path);
  if (::unlink(name.c_str()) != 0) throw failure("Cannot delete file", path, errno);
}

void FileSystem::deleteDirectory(std::string_view path) {
  const std::string name(path);
  if (::rmdir(name.c_str()) != 0) throw failure("Cannot delete directory", path, errno);
}

namespace {
// std::filesystem refuses an empty path; here it means the working folder.
fs::path absoluteOf(std::string_view path) {
  std::error_code ec;
  fs::path p = path.empty() ? fs::current_path(ec) : fs::absolute(fs::path(std::string(path)), ec);
  // If the working folder cannot be determined, the path comes back as given, possibly still
  // relative.
  return ec ? fs::path(std::string(path)) : p;
}
}  // namespace

std::string FileSystem::fullPath(std::string_view path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(absoluteOf(path), ec);
  // Resolving links can fail, for example on a loop of them; the answer is then the purely textual
  // form.
  if (ec) return absolutePath(path);
  return full.string();
}

std::string FileSystem::absolutePath(std::string_view path) {
  // Here ".." is removed as text: "/a/link/.." becomes "/a" even if link points elsewhere, where
  // fullPath would follow it. Normalising can leave a trailing slash, which is trimmed below,
  // except for the root "/".
  std::string out = absoluteOf(path).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace platform::rt
