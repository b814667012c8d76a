#include "app/widgets/loading/loading_utils.h"

namespace qorvi::ui {

theme::TextStyle LoadingUtils::textOfIconToast() {
  theme::TextStyle style;
  style.pixelSize = 14;
  style.weight = 400;
  style.height = 1.5;
  style.color = QColor(Qt::white);
  return style;
}

QString LoadingUtils::removeLastPunctuation(const QString& text) {
  if (text.isEmpty()) {
    return text;
  }
  // One UTF-16 unit: the low half of a surrogate pair is neither, so emoji stay.
  const QChar last = text.back();
  if (last.isPunct() || last.isSymbol()) {
    return text.left(text.size() - 1);
  }
  return text;
}

}  // namespace qorvi::ui
