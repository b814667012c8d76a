#include "app/core/utils/text_utils.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace qorvi::core {

namespace {

constexpr int kMeasureFontSize = 14;
constexpr qreal kMeasureLineHeight = 1.2;
constexpr qreal kMeasureWidth = 336;
constexpr int kMaxLines = 5;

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

int TextUtils::lineCount(const QString& text, const QFont& style, qreal width) {
  QTextLayout layout(text, style);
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
