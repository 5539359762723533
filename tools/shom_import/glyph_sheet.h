#pragma once

#include <QByteArray>
#include <QString>

#include "core/glyph_table.h"

namespace shomimport {

// A PNG picture of a font: every defined glyph of the table in a grid, each cell labelled with
// its code and character, the baseline and the advance shown in grey, the title on top. Empty
// when the picture cannot be encoded.
QByteArray drawSpecimen(const core::GlyphTable& table, const QString& title);

}  // namespace shomimport
