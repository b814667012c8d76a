#include "app/module/main/pages/quote/components/kline_overview_frame.h"

#include "app_theme/app_theme.h"
#include "app_theme/quote_overview_style.h"

#include <QPainter>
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
  p.setPen(Qt::NoPen);
  p.setBrush(st.cardBorderFg);
  const qreal b = st.cardBorder;
  p.drawRect(QRectF(0, 0, width(), b));
  p.drawRect(QRectF(0, height() - b, width(), b));
  p.drawRect(QRectF(0, 0, b, height()));
  p.drawRect(QRectF(width() - b, 0, b, height()));
}

}  // namespace qorvi::module::main
