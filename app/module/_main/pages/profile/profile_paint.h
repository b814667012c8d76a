// How the profile tab's painted blocks draw a line of text or a glyph: the
// theme's family at a size and weight, one line, elided to its box.
#pragma once

#include "app_theme/icon_glyph.h"
#include "app_theme/profile_tab_style.h"
#include "app_theme/text_style.h"
#include "state/provider_scope.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::main2 {

inline const theme::ProfileTabStyle kProfileStyle;

// The state object given, else the one offered above `from`, else the engine's.
template <class T>
T& profileOffered(T* given, const QWidget* from) {
  if (given) return *given;
  if (T* found = from ? state::maybeRead<T>(from) : nullptr) return *found;
  return T::shared();
}

[[nodiscard]] inline QFont profileFont(const QFont& base, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(base);
}

[[nodiscard]] inline qreal profileTextWidth(const QFont& base, int pixelSize, const QString& text, int weight = 400) {
  return QFontMetricsF(profileFont(base, pixelSize, weight)).horizontalAdvance(text);
}

inline void paintProfileText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                             const QColor& color, Qt::Alignment horizontal) {
  p.setFont(font);
  p.setPen(color);
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
  p.drawText(box, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

// A block's card: the content background with rounded corners.
inline void paintProfileCard(QPainter& p, const QRectF& box, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(box, kProfileStyle.cardRadius, kProfileStyle.cardRadius);
  p.restore();
}

inline void paintProfileGlyph(QPainter& p, const QRectF& box, char32_t glyph, qreal pixelSize, const QColor& color) {
  theme::paintIconGlyph(p, box, glyph, pixelSize, color);
}

}  // namespace qorvi::module::main2
