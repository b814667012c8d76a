#include "app/module/utils/user_account/account_row_block.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QPainter>

namespace qorvi::module {

AccountRowBlock::AccountRowBlock(QWidget* parent) : QWidget(parent), _column(new QVBoxLayout(this)) {
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
}

AccountManageRow* AccountRowBlock::addRow(AccountManageRow::Options options) {
  auto* row = new AccountManageRow(std::move(options), this);
  _column->addWidget(row);
  return row;
}

void AccountRowBlock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::AppTheme::of(this).color().contentBackground);
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

}  // namespace qorvi::module
