#include "editor/engine/font_document.h"

namespace editor {
namespace {

constexpr const char* kNewFontName = "font.shom";

// Messages hold paths as they are: a path is never a template.
std::string writeFailedMessage(const std::string& path, const std::string& reason) {
  return "Не удалось записать шрифт в файл\r\n" + path + "\r\n(" + reason +
         ")\r\nOK - выбрать другой файл, Отмена - вернуться к редактированию.\r\n"
         "The font could not be written to\r\n" +
         path + "\r\n(" + reason + ")\r\nOK - choose another file, Cancel - go back to editing.";
}

std::string emptyFontMessage(const std::string& path) {
  return "В шрифте нет ни одной строки, а файл\r\n" + path +
         "\r\nне пуст. Заменить его пустым файлом?\r\n"
         "The font has no lines, but the file\r\n" +
         path + "\r\nis not empty. Replace it with an empty file?";
}

}  // namespace

void FontDocument::opened(std::filesystem::path path, const core::GlyphTable& font) {
  // A save of this font killed half-way left its temporary file beside it.
  files_.removeStaleTemporaries(path.parent_path().empty() ? "." : path.parent_path());
  path_ = std::move(path);
  savedLines_ = font.lines();
}

bool FontDocument::save(const core::GlyphTable& font) {
  if (!path_) return saveAs(font);
  return writeTo(*path_, font);
}

bool FontDocument::saveAs(const core::GlyphTable& font) {
  const auto chosen =
      dialogs_.chooseFontToSave(path_ ? path_->string() : std::string(kNewFontName));
  return chosen && writeTo(*chosen, font);
}

bool FontDocument::writeTo(std::filesystem::path path, const core::GlyphTable& font) {
  for (;;) {
    if (font.lineCount() == 0 && !files_.readBytes(path).value_or("").empty() &&
        dialogs_.showMessage(emptyFontMessage(path.string()), "", Buttons::OkCancel) !=
            Answer::Ok) {
      return false;
    }
    const core::FileStatus written = files_.writeFile(path, font.text());
    if (written) {
      opened(std::move(path), font);
      return true;
    }
    if (dialogs_.showMessage(writeFailedMessage(path.string(), written.reason()), path.string(),
                             Buttons::OkCancel) != Answer::Ok) {
      return false;
    }
    const auto other = dialogs_.chooseFontToSave(path.string());
    if (!other) return false;
    path = *other;
  }
}

std::string FontDocument::title(const core::GlyphTable& font) const {
  if (!path_) return kProgramTitle;
  return (isModified(font) ? "*" : "") + path_->filename().string() + " - Strokesmith";
}

}  // namespace editor
