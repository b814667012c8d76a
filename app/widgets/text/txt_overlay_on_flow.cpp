#include "app/widgets/text/txt_overlay_on_flow.h"

#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/text/flow_popup_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "frame/frame_phase.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <cmath>

namespace qorvi::ui {

namespace {

const QColor kDefaultHighlightColor(Qt::red);

// Runs `action` on `w` after the current frame, unless `w` is gone by then.
template <class W, class F>
void afterFrameOf(W* w, F action) {
  frame::addPostFrameCallback([alive = QPointer<W>(w), action] {
    if (alive) action(alive.data());
  });
}

}  // namespace

TxtOverlayOnFlow::TxtOverlayOnFlow(QString text, theme::TextStyle style, ThemedColor color, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _color(std::move(color)) {
  measure();
  theme::AppTheme::repaintOnChange(this);
}

TxtOverlayOnFlow::~TxtOverlayOnFlow() { hidePopup(); }

void TxtOverlayOnFlow::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  measure();
  updateGeometry();
  update();
}

void TxtOverlayOnFlow::setStyle(const theme::TextStyle& style) {
  if (style == _style) return;
  _style = style;
  measure();
  updateGeometry();
  update();
}

void TxtOverlayOnFlow::setHighlight(QStringList words, std::optional<theme::TextStyle> style) {
  _highlightWords = std::move(words);
  _highlightWords.removeAll(QString());
  _highlightStyle = std::move(style);
  update();
}

QFont TxtOverlayOnFlow::textFont() const { return theme::pcThemedFont(_style).font(font()); }

void TxtOverlayOnFlow::measure() {
  _fullWidth = QFontMetricsF(textFont()).horizontalAdvance(_text);
  // A line break counts as more than one line.
  _cut = std::ceil(_fullWidth) > width() || _text.contains(QLatin1Char('\n'));
  if (_cut) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

QString TxtOverlayOnFlow::shownText() const {
  QString line = _text;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return QFontMetricsF(textFont()).elidedText(line, Qt::ElideRight, width());
}

QSize TxtOverlayOnFlow::sizeHint() const {
  const QFont f = textFont();
  // The plain text stands on a strut of exactly its size.
  const qreal height = _highlightWords.isEmpty() && !_highlightStyle ? f.pixelSize() : QFontMetricsF(f).height();
  return {static_cast<int>(std::ceil(_fullWidth)), static_cast<int>(std::ceil(height))};
}

QSize TxtOverlayOnFlow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TxtOverlayOnFlow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  measure();
}

void TxtOverlayOnFlow::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const QColor base = _style.color.value_or(_color.resolveOr(theme, ThemedColor::named(theme::ColorType::primaryText)));
  QPainter p(this);
  const QString shown = shownText();
  const QFont plain = textFont();
  if (_highlightWords.isEmpty() && !_highlightStyle) {
    p.setFont(plain);
    p.setPen(base);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    return;
  }
  // Runs of plain and highlighted text, left to right.
  const theme::TextStyle hl = _style.merge(_highlightStyle.value_or(theme::TextStyle{}));
  const QFont hlFont = theme::pcThemedFont(hl).font(font());
  const QColor hlColor = _highlightStyle && _highlightStyle->color ? *_highlightStyle->color : kDefaultHighlightColor;
  std::vector<bool> marked(static_cast<std::size_t>(shown.size()), false);
  for (const QString& word : _highlightWords) {
    for (qsizetype at = shown.indexOf(word); at >= 0; at = shown.indexOf(word, at + word.size())) {
      std::fill(marked.begin() + at, marked.begin() + at + word.size(), true);
    }
  }
  qreal x = 0;
  for (qsizetype i = 0; i < shown.size();) {
    qsizetype j = i;
    while (j < shown.size() && marked[static_cast<std::size_t>(j)] == marked[static_cast<std::size_t>(i)]) ++j;
    const bool on = marked[static_cast<std::size_t>(i)];
    const QString run = shown.mid(i, j - i);
    p.setFont(on ? hlFont : plain);
    p.setPen(on ? hlColor : base);
    const qreal w = QFontMetricsF(p.font()).horizontalAdvance(run);
    p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, run);
    x += w;
    i = j;
  }
}

void TxtOverlayOnFlow::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (_cut) afterFrameOf(this, [](TxtOverlayOnFlow* w) { w->showPopup(); });
}

void TxtOverlayOnFlow::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  afterFrameOf(this, [](TxtOverlayOnFlow* w) { w->hidePopup(); });
}

overlay::OverlayEntryPtr showOverflowPopup(QWidget* anchor, const QRectF& textRect, const QString& text) {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(anchor);
  if (!host || !anchor->isVisible()) return nullptr;
  const theme::OverflowPopupStyle& st = theme::AppTheme::of(anchor).styles().overflowPopup;
  const detail::FlowPopupBubble::Look look{theme::pcThemedFont(theme::TextStyle{.pixelSize = st.textPixelSize}).font(),
                                           st.textPadding, 0};
  const QPointF origin = host->mapFromWidget(anchor, textRect.topLeft());
  const qreal h = textRect.height();
  const qreal w = QFontMetricsF(look.font).horizontalAdvance(text);
  QPointF at(origin.x(), origin.y() - h - st.anchorGap);
  if (at.x() + w > host->width()) at.setX(host->width() - w - st.edgeMargin);
  const QSizeF textSize = detail::FlowPopupBubble::measure(text, look, 0);
  const QRectF box(at.x(), at.y() - h / 2, w + 2 * st.textPadding, textSize.height() + 2 * st.textPadding);
  overlay::OverlayEntryPtr popup = overlay::OverlayEntry::create(
      [text, look, box](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        return new detail::FlowPopupBubble(text, look, box, parent);
      },
      false);
  host->insert(popup);
  return popup;
}

void TxtOverlayOnFlow::showPopup() {
  if (_popup && _popup->mounted()) return;
  _popup = showOverflowPopup(this, QRectF(rect()), _text);
}

void TxtOverlayOnFlow::hidePopup() {
  if (_popup) _popup->remove();
  _popup.reset();
}

}  // namespace qorvi::ui
