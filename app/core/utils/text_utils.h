// Measuring text laid out left to right.
#pragma once

#include <QFont>
#include <QString>

namespace qorvi::core {

class TextUtils final {
public:
  TextUtils() = delete;

  // Width of the text on one line with no width limit.
  [[nodiscard]] static qreal paintWidthWithTextStyle(const QString& text, const QFont& style);
  // The same width, remembered per (font, text) on the calling thread: titles
  // measured again and again (menu entries, tabs) cost a lookup after the first.
  [[nodiscard]] static qreal cachedPaintWidth(const QString& text, const QFont& style);
  // Forgets the remembered widths of the calling thread (the fonts installed changed).
  static void clearPaintWidthCache();
  // Height of the text in size 14 with line height 1.2, wrapped at 336.
  [[nodiscard]] static qreal textHeight(const QString& text);
  // Whether the text needs more than five lines at `maxWidth`.
  [[nodiscard]] static bool isTextOverLines(const QString& text, const QFont& style, qreal maxWidth);

  // Lines the text takes when wrapped at `width`.
  [[nodiscard]] static int lineCount(const QString& text, const QFont& style, qreal width);
};

}  // namespace qorvi::core
