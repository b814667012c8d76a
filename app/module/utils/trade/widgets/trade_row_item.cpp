#include "app/module/utils/trade/widgets/trade_row_item.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/trade_form_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

namespace qorvi::module::trade {

namespace {
const QString kQuestionMarkPath = QStringLiteral(":/assets/icons/question_mark.svg");
}

// The icon in its box; a press anywhere in the box counts, transparent
// corners included.
class TradeRowItem::QuestionMark final : public QWidget {
public:
  QuestionMark(std::function<void()> onTap, qreal iconSize, QWidget* parent)
      : QWidget(parent), _onTap(std::move(onTap)), _iconSize(iconSize), _svg(kQuestionMarkPath) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF icon(QPointF(0, (height() - _iconSize) / 2), QSizeF(_iconSize, _iconSize));
    _svg.render(&p, icon);
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
  qreal _iconSize;
  QSvgRenderer _svg;
};

TradeRowItem::TradeRowItem(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (_options.content) _options.content->setParent(this);
  if (_options.footer) _options.footer->setParent(this);
  if (_options.showQuestionMark) {
    _question = new QuestionMark(
        [this] {
          if (_options.onQuestionMarkTap) _options.onQuestionMarkTap();
        },
        style().questionIcon, this);
  }
  layoutChildren();
}

const theme::TradeRowItemStyle& TradeRowItem::style() const { return theme::tradeFormStyles(this).rowItem; }

void TradeRowItem::setTitle(const QString& title) {
  if (title == _options.title) return;
  _options.title = title;
  layoutChildren();
  update();
}

void TradeRowItem::setBorderColor(std::optional<QColor> color) {
  if (color == _options.borderColor) return;
  _options.borderColor = color;
  update();
}

void TradeRowItem::relayout() {
  updateGeometry();
  layoutChildren();
}

QColor TradeRowItem::borderColorNow() const { return _options.borderColor.value_or(style().border); }

QRectF TradeRowItem::titleRect() const {
  const auto& st = style();
  return {st.margin.left(), st.margin.top(), st.titleWidth, st.rowHeight};
}

QRectF TradeRowItem::contentRect() const {
  const auto& st = style();
  const qreal left = st.margin.left() + st.titleWidth;
  return {left, st.margin.top(), std::max<qreal>(0, width() - st.margin.right() - left), st.rowHeight};
}

QFont TradeRowItem::titleFont() const {
  QFont f = font();
  f.setPixelSize(style().titlePixelSize);
  return f;
}

qreal TradeRowItem::titlePixelSizeNow() const {
  const auto& st = style();
  if (!_question) return st.titlePixelSize;
  // Scaled down so the title and the question mark share one line.
  const qreal room = st.titleWidth - st.questionBox - st.questionGap;
  const qreal natural = QFontMetricsF(titleFont()).horizontalAdvance(_options.title);
  if (natural <= room || natural <= 0) return st.titlePixelSize;
  return st.titlePixelSize * room / natural;
}

int TradeRowItem::footerHeight(int width) const {
  if (!_options.footer || _options.footer->isHidden()) return 0;
  const auto& st = style();
  const int inner = std::max(0, int(width - st.margin.left() - st.margin.right()));
  const int h = _options.footer->hasHeightForWidth() ? _options.footer->heightForWidth(inner)
                                                     : _options.footer->sizeHint().height();
  return std::max(0, h);
}

int TradeRowItem::heightForWidth(int width) const {
  const auto& st = style();
  return int(std::ceil(st.margin.top() + st.rowHeight + st.margin.bottom())) + footerHeight(width);
}

QSize TradeRowItem::sizeHint() const {
  const auto& st = style();
  const int contentWidth = _options.content ? _options.content->sizeHint().width() : 0;
  const int w = int(st.margin.left() + st.titleWidth + _options.contentIndent + contentWidth + st.margin.right());
  return {w, heightForWidth(std::max(w, width()))};
}

QSize TradeRowItem::minimumSizeHint() const {
  const auto& st = style();
  return {int(st.margin.left() + st.titleWidth + st.margin.right()), heightForWidth(width())};
}

bool TradeRowItem::event(QEvent* event) {
  // The footer's text can change after construction; the row grows with it.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    layoutChildren();
  }
  return QWidget::event(event);
}

void TradeRowItem::layoutChildren() {
  const auto& st = style();
  if (_question) {
    QFontMetricsF fm([this] {
      QFont f = titleFont();
      f.setPixelSize(std::max(1, int(titlePixelSizeNow())));
      return f;
    }());
    const qreal titleWidth = std::min(fm.horizontalAdvance(_options.title),
                                      st.titleWidth - st.questionBox - st.questionGap);
    const QRectF title = titleRect();
    _question->setGeometry(QRectF(title.left() + titleWidth + st.questionGap, title.top() + (st.rowHeight - st.questionBox) / 2,
                                  st.questionBox, st.questionBox)
                               .toAlignedRect());
  }
  if (_options.content) {
    const QRectF area = contentRect();
    const qreal inset = _options.bordered ? _options.borderWidth : 0;
    _options.content->setGeometry(QRectF(area.left() + _options.contentIndent, area.top() + inset,
                                         std::max<qreal>(0, area.width() - _options.contentIndent - inset),
                                         std::max<qreal>(0, area.height() - 2 * inset))
                                      .toRect());
  }
  if (_options.footer) {
    const int top = int(std::ceil(st.margin.top() + st.rowHeight));
    _options.footer->setGeometry(int(st.margin.left()), top, std::max(0, int(width() - st.margin.left() - st.margin.right())),
                                 footerHeight(width()));
  }
}

void TradeRowItem::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void TradeRowItem::paintEvent(QPaintEvent*) {
  const auto& st = style();
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QFont f = titleFont();
  const qreal size = titlePixelSizeNow();
  if (size < st.titlePixelSize) f.setPixelSize(std::max(1, int(size)));
  p.setFont(f);
  p.setPen(st.titleFg);
  QRectF title = titleRect();
  if (_question) title.setWidth(st.titleWidth - st.questionBox - st.questionGap);
  const QString shown =
      _question ? _options.title : QFontMetricsF(f).elidedText(_options.title, Qt::ElideRight, title.width());
  p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

  if (_options.bordered && _options.borderWidth > 0) {
    const qreal half = _options.borderWidth / 2;
    const QRectF frame = contentRect().adjusted(half, half, -half, -half);
    QPen pen(borderColorNow());
    pen.setWidthF(_options.borderWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, st.contentRadius, st.contentRadius);
  }
}

}  // namespace qorvi::module::trade
