#include "app/module/utils/user_account/account_row_block.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QPainter>

namespace qorvi::module {

void AccountRowBlock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::AppTheme::of(this).color().contentBackground);
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

}  // namespace qorvi::module
