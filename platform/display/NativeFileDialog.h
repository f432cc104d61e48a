#pragma once
// The desktop's own open and save dialogs, through zenity or kdialog, for
// players who ask for them with DRUMVALE_FILE_DIALOG=native. Every other
// request (the setting unset, or no such program on PATH, which is traced)
// goes to the fallback backend, the game's own panel.
//
// The program is started with an argument vector, never through a shell, so
// a suggested name cannot become a command. It runs beside the game: poll()
// (called between frames) collects its answer, the path it prints. Exit code
// 1 is a cancel; any other failure is an "ioError" with the reason. The
// reference itself writes a save (a temporary file renamed over the target).

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/FileDialogBackend.h"

namespace platform::display {

class NativeFileDialog : public FileDialogBackend {
 public:
  static constexpr const char* SETTING = "DRUMVALE_FILE_DIALOG";
  static constexpr const char* NATIVE = "native";

  explicit NativeFileDialog(std::shared_ptr<FileDialogBackend> fallback);
  ~NativeFileDialog() override;
  NativeFileDialog(const NativeFileDialog&) = delete;
  NativeFileDialog& operator=(const NativeFileDialog&) = delete;

  void browse(const platform::rt::Ref<FileReference>& file,
              const std::vector<platform::rt::Ref<FileFilter>>& filters) override;
  void save(const platform::rt::Ref<FileReference>& file, const std::string& suggestedName) override;
  void poll() override;

  // The dialog program to use now: "" unless the setting asks for one and
  // zenity or kdialog is on PATH (kdialog first on a KDE desktop).
  static std::string chosenProgram();
  // The executable `name` on PATH ("" when there is none); empty PATH
  // entries (the current folder) are not searched.
  static std::string findOnPath(const std::string& name);
  // The argument vectors the programs get; `start` is the folder (open) or
  // the folder and suggested name (save).
  static std::vector<std::string> arguments(const std::string& program, bool saving, const std::string& start,
                                            const std::vector<platform::rt::Ref<FileFilter>>& filters);
  // How the program's end maps onto the reference's answers.
  static void answer(FileReference& file, bool saving, int status, const std::string& out, const std::string& err,
                     const std::string& program);

  // Dialogs still running.
  size_t get_running() const { return _running.size(); }

 private:
  struct Running {
    pid_t pid = -1;
    int status = -1;  // as waitpid tells it, once the program has ended
    int out = -1;
    int err = -1;
    std::string outText;
    std::string errText;
    platform::rt::Ref<FileReference> file;
    bool saving = false;
    std::string program;
  };
  // False when no program serves (the fallback takes the request then).
  bool start(const platform::rt::Ref<FileReference>& file, bool saving, const std::string& suggestedName,
             const std::vector<platform::rt::Ref<FileFilter>>& filters);
  static void drain(Running& run);
  static void closePipes(Running& run);

  std::shared_ptr<FileDialogBackend> _fallback;
  std::vector<Running> _running;
};

}  // namespace platform::display
