// libFuzzer's start-up hook for the libFuzzer programs only (not the
// replay): the game-level targets move the process into a game folder of
// their own on the first input, and libFuzzer reads a corpus folder's files
// and writes its crash files by the paths it was given, after that move.
// So every path on the command line is made absolute here, and crash files
// go to the folder the program was started in unless told otherwise.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& arguments() {
  static std::vector<std::string> strings;
  return strings;
}

// "-name=path" options whose value is a path.
bool isPathOption(const std::string& arg, std::string& name) {
  for (const char* option : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs=",
                             "-features_dir=", "-mutation_graph_file=", "-stop_file="}) {
    if (arg.rfind(option, 0) == 0) {
      name = option;
      return true;
    }
  }
  return false;
}

std::string absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::string made = std::filesystem::absolute(path).string();
  // A prefix ending in a separator is a folder: keep the separator.
  if (path.back() == '/' && made.back() != '/') made += '/';
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::vector<std::string>& out = arguments();
  bool artifactPrefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    std::string name;
    if (i == 0) {
      out.push_back(arg);
    } else if (isPathOption(arg, name)) {
      if (name == "-artifact_prefix=" || name == "-exact_artifact_path=") artifactPrefixGiven = true;
      out.push_back(name + absolute(arg.substr(name.size())));
    } else if (!arg.empty() && arg.front() == '-') {
      out.push_back(arg);
    } else {
      out.push_back(absolute(arg));
    }
  }
  if (!artifactPrefixGiven) out.push_back("-artifact_prefix=" + absolute("./"));

  static std::vector<char*> pointers;
  pointers.clear();
  for (std::string& s : out) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(out.size());
  *argv = pointers.data();
  return 0;
}
