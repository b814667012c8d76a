#include "app/module/main/pages/quote/components/kline_overview_frame.h"

#include "app_theme/app_theme.h"
#include "app_theme/quote_overview_style.h"

#include <QPainter>
#include <QPen>
#include <QVBoxLayout>

namespace qorvi::module::main {

KLineOverviewFrame::KLineOverviewFrame(QWidget* card, QWidget* parent) : QWidget(parent), _card(card) {
  setObjectName(QStringLiteral("kLineOverviewFrame"));
  const int border = static_cast<int>(theme::IndexPanelStyle().cardBorder);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(border, border, border, border);
  column->setSpacing(0);
  column->addWidget(card);
  theme::AppTheme::repaintOnChange(this);
}

void KLineOverviewFrame::paintEvent(QPaintEvent*) {
  const auto st = theme::IndexPanelStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  const qreal b = st.cardBorder;
  p.setPen(QPen(st.cardBorderFg, b));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect()).adjusted(b / 2, b / 2, -b / 2, -b / 2));
}

}  // namespace qorvi::module::main
