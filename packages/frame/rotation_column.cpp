#include "frame/rotation_column.h"

#include <QVariant>
#include <QWidget>

namespace qorvi::frame {

namespace {

constexpr const char* kRotationColumn = "qorviRotationColumn";

}  // namespace

void markRotationColumn(QWidget* column) { column->setProperty(kRotationColumn, true); }

QWidget* rotationColumnOf(const QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget()) {
    if (w->property(kRotationColumn).toBool()) return w;
  }
  return nullptr;
}

}  // namespace qorvi::frame
