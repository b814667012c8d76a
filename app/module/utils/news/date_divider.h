// The day label of the 7×24 time line: a calendar picture and the day text,
// on the page background; the list pins it at the top while its day's
// entries scroll by.
#pragma once

#include "app/widgets/sticky_list/sticky_list_item.h"

#include <QFont>
#include <QString>

namespace qorvi::module::news {

class DateDivider final : public ui::StickyListItem {
public:
  explicit DateDivider(QString day, QFont font = {});

  [[nodiscard]] const QString& day() const { return _day; }
  void setDay(QString day);

  void paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const override;

protected:
  qreal measure(int width) override;

private:
  [[nodiscard]] QFont dayFont() const;

  QString _day;
  QFont _base;
};

}  // namespace qorvi::module::news
