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
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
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
    : tables::TableBaseViewModel<quote::QuoteModelPtr>(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::NONE},
                                                       {}, parent),
      _groupId(groupId) {
  _listeners.listen(this, {
      .onManagerChange = [this] { _updateList(); },
      .onGroupUpdate =
          [this] {
            app_core::QORVLog::info(QStringLiteral("quote centre: self-select group %1 reloads on the update event")
                                        .arg(_groupId));
            async::spawn(refresh());
          },
      .onAssetsAdded =
          [this](const QStringList& ids) {
            async::spawn([](QPointer<QuoteSelfListViewModel> self, QStringList ids) -> QCoro::Task<void> {
              QCoro::Task<void> fetch = self->fetchQuoteInfo(listedSymbols(ids));
              co_await std::move(fetch);
              if (self) self->_updateList();
            }(this, ids));
          },
  });
  _updateList();
  start();
}

QuoteSelfListViewModel::~QuoteSelfListViewModel() { dispose(); }

void QuoteSelfListViewModel::init() { setColumns(getColumns(_groupId)); }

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
    if (auto found = WatchlistManager::shared().lookupGroup(_groupId)) _group = std::move(found);
  }
  return _group;
}

QStringList QuoteSelfListViewModel::getGroupAssets() {
  const auto group = getGroup(true);
  return group ? group->assets : QStringList{};
}

std::optional<watchlist::WatchStocksSortInfo> QuoteSelfListViewModel::currentSortInfo() const {
  return WatchlistManager::shared().getGroupSortInfo(_groupId);
}

std::vector<quote::QuoteModelPtr> QuoteSelfListViewModel::sorted(
    const std::optional<watchlist::WatchStocksSortInfo>& sortInfo) const {
  std::vector<quote::QuoteModelPtr> rows = _allItems;
  watchlist::WatchStocksSortHelper::sortStock(rows, watchlist::BaseWatchStocksViewModel::isAutomaticSort(), sortInfo);
  return rows;
}

void QuoteSelfListViewModel::updateSortData(const std::optional<watchlist::WatchStocksSortInfo>& sortInfo) {
  setRows(sorted(sortInfo));
}

void QuoteSelfListViewModel::_updateList() {
  if (isDisposed()) return;
  const QStringList ids = getGroupAssets();
  // Delisted symbols are never asked for, so they take no part of the split.
  _bmpStocks = QuoteLevelUtil::filterStockSymbolsIfBmp(listedSymbols(ids));
  auto& cache = quote::CacheManager::shared();
  std::vector<quote::QuoteModelPtr> items;
  items.reserve(static_cast<std::size_t>(ids.size()));
  for (const QString& id : ids) items.push_back(cache.getQuoteModel(id));
  _allItems = std::move(items);
  updateSortData(currentSortInfo());
}

QCoro::Task<void> QuoteSelfListViewModel::fetchQuoteInfo(QStringList symbols) {
  if (symbols.isEmpty()) co_return;
  QCoro::Task<std::vector<quote::QuoteModelPtr>> fetch =
      watchlist::WatchlistService::getStockWatchListForBmp(symbols, bmpSplitFor(_bmpStocks, symbols));
  // The answer lands in the cached models the rows hold.
  (void)co_await std::move(fetch);
}

QCoro::Task<QuoteSelfListViewModel::ApplyPage> QuoteSelfListViewModel::loadPage(PageRequest) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> fetch = fetchQuoteInfo(listedSymbols(getGroupAssets()));
  co_await std::move(fetch);
  if (!alive) co_return ApplyPage();
  // A failed request left the cache as it was: the rows are still re-sorted.
  co_return [this] {
    setHasMore(false);
    mutableRows() = sorted(currentSortInfo());
  };
}

QCoro::Task<std::optional<QuoteSelfListViewModel::Page>> QuoteSelfListViewModel::requestPage(PageRequest) {
  co_return std::nullopt;  // loadPage does the work: the rows are the group's, not pages
}

QCoro::Task<void> QuoteSelfListViewModel::updateQuote() {
  QCoro::Task<void> fetch = fetchList(false);
  co_await std::move(fetch);
}

QCoro::Task<void> QuoteSelfListViewModel::refresh() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> permission = providers::PermissionManager::shared().fetchPermission();
  co_await std::move(permission);
  if (!alive) co_return;
  QCoro::Task<bool> groups = WatchlistManager::shared().fetchGroups(true);
  co_await std::move(groups);
  if (!alive || isDisposed()) co_return;
  _bmpStocks = QuoteLevelUtil::filterStockSymbolsIfBmp(listedSymbols(getGroupAssets()));
  QCoro::Task<void> quotes = updateQuote();
  co_await std::move(quotes);
}

QCoro::Task<void> QuoteSelfListViewModel::sort(QString field) {
  if (const auto next = stepGroupSort(_groupId, field)) updateSortData(next);
  co_return;
}

std::optional<tables::RankSortInfo> QuoteSelfListViewModel::getSortInfoByField(const QString& field) const {
  return groupSortMark(_groupId, field);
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
  tables::TableBaseViewModel<quote::QuoteModelPtr>::onItemDoubleTap(context, index);
  if (auto* centre = context ? state::maybeRead<QuoteCentreSelection>(context) : nullptr) {
    centre->updateSelectedStock(getItemSymbol(index));
  }
}

void QuoteSelfListViewModel::dispose() {
  _listeners.cancel();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::main
