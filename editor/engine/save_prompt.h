#pragma once

#include "core/glyph_table.h"
#include "editor/engine/editor_dialogs.h"

namespace editor {

inline constexpr const char* kSaveQuestion = "Сохранить изменения?\r\nSave changes?";

// Asked at every close: OK opens the save dialog and writes the font store to the chosen path
// atomically. A path that cannot be written is reported; the user then chooses another path
// (OK) or knowingly quits without saving (Cancel). Returns true when the font was written.
bool promptSaveAtClose(const core::GlyphTable& fontStore, EditorDialogs& dialogs);

}  // namespace editor
