#include "app/widgets/sticky_list/sticky_list_item.h"

#include "app_theme/app_theme.h"
#include "app_theme/color_type.h"
#include "app_theme/custom_color.h"
#include "app_theme/sticky_list_style.h"

#include <QPainter>
#include <QWidget>

namespace qorvi::ui {

StickyListItem::~StickyListItem() = default;

qreal StickyListItem::layoutFor(int width) {
  if (_measuredWidth != width) {
    _height = measure(width);
    _measuredWidth = width;
    ++_measures;
  }
  return _height;
}

StickyListErrorItem::StickyListErrorItem(QString message) : _message(std::move(message)) {}

qreal StickyListErrorItem::measure(int /*width*/) { return theme::StickyListStyle::kEstimatedItemHeight; }

void StickyListErrorItem::paint(QPainter& painter, const QRectF& rect, const StickyListPaintContext& context) const {
  const QWidget& list = context.list;
  static const theme::StickyListStyle style;
  const theme::AppTheme& t = theme::AppTheme::of(&list);
  painter.save();
  painter.fillRect(rect, theme::toColor(style.errorBackground, t.color()));
  painter.setPen(theme::toColor(style.errorText, t.color()));
  QFont font = list.font();
  font.setPixelSize(style.errorFontSize);
  painter.setFont(font);
  painter.drawText(rect.adjusted(style.errorPadding, 0, -style.errorPadding, 0),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(_message, Qt::ElideRight,
                                                    int(rect.width()) - 2 * style.errorPadding));
  painter.restore();
}

}  // namespace qorvi::ui
