#include "app/module/utils/ticks/tick_detail_header.h"

#include "app/module/utils/ticks/tick_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QPainter>
#include <array>

namespace qorvi::module::ticks {

TickDetailHeader::TickDetailHeader(QWidget* parent) : QWidget(parent) {
  setFixedHeight(static_cast<int>(style::kDetailHeader));
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
}

QSize TickDetailHeader::sizeHint() const { return {360, static_cast<int>(style::kDetailHeader)}; }

void TickDetailHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.panelBackground);
  p.fillRect(QRectF(0, 0, width(), 1), palette.primaryDivider);
  p.fillRect(QRectF(0, height() - 1, width(), 1), palette.primaryDivider);
  QFont f = font();
  f.setPixelSize(static_cast<int>(style::kDetailHeaderText));
  p.setFont(f);
  p.setPen(palette.secondaryText);
  const std::array<QString, 4> titles{QStringLiteral("时间"), QStringLiteral("成交价"), QStringLiteral("成交量"),
                                      QStringLiteral("方向")};
  const std::array<int, 4> flex{100, 100, 80, 80};
  const QRectF row = QRectF(rect()).adjusted(style::kDetailPadding, 0, -style::kDetailPadding, 0);
  const qreal unit = row.width() / 360.0;
  qreal x = row.left();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const QRectF cell(x, row.top(), unit * flex[i], row.height());
    p.drawText(cell, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, titles[i]);
    x = cell.right();
  }
}

}  // namespace qorvi::module::ticks
