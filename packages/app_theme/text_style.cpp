#include "app_theme/text_style.h"

#include <QFontMetricsF>

namespace qorvi::theme {

TextStyle TextStyle::merge(const TextStyle& other) const {
  TextStyle out = *this;
  if (other.pixelSize) out.pixelSize = other.pixelSize;
  if (other.weight) out.weight = other.weight;
  if (other.height) out.height = other.height;
  if (other.color) out.color = other.color;
  if (!other.families.isEmpty()) out.families = other.families;
  return out;
}

QFont TextStyle::font(const QFont& base) const {
  QFont f = base;
  if (pixelSize) f.setPixelSize(*pixelSize);
  if (weight) f.setWeight(static_cast<QFont::Weight>(*weight));
  if (!families.isEmpty()) f.setFamilies(families);
  return f;
}

qreal TextStyle::lineHeight(const QFont& base) const {
  const QFont f = font(base);
  if (height) {
    const qreal size = f.pixelSize() > 0 ? f.pixelSize() : QFontMetricsF(f).height();
    return size * *height;
  }
  return QFontMetricsF(f).lineSpacing();
}

}  // namespace qorvi::theme
