#include "app/module/utils/trade/order_list/stock_filter.h"

#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/order_list_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <set>

namespace qorvi::module::trade::order_list {
namespace {

const theme::StockFilterStyle& stockFilterStyle() {
  static const theme::StockFilterStyle s;
  return s;
}

QFont rowFont(const QWidget* w, bool chosen) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = stockFilterStyle().textPx, .weight = chosen ? 500 : 400})
      .font(w->font());
}

}  // namespace

StockFilter::StockFilter(std::optional<StockItem> stockItem, OnChanged onChanged,
                         const std::vector<providers::TradeOrder>& orders, QWidget* parent)
    : QAbstractScrollArea(parent), _stockItem(std::move(stockItem)), _onChanged(std::move(onChanged)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QStringList codes;
  codes.reserve(static_cast<qsizetype>(orders.size()));
  for (const providers::TradeOrder& order : orders) {
    codes.push_back(tables::OrderCells::symbolOf(order));
    if (order.stockName && !order.stockName->isEmpty() && !_orderNames.contains(codes.back())) {
      _orderNames.insert(codes.back(), *order.stockName);
    }
  }
  _items = itemsOf(orders);
  // The names reach the quote cache; the rows show them when it answers.
  async::spawn([codes = std::move(codes), self = QPointer<StockFilter>(this)]() -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteList(codes);
    co_await std::move(fetched);
    if (self) self->viewport()->update();
  });
  theme::AppTheme::repaintOnChange(this);
  updateScrollRange();
}

std::vector<StockItem> StockFilter::itemsOf(const std::vector<providers::TradeOrder>& orders) {
  std::set<QString> codes;
  for (const providers::TradeOrder& order : orders) codes.insert(tables::OrderCells::symbolOf(order));
  std::vector<StockItem> items;
  items.reserve(codes.size());
  for (const QString& code : codes) items.push_back({code});
  return items;
}

QString StockFilter::nameOf(const StockItem& item) {
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(item.code);
  QString name = quotes::QuoteModelExt::getOrderDisplayName(*quote, this, true)
                     .value_or(quote::QuoteModelCValue::displayName(*quote));
  if ((name.isEmpty() || name == u"--") && _orderNames.contains(item.code)) name = _orderNames.value(item.code);
  if (name == u"null") name = QStringLiteral("--");
  return name;
}

QString StockFilter::rowText(int row) {
  const StockItem& item = _items[static_cast<std::size_t>(row)];
  return item.code.toUpper() + QStringLiteral("  ") + nameOf(item);
}

qreal StockFilter::rowHeight() const {
  return std::ceil(QFontMetricsF(rowFont(this, false)).height() + 2 * stockFilterStyle().rowInset);
}

QRect StockFilter::rowRect(int row) const {
  const int h = static_cast<int>(rowHeight());
  return {0, row * h - verticalScrollBar()->value(), viewport()->width(), h};
}

int StockFilter::rowAt(QPoint point) const {
  const int h = static_cast<int>(rowHeight());
  if (h <= 0 || point.y() < 0) return -1;
  const int row = (point.y() + verticalScrollBar()->value()) / h;
  return row < static_cast<int>(_items.size()) ? row : -1;
}

void StockFilter::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_items.size()) || !_onChanged) return;
  const StockItem item = _items[static_cast<std::size_t>(row)];
  if (_stockItem && _stockItem->code == item.code) {
    _onChanged(std::nullopt, l10n::L10n::of(this).tradeTab_fix_code());
    return;
  }
  _onChanged(item, nameOf(item));
}

QSize StockFilter::sizeHint() const {
  const qreal content = rowHeight() * static_cast<qreal>(_items.size());
  const int w = width() > 100 ? width() : 360;
  return {w, static_cast<int>(std::min(stockFilterStyle().maxHeight, content))};
}

void StockFilter::updateScrollRange() {
  const int content = static_cast<int>(rowHeight()) * static_cast<int>(_items.size());
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(static_cast<int>(rowHeight()));
  verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
}

void StockFilter::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

void StockFilter::scrollContentsBy(int, int) { viewport()->update(); }

void StockFilter::mousePressEvent(QMouseEvent* event) {
  // Taken, so the release comes back here.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void StockFilter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  tapRow(rowAt(viewport()->mapFrom(this, event->position().toPoint())));
}

void StockFilter::paintEvent(QPaintEvent*) {
  const theme::StockFilterStyle& s = stockFilterStyle();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::of(this).color());
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), c.pageBackground);
  const int h = static_cast<int>(rowHeight());
  if (h <= 0) return;
  const int first = verticalScrollBar()->value() / h;
  const int last = std::min<int>(static_cast<int>(_items.size()) - 1, (verticalScrollBar()->value() + viewport()->height()) / h);
  for (int row = first; row <= last; ++row) {
    const QRect box = rowRect(row);
    const bool chosen = _stockItem && _stockItem->code == _items[static_cast<std::size_t>(row)].code;
    if (chosen) {
      QColor tint = c.highlight;
      tint.setAlphaF(static_cast<float>(s.chosenTint));
      p.fillRect(box, tint);
    }
    p.setPen(chosen ? c.highlight : c.primaryText);
    p.setFont(rowFont(this, chosen));
    const QRectF text = QRectF(box).adjusted(s.rowInset, s.rowInset, -s.rowInset, -s.rowInset);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(rowText(row), Qt::ElideRight, static_cast<int>(text.width())));
  }
}

}  // namespace qorvi::module::trade::order_list
