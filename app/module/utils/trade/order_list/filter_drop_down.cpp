#include "app/module/utils/trade/order_list/filter_drop_down.h"

#include "app_theme/order_list_style.h"
#include "app_theme/veil_style.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::trade::order_list {

FilterDropDown::FilterDropDown(QWidget* panel, std::function<void()> onVeilTap, QWidget* parent)
    : QWidget(parent), _panel(panel), _onVeilTap(std::move(onVeilTap)) {
  _panel->setParent(this);
  _panel->show();
  placePanel();
}

QRect FilterDropDown::veilRect() const {
  return QRect(0, _panel->geometry().bottom() + 1, width(), std::max(0, height() - _panel->height()));
}

void FilterDropDown::placePanel() {
  const int h = _panel->hasHeightForWidth() ? _panel->heightForWidth(width()) : _panel->sizeHint().height();
  _panel->setGeometry(0, 0, width(), std::min(h, height()));
}

void FilterDropDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

bool FilterDropDown::event(QEvent* event) {
  // The panel's height changed (its chip groups animate).
  if (event->type() == QEvent::LayoutRequest) placePanel();
  return QWidget::event(event);
}

void FilterDropDown::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor veil = theme::veilStyle().ink;
  veil.setAlphaF(static_cast<float>(theme::OrderFilterStripStyle{}.veilOpacity));
  p.fillRect(veilRect(), veil);
}

void FilterDropDown::mousePressEvent(QMouseEvent* event) {
  // Taken, so the release comes back here.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void FilterDropDown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && veilRect().contains(event->position().toPoint()) && _onVeilTap) {
    _onVeilTap();
  }
}

}  // namespace qorvi::module::trade::order_list
