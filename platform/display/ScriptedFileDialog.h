#pragma once
// The file dialog of tests: each dialog takes the next scripted answer
// (a path to open or save to, a cancel, or a failure) and answers at once.
// It keeps what it was asked, so a test can check the suggested names and
// the filters, and the saving editor's questions about a chosen path (a
// "no" to one cancels, as the game's dialog would stay open until
// answered). No answer left counts as a cancel.

#include <deque>
#include <string>
#include <vector>

#include "platform/display/FileDialogBackend.h"

namespace platform::display {

class ScriptedFileDialog : public FileDialogBackend {
 public:
  enum class Kind { Choose, Cancel, Fail };
  struct Answer {
    Kind kind = Kind::Cancel;
    std::string text;  // the path chosen, or the failure's reason
  };
  struct Request {
    bool save = false;
    std::string suggestedName;
    std::vector<std::string> filterExtensions;
    std::string suggestedFolder;
  };

  void choose(std::string path) { answers.push_back({Kind::Choose, std::move(path)}); }
  void cancel() { answers.push_back({Kind::Cancel, ""}); }
  void fail(std::string reason) { answers.push_back({Kind::Fail, std::move(reason)}); }

  void browse(const platform::rt::Ref<FileReference>& file,
              const std::vector<platform::rt::Ref<FileFilter>>& filters) override;
  void save(const platform::rt::Ref<FileReference>& file, const std::string& suggestedName) override;

  std::deque<Answer> answers;
  std::vector<Request> requests;
  // The saving editor's questions met so far, and the answer given to them.
  std::vector<std::string> questions;
  bool answerQuestionsYes = true;

 private:
  void answer(const platform::rt::Ref<FileReference>& file, bool save);
};

}  // namespace platform::display
