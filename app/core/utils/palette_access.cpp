#include "app/core/utils/palette_access.h"

namespace qorvi::core {

namespace {

PaletteColorReader& reader() {
  static PaletteColorReader r;
  return r;
}

}  // namespace

QColor currentPaletteColor(int index) {
  if (const auto& r = reader()) return r(index);
  return QColor(Qt::white);
}

void setPaletteColorReader(PaletteColorReader r) { reader() = std::move(r); }

}  // namespace qorvi::core
