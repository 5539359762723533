#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/glyph_table.h"
#include "editor/engine/editor_dialogs.h"

namespace editor {

// The font's file: where it was opened or last saved, what it held then, and saving the font
// store there or elsewhere. Writes are atomic; a write that fails is reported with its reason
// and the user may pick another file, so the font in memory is never lost to a failed save.
class FontDocument {
 public:
  static constexpr const char* kProgramTitle = "Strokesmith ";

  FontDocument(core::FileSystem& files, EditorDialogs& dialogs)
      : files_(files), dialogs_(dialogs) {}

  // The store was loaded from path; that content counts as saved. The temporary files of saves
  // killed half-way in its folder are removed.
  void opened(std::filesystem::path path, const core::GlyphTable& font);
  // A new font in memory, not yet in any file: Save asks where it goes.
  void started(const core::GlyphTable& font);
  // The store differs from what was last opened or saved.
  bool isModified(const core::GlyphTable& font) const { return font.lines() != savedLines_; }

  // To the font's own file; Save As when there is none. True when written.
  [[nodiscard]] bool save(const core::GlyphTable& font);
  // To a file chosen in the save dialog, which proposes the font's own name. True when written.
  [[nodiscard]] bool saveAs(const core::GlyphTable& font);

  // "name.shom - Strokesmith", with a leading "*" while modified ("new font" for a font not yet
  // saved); the bare program title before a font is opened.
  std::string title(const core::GlyphTable& font) const;
  const std::optional<std::filesystem::path>& path() const { return path_; }

 private:
  // Writes after asking before an empty font replaces a file that is not empty; on failure
  // offers another file. True when written.
  [[nodiscard]] bool writeTo(std::filesystem::path path, const core::GlyphTable& font);

  // Constant after construction.
  core::FileSystem& files_;
  EditorDialogs& dialogs_;
  // State.
  std::optional<std::filesystem::path> path_;
  std::vector<std::string> savedLines_;
  bool started_ = false;
};

}  // namespace editor
