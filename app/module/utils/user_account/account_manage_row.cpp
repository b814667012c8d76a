#include "app/module/utils/user_account/account_manage_row.h"

#include "app/module/utils/user_account/account_paint_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_account_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module {

namespace {

using account_paint::pixelFont;

theme::AccountManageRowStyle manageRowStyle(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).accountManageRow;
}

}  // namespace

AccountManageRow::AccountManageRow(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("accountManageRow"));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  if (_options.trailing) _options.trailing->setParent(this);
}

void AccountManageRow::setTitle(QString title) {
  _options.title = std::move(title);
  update();
}

QSize AccountManageRow::sizeHint() const { return {320, manageRowStyle(this).height}; }

void AccountManageRow::resizeEvent(QResizeEvent*) {
  if (!_options.trailing) return;
  const theme::AccountManageRowStyle st = manageRowStyle(this);
  // A fixed-size part may give no hint.
  const QSize hint = _options.trailing->sizeHint().expandedTo(_options.trailing->minimumSize());
  const int right = width() - st.sidePadding - (_options.hideArrow ? 0 : st.arrowSize);
  _options.trailing->setGeometry(right - hint.width(), (height() - hint.height()) / 2, hint.width(), hint.height());
}

void AccountManageRow::paintEvent(QPaintEvent*) {
  const theme::AccountManageRowStyle st = manageRowStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.background);
  if (_options.showDivider) {
    p.fillRect(QRectF(st.sidePadding, 0, width() - 2.0 * st.sidePadding, st.dividerHeight), st.divider);
  }
  QFont f = font();
  f.setPixelSize(st.titlePixelSize);
  p.setFont(f);
  p.setPen(st.titleFg);
  p.drawText(QRect(st.sidePadding, 0, width() - 2 * st.sidePadding, height()), Qt::AlignLeft | Qt::AlignVCenter,
             _options.title);
  if (_options.hideArrow) return;
  // A right-pointing chevron.
  const QRectF box(width() - st.sidePadding - st.arrowSize, (height() - st.arrowSize) / 2.0, st.arrowSize,
                   st.arrowSize);
  QPainterPath chevron;
  chevron.moveTo(box.left() + box.width() * 0.35, box.top() + box.height() * 0.2);
  chevron.lineTo(box.left() + box.width() * 0.65, box.center().y());
  chevron.lineTo(box.left() + box.width() * 0.35, box.bottom() - box.height() * 0.2);
  p.setPen(QPen(st.arrowFg, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(chevron);
}

void AccountManageRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _options.onTap) {
    _options.onTap();
  }
}

}  // namespace qorvi::module
