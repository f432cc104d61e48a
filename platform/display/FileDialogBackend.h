#pragma once
// What shows the open and save dialogs of a FileReference. A backend answers
// later (between frames, on the main thread) through the reference's
// answer calls: a chosen file, a cancel, or a failure with its reason.

#include <string>
#include <vector>

#include "platform/runtime/Ref.h"

namespace platform::display {

class FileReference;
class FileFilter;

class FileDialogBackend {
 public:
  virtual ~FileDialogBackend() = default;
  // Asks for a file to open; `filters` may be empty (every file).
  virtual void browse(const platform::rt::Ref<FileReference>& file,
                      const std::vector<platform::rt::Ref<FileFilter>>& filters) = 0;
  // Asks where to save; `suggestedName` is already a bare file name. The
  // backend confirms replacing an existing file itself.
  virtual void save(const platform::rt::Ref<FileReference>& file, const std::string& suggestedName) = 0;
  // Between frames: a backend whose dialogs run beside the game answers here.
  virtual void poll() {}
};

}  // namespace platform::display
