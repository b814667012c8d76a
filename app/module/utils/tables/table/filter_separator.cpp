#include "app/module/utils/tables/table/filter_separator.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>

namespace qorvi::module::tables {

FilterSeparator::FilterSeparator(qreal before, qreal after, QWidget* parent)
    : QWidget(parent), _before(before), _after(after) {}

QSize FilterSeparator::sizeHint() const {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  return QSize(int(_before + st.separatorWidth + _after), int(st.barHeight));
}

void FilterSeparator::paintEvent(QPaintEvent*) {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  QPainter p(this);
  p.fillRect(QRectF(_before, (height() - st.separatorHeight) / 2, st.separatorWidth, st.separatorHeight), st.separator);
}

}  // namespace qorvi::module::tables
