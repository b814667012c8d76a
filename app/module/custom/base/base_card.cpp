#include "app/module/custom/base/base_card.h"

#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>

namespace qorvi::module::custom {

CardContainer::CardContainer(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("CardContainer")); }

void CardContainer::setColumn(const ccview::CCCard::ColumnBuilder& column) {
  auto* host = new overlay::OverlayHost(this);
  host->setGeometry(rect());
  host->setContent(column(host));
  _overlay = host;
}

void CardContainer::resizeEvent(QResizeEvent* event) {
  if (_overlay) _overlay->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void CardContainer::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).styles().cardFrame.cardBackground);
}

}  // namespace qorvi::module::custom
