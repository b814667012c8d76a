// Laid-out texts of the chart. A TextPainter is shaped once and painted any
// number of times without another layout, which is what the render caches
// keep between frames. Every layout is counted, so tests and benchmarks can
// show that a repeated frame lays out none of the cached texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLayout;

namespace qorvi::kline {

// A run of a paragraph in its own colour.
struct TextSpan {
  QString text;
  QColor color;
};

struct TextLayoutOptions {
  double fontSize = 12;
  int weight = 400;
  // The painter's width is the text's unwrapped width clamped to these.
  double minWidth = 0;
  double maxWidth = std::numeric_limits<double>::infinity();
  // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight within the width.
  Qt::Alignment align = Qt::AlignLeft;
  // 0 for no limit. A text that needs more lines ends its last one with "…".
  int maxLines = 0;
  // Line height as a multiple of the size; the font's own height when unset.
  std::optional<double> lineHeight;
  // Empty: the desktop family.
  QString family;
};

class TextPainter {
public:
  TextPainter() = default;

  [[nodiscard]] static TextPainter layout(const std::vector<TextSpan>& spans, const TextLayoutOptions& options);
  [[nodiscard]] static TextPainter layout(const QString& text, const QColor& color, const TextLayoutOptions& options);

  [[nodiscard]] bool isEmpty() const { return !_layout; }
  [[nodiscard]] double width() const { return _width; }
  [[nodiscard]] double height() const { return _height; }
  // Width of the text on one line, trailing blanks included.
  [[nodiscard]] double naturalWidth() const { return _naturalWidth; }
  // Width of its widest laid-out line.
  [[nodiscard]] double minIntrinsicWidth() const { return _minIntrinsicWidth; }
  [[nodiscard]] int lineCount() const { return _lineCount; }
  // The text as shown (with its ellipsis).
  [[nodiscard]] QString text() const;

  void paint(QPainter& painter, QPointF offset) const;

private:
  std::shared_ptr<const QTextLayout> _layout;
  double _width = 0;
  double _height = 0;
  double _naturalWidth = 0;
  double _minIntrinsicWidth = 0;
  int _lineCount = 0;
};

// Something recorded while drawing, to be painted again from a cache.
class ElementPaint {
public:
  virtual ~ElementPaint() = default;
  virtual void paint(QPainter& painter) const = 0;
};

// A laid-out text and the offset it was painted at.
class TextPaint final : public ElementPaint {
public:
  TextPaint(TextPainter painter, QPointF offset) : _painter(std::move(painter)), _offset(offset) {}
  void paint(QPainter& painter) const override { _painter.paint(painter, _offset); }
  [[nodiscard]] const TextPainter& textPainter() const { return _painter; }
  [[nodiscard]] QPointF offset() const { return _offset; }

private:
  TextPainter _painter;
  QPointF _offset;
};

using ElementPaints = std::vector<std::shared_ptr<const ElementPaint>>;

// A row of the cross-line panel.
struct DrawableText {
  QPointF offset;
  TextPainter painter;
};

class KLineTextUtils {
public:
  // One line of `text` (wrapping when it must) exactly `width` wide, weight
  // 400, in the desktop font, with a line height of the font size.
  [[nodiscard]] static TextPainter createTextPainter(const QString& text, const QColor& color, double fontSize,
                                                     double width, Qt::Alignment textAlign = Qt::AlignLeft);
  // One line of `text` at its natural width, weight 400, in the desktop font,
  // with a line height of the font size (the latest-price labels).
  [[nodiscard]] static TextPainter createLabelPainter(const QString& text, const QColor& color, double fontSize);
};

// The desktop family ("qorvi"), or `family`, at `size` logical pixels.
[[nodiscard]] QFont klineFont(double size, int weight = 400, const QString& family = {});

// Text layouts made so far on this thread.
[[nodiscard]] long long textLayoutCount();

}  // namespace qorvi::kline
