/*
 * Remembers which file the font belongs to and the lines it held when last opened or saved, and
 * writes the font there or to a chosen file. Both ways of saving end in writeTo, which asks its
 * questions, writes, and on success calls opened, so a save and a load leave the same state
 * behind. The modified mark and the title are worked out afresh from that state and the font
 * passed in. A declined question leaves the state untouched.
 */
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

std::string replaceQuestion(const std::string& path) {
  return "Файл\r\n" + path +
         "\r\nуже есть. Заменить его?\r\n"
         "The file\r\n" +
         path + "\r\nexists already. Replace it?";
}

// A bare name such as font.shom has an empty parent path, which becomes "." so that the current
// folder is cleaned.
std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.parent_path().empty() ? "." : path.parent_path();
}

std::string emptyFontMessage(const std::string& path) {
  return "В шрифте нет ни одной строки, а файл\r\n" + path +
         "\r\nне пуст. Заменить его пустым файлом?\r\n"
         "The font has no lines, but the file\r\n" +
         path + "\r\nis not empty. Replace it with an empty file?";
}

}  // namespace

void FontDocument::opened(std::filesystem::path path, const core::GlyphTable& font) {
  // A save of this font killed half-way left its temporary file beside it, or beside the file
  // its link names.
  files_.removeStaleTemporaries(folderOf(path));
  // Without a link both folders are the same and the folder is cleaned only once.
  const std::filesystem::path target = files_.writeTarget(path);
  if (folderOf(target) != folderOf(path)) files_.removeStaleTemporaries(folderOf(target));
  path_ = std::move(path);
  savedLines_ = font.lines();
}

void FontDocument::started(const core::GlyphTable& font) {
  path_.reset();
  savedLines_ = font.lines();
  // Lets title tell a new font from no font at all, since path_ is empty in both cases.
  started_ = true;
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
  // Each turn tries one path. A path picked after a failed write comes back here, so both
  // questions are asked for it too.
  for (;;) {
    // Another font chosen in the dialog is not replaced without asking.
    if ((!path_ || path.lexically_normal() != path_->lexically_normal()) && files_.isFile(path) &&
        dialogs_.showMessage(replaceQuestion(path.string()), "", Buttons::OkCancel) != Answer::Ok) {
      return false;
    }
    // A file that yields no bytes counts as empty, so a new file raises no question.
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
  if (!path_ && !started_) return kProgramTitle;
  const std::string name = path_ ? path_->filename().string() : "new font";
  // A started font shows "new font - Strokesmith", then "*new font - Strokesmith" after its first
  // change.
  return (isModified(font) ? "*" : "") + name + " - Strokesmith";
}

}  // namespace editor
