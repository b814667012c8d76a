// What the article and announcement rows share: the item they show, its
// relative time made when the row gets the item, the selected flag the list
// sets from the news view model, the security chips, the background (hover
// over selected over page) with the inset divider under the content, and the
// hand cursor. Each row lays its texts out once per width and content.
#pragma once

#include "app/module/utils/news/info_item.h"
#include "app/module/utils/news/stock_tag_list.h"
#include "app/widgets/sticky_list/sticky_list_item.h"

#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace qorvi::module::news {

// Lines of text laid out for a width: at most a number of lines, the last
// one cut with an ellipsis.
struct NewsTextBlock {
  QFont font;
  QStringList lines;
  qreal lineHeight = 0;

  void layout(const QString& text, QFont blockFont, qreal width, int maxLines);
  [[nodiscard]] qreal height() const { return lineHeight * qreal(lines.size()); }
  void paint(QPainter& painter, QPointF topLeft, qreal width, const QColor& colour) const;
};

class NewsRowItem : public ui::StickyListItem {
public:
  // `list` is the widget the row is painted on (theme, font).
  NewsRowItem(InfoItem item, const QDateTime& now, const QWidget* list);

  [[nodiscard]] const InfoItem& item() const { return _item; }
  // Another item (a reused row) at the time `now`.
  void setItem(InfoItem item, const QDateTime& now);
  [[nodiscard]] bool isSelected() const { return _selected; }
  void setSelected(bool selected);
  [[nodiscard]] const QString& timeText() const { return _time; }
  [[nodiscard]] const StockTagList& tags() const { return _tags; }
  // A security's name or change arrived since the layout.
  [[nodiscard]] bool tagsStale() const;

  [[nodiscard]] Qt::CursorShape cursorAt(QPointF /*local*/) const override { return Qt::PointingHandCursor; }

protected:
  // The background of the state and the divider; then the row paints its content.
  void paintFrame(QPainter& painter, const QRectF& rect, bool hovered) const;
  [[nodiscard]] QFont metaFont() const;
  [[nodiscard]] const QWidget* list() const { return _list; }
  StockTagList _tags;

private:
  InfoItem _item;
  QString _time;
  bool _selected = false;
  QPointer<const QWidget> _list;
};

}  // namespace qorvi::module::news
