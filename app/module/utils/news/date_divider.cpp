#include "app/module/utils/news/date_divider.h"

#include "app/module/utils/news/news_pictures.h"
#include "app_theme/news_item_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace qorvi::module::news {

namespace {

const QString kCalendar = QStringLiteral("assets/images/[theme]/calendar.svg");

}  // namespace

DateDivider::DateDivider(QString day, QFont font) : _day(std::move(day)), _base(std::move(font)) {}

void DateDivider::setDay(QString day) {
  if (day == _day) return;
  _day = std::move(day);
  invalidate();
}

QFont DateDivider::dayFont() const {
  static const theme::NewsItemStyle sizes;
  QFont font = _base;
  font.setPixelSize(sizes.dayPixelSize);
  font.setWeight(QFont::Medium);
  return font;
}

qreal DateDivider::measure(int /*width*/) {
  static const theme::NewsItemStyle sizes;
  const qreal line = std::max<qreal>(sizes.calendarHeight, QFontMetricsF(dayFont()).height());
  return 2 * sizes.dividerPaddingV + line;
}

void DateDivider::paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const {
  const theme::NewsItemStyle st = theme::newsItemStyle(&context.list);
  painter.fillRect(rect, st.pageBg);
  const QRectF inner = rect.adjusted(st.dividerPaddingH, st.dividerPaddingV, -st.dividerPaddingH, -st.dividerPaddingV);
  const QSize pictureSize(st.calendarWidth, st.calendarHeight);
  const QPointF pictureAt(inner.left(), inner.center().y() - st.calendarHeight / 2.0);
  painter.drawPixmap(pictureAt, newsPicture(kCalendar, pictureSize, context.list));
  painter.setFont(dayFont());
  painter.setPen(st.primaryFg);
  const QRectF textBox = inner.adjusted(st.calendarWidth + st.calendarGap, 0, 0, 0);
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, _day);
}

}  // namespace qorvi::module::news
