#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

enum class Buttons { Ok, OkCancel, SaveDiscardCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Save, Discard, Yes, No };

// The editor's questions to the user: modal message boxes without icon and the two file
// dialogs. The window answers them with Qt, tests answer them in code. Texts are UTF-8 with
// CR LF line breaks; paths are in the file system's encoding.
class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  // An empty title shows as an empty title (not as the program's name).
  virtual Answer showMessage(std::string_view text, std::string_view title, Buttons buttons) = 0;
  // The open dialog "открыть": the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> chooseFontToOpen() = 0;
  // The save dialog " Save" (a save dialog with a name field and a "Save" button that does not
  // ask about existing files itself) proposing proposedPath (a file name, or a path whose folder
  // the dialog opens): the chosen path, or nothing.
  virtual std::optional<std::string> chooseFontToSave(const std::string& proposedPath) = 0;
};

}  // namespace editor
