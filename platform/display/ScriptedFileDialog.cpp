/*
 * Answers file dialogs from a queue instead of showing them. browse() and save() first record the
 * request, then answer() takes the front entry and calls back into the file before returning.
 * Requests and questions pile up for later inspection.
 */
#include "platform/display/ScriptedFileDialog.h"

#include "platform/display/FileFilter.h"
#include "platform/display/FileReference.h"

namespace platform::display {

void ScriptedFileDialog::browse(const platform::rt::Ref<FileReference>& file,
                                const std::vector<platform::rt::Ref<FileFilter>>& filters) {
  Request request;
  for (const auto& filter : filters) {
    if (!filter) continue;
    for (auto& ext : filter->extensions()) request.filterExtensions.push_back(ext);
  }
  requests.push_back(std::move(request));
  answer(file, false);
}

void ScriptedFileDialog::save(const platform::rt::Ref<FileReference>& file, const std::string& suggestedName) {
  requests.push_back({true, suggestedName, {}, file ? file->get_suggestedFolder() : std::string()});
  answer(file, true);
}

void ScriptedFileDialog::answer(const platform::rt::Ref<FileReference>& file, bool save) {
  // A default Answer is a cancel, which is what an empty queue leaves here.
  Answer next;
  if (!answers.empty()) {
    next = answers.front();
    answers.pop_front();
  }
  switch (next.kind) {
    case Kind::Choose:
      if (save) {
        // An empty question means the path needs no confirming; otherwise it is recorded, and a
        // "no" reports a cancel without saving.
        if (const std::string question = file->saveQuestionFor(next.text); !question.empty()) {
          questions.push_back(question);
          if (!answerQuestionsYes) {
            file->answerCancelled();
            break;
          }
        }
        file->answerSaveTo(next.text);
      } else
        file->answerSelected(next.text);
      break;
    case Kind::Cancel:
      file->answerCancelled();
      break;
    case Kind::Fail:
      file->answerFailed(next.text);
      break;
  }
}

}  // namespace platform::display
