#include "app/widgets/loading/toast_text.h"

#include "app_theme/app_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <deque>
#include <utility>

namespace qorvi::ui {

ToastText::ToastText(QString text, theme::TextStyle style, ThemedColor color, int maxLines, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _color(std::move(color)),
      _maxLines(std::max(1, maxLines)) {
  theme::AppTheme::repaintOnChange(this);
  relayout();
}

void ToastText::setWrapWidth(int width) {
  if (width == _wrapWidth) return;
  _wrapWidth = width;
  relayout();
}

QFont ToastText::textFont() const { return _style.font(font()); }

QColor ToastText::colorNow() const {
  QColor c = _color.resolve(theme::AppTheme::of(this));
  if (!c.isValid() && _style.color) c = *_style.color;
  return c.isValid() ? c : palette().color(QPalette::WindowText);
}

namespace {

// The same toasts come back (an order placed, a network notice): their
// lines are kept for the text, font and width they were wrapped at.
struct KeptLayout {
  QString text;
  QString font;
  int width = 0;
  int maxLines = 0;
  QStringList lines;
  qreal widest = 0;
};

std::deque<KeptLayout>& keptLayouts() {
  static std::deque<KeptLayout> kept;
  return kept;
}

constexpr std::size_t kKeptLayouts = 32;

}  // namespace

ToastText::Layout ToastText::layoutAt(int wrapWidth) const {
  const QFont f = textFont();
  const QString fontKey = f.key();
  std::deque<KeptLayout>& kept = keptLayouts();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->width == wrapWidth && it->maxLines == _maxLines && it->text == _text && it->font == fontKey) {
      Layout out{it->lines, it->widest};
      if (it != kept.begin()) {
        KeptLayout hit = std::move(*it);
        kept.erase(it);
        kept.push_front(std::move(hit));
      }
      return out;
    }
  }
  Layout made = wrap(f, wrapWidth);
  kept.push_front(KeptLayout{_text, fontKey, wrapWidth, _maxLines, made.lines, made.widest});
  if (kept.size() > kKeptLayouts) kept.pop_back();
  return made;
}

ToastText::Layout ToastText::wrap(const QFont& f, int wrapWidth) const {
  const QFontMetricsF fm(f);
  const qreal width = std::max(1, wrapWidth);
  Layout out;
  // Every line break of the text starts a paragraph, as a plain text shows it.
  const QStringList paragraphs = _text.split(QLatin1Char('\n'));
  for (int p = 0; p < paragraphs.size() && out.lines.size() < _maxLines; ++p) {
    const QString& para = paragraphs.at(p);
    QTextLayout layout(para, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      const bool last = out.lines.size() + 1 == _maxLines;
      const bool textGoesOn = line.textStart() + line.textLength() < para.size() || p + 1 < paragraphs.size();
      if (last && textGoesOn) {
        // The rest of the text on one line, cut with an ellipsis.
        QString rest = para.mid(line.textStart());
        for (int q = p + 1; q < paragraphs.size(); ++q) rest += QLatin1Char(' ') + paragraphs.at(q);
        out.lines.append(fm.elidedText(rest, Qt::ElideRight, width));
        out.widest = std::max(out.widest, fm.horizontalAdvance(out.lines.back()));
        break;
      }
      out.lines.append(para.mid(line.textStart(), line.textLength()).trimmed());
      out.widest = std::max(out.widest, line.naturalTextWidth());
    }
    layout.endLayout();
  }
  if (out.lines.isEmpty()) out.lines.append(QString());
  out.widest = std::min(out.widest, width);
  return out;
}

qreal ToastText::lineHeight() const { return _style.lineHeight(font()); }

void ToastText::relayout() {
  const Layout l = layoutAt(_wrapWidth);
  _lines = l.lines;
  _size = QSize(int(std::ceil(l.widest)), int(std::ceil(lineHeight() * _lines.size())));
  updateGeometry();
  update();
}

void ToastText::setFillWidth(bool fill) {
  _fillWidth = fill;
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(fill);
  setSizePolicy(policy);
  if (fill) setWrapWidth(width());
}

void ToastText::setAlignment(Qt::Alignment alignment) {
  _alignment = alignment & Qt::AlignHorizontal_Mask;
  update();
}

QSize ToastText::minimumSizeHint() const { return _fillWidth ? QSize(0, _size.height()) : _size; }

int ToastText::heightForWidth(int width) const {
  return int(std::ceil(lineHeight() * layoutAt(width).lines.size()));
}

void ToastText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_fillWidth) setWrapWidth(width());
}

void ToastText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(textFont());
  painter.setPen(colorNow());
  const qreal height = lineHeight();
  for (int i = 0; i < _lines.size(); ++i) {
    const QRectF box(0, i * height, width(), height);
    painter.drawText(box, _alignment | Qt::AlignVCenter | Qt::TextSingleLine, _lines.at(i));
  }
}

void ToastText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) relayout();
}

}  // namespace qorvi::ui
