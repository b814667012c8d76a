#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"

#include "app/module/utils/kline_chart/component/utils/paint_bounds.h"
#include "app_theme/fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <bit>
#include <cmath>

namespace qorvi::kline {

namespace {

thread_local long long layoutCount = 0;

struct Shaped {
  std::shared_ptr<QTextLayout> layout;
  int lines = 0;
  // Where the text went on past the last allowed line.
  bool overflow = false;
};

// Lays `layout` out in lines of `width` (none: one unwrapped line), at most `maxLines`.
Shaped shapeLines(std::shared_ptr<QTextLayout> layout, double width, int maxLines) {
  QTextOption option;
  const bool wraps = std::isfinite(width);
  option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  Shaped out{std::move(layout)};
  out.layout->beginLayout();
  const int textLength = int(out.layout->text().size());
  while (maxLines <= 0 || out.lines < maxLines) {
    QTextLine line = out.layout->createLine();
    if (!line.isValid()) break;
    if (wraps) line.setLineWidth(std::max(0.0, width));
    ++out.lines;
  }
  out.layout->endLayout();
  // An unwrapped line is only laid out by endLayout, so its length is read after it.
  int end = 0;
  if (out.lines > 0) {
    const QTextLine last = out.layout->lineAt(out.lines - 1);
    end = last.textStart() + last.textLength();
  }
  out.overflow = end < textLength;
  return out;
}

QList<QTextLayout::FormatRange> formatsOf(const std::vector<TextSpan>& spans, int length) {
  QList<QTextLayout::FormatRange> formats;
  int start = 0;
  for (const TextSpan& span : spans) {
    const int size = std::min(int(span.text.size()), length - start);
    if (size <= 0) break;
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = size;
    range.format.setForeground(span.color);
    formats.append(range);
    start += size;
  }
  return formats;
}

}  // namespace

long long textLayoutCount() { return layoutCount; }

QFont klineFont(double size, int weight, const QString& family) {
  // Built once per size, weight and family: every frame asks for the same few.
  // Never destroyed: a thread's locals go after the application object, and
  // with it the font engines these fonts point into.
  static thread_local auto& fonts = *new QHash<QString, QFont>();
  const int pixels = std::max(1, int(std::lround(std::isfinite(size) ? std::min(size, 4096.0) : 12.0)));
  const QString key = QString::number(pixels) + QLatin1Char('/') + QString::number(weight) + QLatin1Char('/') + family;
  if (auto it = fonts.constFind(key); it != fonts.cend()) return *it;
  theme::TextStyle style = theme::pcThemedFont(theme::TextStyle{.pixelSize = pixels, .weight = weight});
  if (!family.isEmpty()) style.families = QStringList{family};
  const QFont font = style.font();
  fonts.insert(key, font);
  return font;
}

TextPainter TextPainter::layout(const QString& text, const QColor& color, const TextLayoutOptions& options) {
  return layout(std::vector<TextSpan>{{text, color}}, options);
}

TextPainter TextPainter::layout(const std::vector<TextSpan>& spans, const TextLayoutOptions& options) {
  ++layoutCount;
  QString text;
  for (const TextSpan& span : spans) text += span.text;
  TextPainter out;
  if (text.isEmpty()) return out;

  const QFont font = klineFont(options.fontSize, options.weight, options.family);
  const double maxWidth = std::isnan(options.maxWidth) ? 0.0 : options.maxWidth;
  auto layout = std::make_shared<QTextLayout>(text, font);
  layout->setFormats(formatsOf(spans, int(text.size())));
  Shaped shaped = shapeLines(layout, maxWidth, options.maxLines);
  if (shaped.overflow && shaped.lines > 0 && std::isfinite(maxWidth)) {
    // The last line takes the rest of the text, cut with an ellipsis.
    const QTextLine last = shaped.layout->lineAt(shaped.lines - 1);
    const QFontMetricsF metrics(font);
    const QString elided = text.left(last.textStart()) +
                           metrics.elidedText(text.mid(last.textStart()), Qt::ElideRight, std::max(0.0, maxWidth));
    auto cut = std::make_shared<QTextLayout>(elided, font);
    cut->setFormats(formatsOf(spans, int(elided.size())));
    shaped = shapeLines(cut, maxWidth, options.maxLines);
  }

  QTextLayout& laid = *shaped.layout;
  double widest = 0;
  for (int i = 0; i < shaped.lines; ++i) widest = std::max(widest, double(laid.lineAt(i).horizontalAdvance()));
  out._naturalWidth = shaped.lines == 1 && !shaped.overflow ? widest : QFontMetricsF(font).horizontalAdvance(text);
  out._minIntrinsicWidth = widest;
  out._width = std::clamp(out._naturalWidth, std::max(0.0, options.minWidth), std::max(options.minWidth, maxWidth));

  const QFontMetricsF metrics(font);
  const double natural = metrics.ascent() + metrics.descent();
  const double lineHeight = options.lineHeight ? *options.lineHeight * font.pixelSize() : natural;
  // A forced line height scales ascent and descent alike.
  const double ascent = natural > 0 ? metrics.ascent() * lineHeight / natural : 0;
  for (int i = 0; i < shaped.lines; ++i) {
    QTextLine line = laid.lineAt(i);
    double x = 0;
    if (options.align & Qt::AlignHCenter) x = (out._width - line.horizontalAdvance()) / 2;
    if (options.align & Qt::AlignRight) x = out._width - line.horizontalAdvance();
    line.setPosition(QPointF(x, i * lineHeight + ascent - line.ascent()));
  }
  out._height = shaped.lines * lineHeight;
  out._lineCount = shaped.lines;
  out._layout = std::move(shaped.layout);
  return out;
}

QString TextPainter::text() const { return _layout ? _layout->text() : QString(); }

void TextPainter::paint(QPainter& painter, QPointF offset) const {
  if (!_layout) return;
  // A measuring pass only needs where the glyphs go.
  if (auto* bounds = dynamic_cast<PaintBounds*>(painter.device())) {
    const QPointF at = offset + _layout->position();
    for (int i = 0; i < _layout->lineCount(); ++i) {
      bounds->addMark(painter.transform().mapRect(_layout->lineAt(i).naturalTextRect().translated(at)));
    }
    return;
  }
  _layout->draw(&painter, offset);
}

namespace {

// The chart lays out the same labels (and, as the line comes back, the same
// values) frame after frame: the last couple of thousand are kept, enough
// for every bar of a wide window. A laid-out text is immutable, so a kept
// one is shared as it is.
template <class Make>
TextPainter keptLayout(const QString& key, Make make) {
  struct Memo {
    QHash<QString, TextPainter> painters;
    QList<QString> order;
  };
  // Kept for the thread's life and never destroyed, like the fonts above: a
  // laid-out text holds font engines of the application's font cache.
  static thread_local Memo& memo = *new Memo();
  constexpr qsizetype kKept = 2048;
  if (const auto it = memo.painters.constFind(key); it != memo.painters.cend()) return *it;
  TextPainter laid = make();
  if (memo.order.size() >= kKept) memo.painters.remove(memo.order.takeFirst());
  memo.order.append(key);
  memo.painters.insert(key, laid);
  return laid;
}

QString keyPart(double v) { return QString::number(std::bit_cast<quint64>(v), 16) + QChar(0); }

}  // namespace

TextPainter KLineTextUtils::createTextPainter(const QString& text, const QColor& color, double fontSize, double width,
                                              Qt::Alignment textAlign) {
  const QString key = text + QChar(0) + QString::number(color.rgba(), 16) + QChar(0) + keyPart(fontSize) +
                      keyPart(width) + QString::number(int(textAlign));
  return keptLayout(key, [&] {
    return TextPainter::layout(text, color,
                               {.fontSize = fontSize, .minWidth = width, .maxWidth = width, .align = textAlign,
                                .lineHeight = 1.0});
  });
}

TextPainter KLineTextUtils::createLabelPainter(const QString& text, const QColor& color, double fontSize) {
  // A leading 1 keeps these keys apart from the fixed-width ones.
  const QString key = QChar(1) + text + QChar(0) + QString::number(color.rgba(), 16) + QChar(0) + keyPart(fontSize);
  return keptLayout(key, [&] { return TextPainter::layout(text, color, {.fontSize = fontSize, .lineHeight = 1.0}); });
}

}  // namespace qorvi::kline
