// The current theme palette, read by core widgets at paint time. The theme
// library installs its reader at start-up; until then a neutral palette answers.
#pragma once

#include <QColor>
#include <functional>

namespace qorvi::core {

using PaletteColorReader = std::function<QColor(int index)>;

// The colour at `index` (from 0) of the current theme palette `CustomColor`.
[[nodiscard]] QColor currentPaletteColor(int index);

// Installed once per engine by the theme library.
void setPaletteColorReader(PaletteColorReader reader);

}  // namespace qorvi::core
