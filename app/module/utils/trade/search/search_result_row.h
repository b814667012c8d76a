// One painted row of a security search's result list (the trade panel's and
// the trade page's): the market badge, the name and the code with their
// matched pieces highlighted, an untradable security on a grey ground. The
// list owns hover, selection and scrolling; the row only lays out and paints.
#pragma once

#include "app/module/utils/trade/search/stock_item.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

class QPainter;

namespace qorvi::module::trade {

class SearchResultRowPainter final {
public:
  // `base`: the list's font; the row's texts take `pixelSize`.
  SearchResultRowPainter(const QFont& base, int pixelSize);

  // The floating card the rows sit on (shadow, panel ground, hairline), the
  // painter clipped to it afterwards.
  static void paintCard(QPainter& p, const QRectF& box, const QColor& ground, const QColor& border);
  // The grey ground of an untradable security; the list paints its hover
  // and selection over it, then the content.
  static void paintBackground(QPainter& p, const QRectF& row, const StockItem& item);
  // `name` as the list shows it (the cached quote's order name or the item's).
  void paintContent(QPainter& p, const QRectF& row, const StockItem& item, const QString& name, qreal nameWidth,
                    const QColor& text, const QColor& highlight) const;

private:
  QFont _badgeFont;
  QFont _nameFont;
  QFont _codeFont;
  QFontMetricsF _nameMetrics;
  QFontMetricsF _codeMetrics;
};

}  // namespace qorvi::module::trade
