// A text style: the settings a piece of text takes from its theme. Unset
// fields are inherited from whatever the style is applied over.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <optional>

namespace qorvi::theme {

struct TextStyle {
  std::optional<int> pixelSize;
  // 100 … 900, as CSS.
  std::optional<int> weight;
  // Line height as a multiple of the size.
  std::optional<qreal> height;
  std::optional<QColor> color;
  // The family, then its fallbacks; empty: the theme's family.
  QStringList families;

  // This style with every field that `other` sets replaced by other's.
  [[nodiscard]] TextStyle merge(const TextStyle& other) const;
  // `base` with this style's size, weight and families applied.
  [[nodiscard]] QFont font(const QFont& base = QFont()) const;
  // Pixels from one baseline to the next; the font's own spacing when no height is set.
  [[nodiscard]] qreal lineHeight(const QFont& base = QFont()) const;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace qorvi::theme
