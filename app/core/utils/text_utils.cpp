#include "app/core/utils/text_utils.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <vector>

namespace qorvi::core {

namespace {

constexpr int kMeasureFontSize = 14;
constexpr qreal kMeasureLineHeight = 1.2;
constexpr qreal kMeasureWidth = 336;
constexpr int kMaxLines = 5;
// Widths kept per font before that font's table starts over.
constexpr qsizetype kMaxWidthsPerFont = 4096;

// A handful of fonts measure nearly every title, so the fonts are a short list
// compared in full and the texts of each a hash table.
struct FontWidths {
  QFont font;
  QHash<QString, qreal> widths;
};

std::vector<FontWidths>& widthCache() {
  thread_local std::vector<FontWidths> cache;
  return cache;
}

}  // namespace

qreal TextUtils::paintWidthWithTextStyle(const QString& text, const QFont& style) {
  QTextLayout layout(text, style);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal width = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setNumColumns(text.size());
    width = std::max(width, line.naturalTextWidth());
  }
  layout.endLayout();
  return width;
}

qreal TextUtils::cachedPaintWidth(const QString& text, const QFont& style) {
  std::vector<FontWidths>& cache = widthCache();
  auto it = std::find_if(cache.begin(), cache.end(), [&](const FontWidths& f) { return f.font == style; });
  if (it == cache.end()) {
    cache.push_back({style, {}});
    it = cache.end() - 1;
  }
  if (const auto found = it->widths.constFind(text); found != it->widths.cend()) return *found;
  if (it->widths.size() >= kMaxWidthsPerFont) it->widths.clear();
  const qreal width = paintWidthWithTextStyle(text, style);
  it->widths.insert(text, width);
  return width;
}

void TextUtils::clearPaintWidthCache() { widthCache().clear(); }

int TextUtils::lineCount(const QString& text, const QFont& style, qreal width) {
  // A text layout breaks only at the Unicode line separator: each line break
  // of the text starts a line, as it does where the text is shown.
  QString separated = text;
  separated.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  separated.replace(u'\n', QChar::LineSeparator);
  separated.replace(u'\r', QChar::LineSeparator);
  QTextLayout layout(separated, style);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return std::max(lines, 1);
}

qreal TextUtils::textHeight(const QString& text) {
  QFont font;
  font.setPixelSize(kMeasureFontSize);
  return lineCount(text, font, kMeasureWidth) * kMeasureFontSize * kMeasureLineHeight;
}

bool TextUtils::isTextOverLines(const QString& text, const QFont& style, qreal maxWidth) {
  return lineCount(text, style, maxWidth) > kMaxLines;
}

}  // namespace qorvi::core
