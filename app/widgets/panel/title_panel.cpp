#include "app/widgets/panel/title_panel.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

QFont titlePanelFont(const QWidget* w, int pixelSize) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(w->font());
}

core::PanelDirection flippedDirection(core::PanelDirection d) {
  return d == core::PanelDirection::first ? core::PanelDirection::last : core::PanelDirection::first;
}

}  // namespace

TitlePanel::TitlePanel(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  _body = _options.body;
  _options.body = nullptr;
  if (_body) _body->setParent(this);
  if (_options.showRefresh) {
    auto onRefresh = _options.onRefresh;
    _refresh = new RefreshLoadingButton(
        [onRefresh]() -> QCoro::Task<void> {
          if (onRefresh) {
            QCoro::Task<void> run = onRefresh();
            co_await std::move(run);
          }
        },
        this);
    if (_options.refreshOnHover) _refresh->hide();
  }
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
}

void TitlePanel::setDirection(core::PanelDirection direction) {
  if (direction == _options.direction) return;
  _options.direction = direction;
  update();
}

void TitlePanel::setTrailingText(const QString& text) {
  _options.trailingText = text;
  place();
  update();
}

void TitlePanel::setTitle(const QString& title) {
  if (title == _options.title) return;
  _options.title = title;
  update();
}

QRectF TitlePanel::barRect() const {
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  return {st.borderWidth, st.borderWidth, width() - 2 * st.borderWidth, st.barHeight};
}

qreal TitlePanel::trailingWidth() const {
  if (_options.trailingText.isEmpty()) return 0;
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  return std::ceil(QFontMetricsF(titlePanelFont(this, st.trailingPixelSize)).horizontalAdvance(_options.trailingText));
}

QRectF TitlePanel::trailingRect() const {
  if (_options.trailingText.isEmpty()) return {};
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  const QRectF bar = barRect();
  const qreal w = trailingWidth();
  return {bar.right() - st.trailingTrailing - w, bar.top(), w, bar.height()};
}

QRectF TitlePanel::arrowsRect() const {
  if (!_options.showSortArrows) return {};
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  const QRectF bar = barRect();
  const qreal right = _options.trailingText.isEmpty() ? bar.right() : trailingRect().left() - st.trailingLeading;
  const qreal w = 2 * st.arrowHeight + st.arrowGap;
  return {right - st.arrowTrailing - w, bar.top(), w, bar.height()};
}

TitlePanelHit TitlePanel::hitTest(QPointF point) const {
  if (arrowsRect().contains(point)) return TitlePanelHit::arrows;
  if (trailingRect().contains(point)) return TitlePanelHit::trailing;
  return TitlePanelHit::none;
}

void TitlePanel::place() {
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  const QRectF bar = barRect();
  if (_refresh) {
    qreal right = bar.right();
    if (_options.showSortArrows) {
      right = arrowsRect().left();
    } else if (!_options.trailingText.isEmpty()) {
      right = trailingRect().left() - st.trailingLeading;
    }
    const QSize size = _refresh->sizeHint();
    _refresh->setGeometry(static_cast<int>(right) - size.width(),
                          static_cast<int>(bar.center().y() - size.height() / 2.0), size.width(), size.height());
  }
  if (_body) {
    // The bar's bottom line belongs to the bar.
    const int top = static_cast<int>(bar.bottom() + st.borderWidth);
    const int b = static_cast<int>(st.borderWidth);
    _body->setGeometry(b, top, width() - 2 * b, std::max(0, height() - top - b));
  }
}

void TitlePanel::enterEvent(QEnterEvent* event) {
  if (_refresh && _options.refreshOnHover) _refresh->show();
  QWidget::enterEvent(event);
}

void TitlePanel::leaveEvent(QEvent* event) {
  if (_refresh && _options.refreshOnHover) _refresh->hide();
  QWidget::leaveEvent(event);
}

void TitlePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void TitlePanel::paintEvent(QPaintEvent*) {
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  const QRectF bar = barRect();
  p.fillRect(bar, st.barBg);
  p.fillRect(QRectF(bar.left(), bar.bottom(), bar.width(), st.borderWidth), st.border);
  // The border on every side.
  p.setPen(Qt::NoPen);
  p.setBrush(st.border);
  const qreal b = st.borderWidth;
  p.drawRect(QRectF(0, 0, width(), b));
  p.drawRect(QRectF(0, height() - b, width(), b));
  p.drawRect(QRectF(0, 0, b, height()));
  p.drawRect(QRectF(width() - b, 0, b, height()));

  p.setPen(st.titleFg);
  p.setFont(titlePanelFont(this, st.titlePixelSize));
  const qreal titleRight = _refresh ? _refresh->geometry().left() : (arrowsRect().isNull() ? bar.right() : arrowsRect().left());
  p.drawText(QRectF(bar.left() + st.barLeading, bar.top(), std::max<qreal>(0, titleRight - bar.left() - st.barLeading),
                    bar.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _options.title);

  if (_options.showSortArrows) {
    const QRectF arrows = arrowsRect();
    const qreal side = st.arrowHeight;
    const qreal y = arrows.center().y() - side / 2;
    const auto arrow = [&](qreal left, qreal degrees, bool on) {
      const QRectF box(left, y, side, side);
      p.save();
      p.translate(box.center());
      p.rotate(degrees);
      p.translate(-box.center());
      theme::paintTintedSvg(p, box, theme::assetFile(kSortIcon), on ? st.arrowOn : st.arrowOff);
      p.restore();
    };
    arrow(arrows.left(), 270, _options.direction == core::PanelDirection::first);
    arrow(arrows.left() + side + st.arrowGap, 90, _options.direction == core::PanelDirection::last);
  }

  if (!_options.trailingText.isEmpty()) {
    p.setPen(st.trailingFg);
    p.setFont(titlePanelFont(this, st.trailingPixelSize));
    p.drawText(trailingRect(), Qt::AlignCenter | Qt::TextSingleLine, _options.trailingText);
  }
}

void TitlePanel::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hitTest(event->position()) == TitlePanelHit::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
  QWidget::mouseMoveEvent(event);
}

void TitlePanel::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? hitTest(event->position()) : TitlePanelHit::none;
  event->setAccepted(_pressed != TitlePanelHit::none);
}

void TitlePanel::mouseReleaseEvent(QMouseEvent* event) {
  const TitlePanelHit pressed = std::exchange(_pressed, TitlePanelHit::none);
  if (pressed == TitlePanelHit::none || hitTest(event->position()) != pressed) return;
  if (pressed == TitlePanelHit::arrows) {
    if (_options.onDirection) _options.onDirection(flippedDirection(_options.direction));
  } else if (_options.onTrailing) {
    _options.onTrailing();
  }
}

}  // namespace qorvi::ui
