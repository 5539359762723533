#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

// The editor's questions to the user: modal message boxes without icon and the two file
// dialogs. The window answers them with Qt, tests answer them in code. Texts are UTF-8 with
// CR LF line breaks; paths are in the file system's encoding.
class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  virtual Answer showMessage(std::string_view text, std::string_view title, Buttons buttons) = 0;
  // The open dialog "открыть": the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> chooseFontToOpen() = 0;
  // The save dialog " Save" with the proposed name ".shom": the chosen path, or nothing.
  virtual std::optional<std::string> chooseFontToSave() = 0;
};

}  // namespace editor
