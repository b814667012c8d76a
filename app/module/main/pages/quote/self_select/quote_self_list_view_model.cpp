#include "app/module/main/pages/quote/self_select/quote_self_list_view_model.h"

#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/module/utils/watchlist/lists/base_watch_stocks_view_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "async/lifetime.h"
#include "state/provider_scope.h"

#include <QSet>

namespace qorvi::module::main {

namespace {

using tables::BuildContext;
using tables::TableItemData;
using watchlist::BMPSeparateStocks;
using watchlist::QuoteLevelUtil;
using watchlist::WatchlistManager;
using watchlist::WatchlistUtils;
namespace Ext = tables::TableBaseViewModelExtension;
namespace Display = quotes::QuoteModelFieldDisplay;
using StockCell = std::function<TableItemData(BuildContext, int, const quote::QuoteModelPtr&)>;

QStringList listedSymbols(const QStringList& ids) {
  QStringList out;
  out.reserve(ids.size());
  for (const QString& id : ids) {
    if (!WatchlistUtils::isSymbolDeListed(id)) out << id;
  }
  return out;
}

// The group's split narrowed to `symbols`: each keeps its part, one the
// split does not know yet (just added) is asked at the user's own level.
BMPSeparateStocks bmpSplitFor(const BMPSeparateStocks& split, const QStringList& symbols) {
  if (!split.isSeparate) return BMPSeparateStocks::empty();
  const QSet<QString> realTime(split.realTimeHkSymbols.cbegin(), split.realTimeHkSymbols.cend());
  const QSet<QString> delayed(split.delayedHkSymbols.cbegin(), split.delayedHkSymbols.cend());
  BMPSeparateStocks out;
  out.isSeparate = true;
  for (const QString& s : symbols) {
    if (realTime.contains(s)) {
      out.realTimeHkSymbols << s;
    } else if (delayed.contains(s)) {
      out.delayedHkSymbols << s;
    } else {
      out.otherSymbols << s;
    }
  }
  return out;
}

// A cell of the quote's display getters (not sign-coloured).
StockCell plainCell(QString (*text)(const quote::QuoteModel&)) {
  return [text](BuildContext, int, const quote::QuoteModelPtr& q) { return TableItemData({.content = text(*q)}); };
}

}  // namespace

QuoteSelfListViewModel::QuoteSelfListViewModel(int groupId, QObject* parent)
    : SelfListViewModel<quote::QuoteModelPtr>(groupId, parent) {
  begin();
}

QuoteSelfListViewModel::~QuoteSelfListViewModel() { dispose(); }

void QuoteSelfListViewModel::init() { setColumns(getColumns(groupId())); }

std::vector<QuoteSelfListViewModel::Column> QuoteSelfListViewModel::getColumns(int groupId) {
  const bool priceSorts = sortsByPriceColumns(groupId);
  std::vector<Column> columns;
  const auto add = [&columns](const char* field, StockCell cell, std::optional<bool> sortable = std::nullopt) {
    columns.push_back(Ext::createColumn<quote::QuoteModelPtr>(QString::fromLatin1(field), std::move(cell),
                                                              {.sortEnable = sortable}));
  };
  add("sortNum", [](BuildContext, int index, const quote::QuoteModelPtr&) { return Ext::columnSort(index); });
  add("symbol", [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnSymbol(*q); });
  add("name", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnName(*q, c); });
  add("price", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnPrice(c, *q); },
      priceSorts);
  add("changeRate", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnChangeRate(c, *q); });
  add("change", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnChange(c, *q); },
      priceSorts);
  add("volume", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnVolume(c, *q); });
  add("amount", [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnAmount(c, *q); },
      priceSorts);
  add("turnoverRate", [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnTurnoverRate(*q); });
  add("perLyr", plainCell(&Display::perLyrStr));
  add("amplitude", [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnAmplitude(*q); });
  add("totalMarketValue",
      [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnTotalMarketValue(c, *q); },
      priceSorts);
  add("volumeRate", [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnVolumeRate(*q); });
  add("bidAskRate", [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnBidAskRate(*q); });
  return columns;
}

std::optional<watchlist::WatchlistGroup> QuoteSelfListViewModel::getGroup(bool needUpdate) {
  if (!_group || needUpdate) {
    // A group that is gone keeps the last one found: its rows stay as shown.
    if (auto found = WatchlistManager::shared().lookupGroup(groupId())) _group = std::move(found);
  }
  return _group;
}

QStringList QuoteSelfListViewModel::getGroupAssets() {
  const auto group = getGroup(true);
  return group ? group->assets : QStringList{};
}

std::vector<quote::QuoteModelPtr> QuoteSelfListViewModel::cachedRows(const QStringList& ids) const {
  auto& cache = quote::CacheManager::shared();
  std::vector<quote::QuoteModelPtr> items;
  items.reserve(static_cast<std::size_t>(ids.size()));
  for (const QString& id : ids) items.push_back(cache.getQuoteModel(id));
  return items;
}

void QuoteSelfListViewModel::sortRows(std::vector<quote::QuoteModelPtr>& rows, const SortInfo& sortInfo) const {
  watchlist::WatchStocksSortHelper::sortStock(rows, watchlist::BaseWatchStocksViewModel::isAutomaticSort(), sortInfo);
}

void QuoteSelfListViewModel::groupChanged(const QStringList& ids) {
  // Delisted symbols are never asked for, so they take no part of the split.
  _bmpStocks = QuoteLevelUtil::filterStockSymbolsIfBmp(listedSymbols(ids));
}

QCoro::Task<void> QuoteSelfListViewModel::fetchQuoteInfo(QStringList ids) {
  const QStringList symbols = listedSymbols(ids);
  if (symbols.isEmpty()) co_return;
  QCoro::Task<std::vector<quote::QuoteModelPtr>> fetch =
      watchlist::WatchlistService::getStockWatchListForBmp(symbols, bmpSplitFor(_bmpStocks, symbols));
  // The answer lands in the cached models the rows hold.
  (void)co_await std::move(fetch);
}

QCoro::Task<void> QuoteSelfListViewModel::refresh() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> permission = providers::PermissionManager::shared().fetchPermission();
  co_await std::move(permission);
  if (!alive) co_return;
  QCoro::Task<bool> groups = WatchlistManager::shared().fetchGroups(true);
  co_await std::move(groups);
  if (!alive || isDisposed()) co_return;
  groupChanged(getGroupAssets());
  QCoro::Task<void> quotes = updateQuote();
  co_await std::move(quotes);
}

QString QuoteSelfListViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)]->symbol;
}

void QuoteSelfListViewModel::onItemTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  updateSelectIndex(index);
  const QString symbol = getItemSymbol(index);
  // A delisted row is highlighted only: the detail pane keeps what it shows.
  if (WatchlistUtils::isSymbolDeListed(symbol)) return;
  selectStock(context, symbol, false);
}

void QuoteSelfListViewModel::onItemDoubleTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  SelfListViewModel<quote::QuoteModelPtr>::onItemDoubleTap(context, index);
  if (auto* centre = context ? state::maybeRead<QuoteCentreSelection>(context) : nullptr) {
    centre->updateSelectedStock(getItemSymbol(index));
  }
}

}  // namespace qorvi::module::main
