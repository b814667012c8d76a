#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"

#include "clock/clock.h"
#include "app/config/statistic/trade_event.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/function/fast_trade/fast_trade_host.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/stock_select/stock_rule_sort.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QDate>
#include <QWidget>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace qorvi::module::tables {

namespace {

using providers::TradePosition;

const QString kCodeless = QStringLiteral("--");

bool hasCode(const std::optional<QString>& code) { return code && !code->isEmpty() && *code != kCodeless; }

PositionSortHelper::Direction directionOf(RankSortType type) {
  switch (type) {
    case RankSortType::ASC:
      return PositionSortHelper::Direction::ascending;
    case RankSortType::DESC:
      return PositionSortHelper::Direction::descending;
    case RankSortType::NONE:
      break;
  }
  return PositionSortHelper::Direction::none;
}

bool supportedMarket(const QString& symbol) {
  static const QStringList kMarkets{QStringLiteral("HK"), QStringLiteral("US"), QStringLiteral("SZ"),
                                    QStringLiteral("SH")};
  const qsizetype dot = symbol.lastIndexOf(u'.');
  return dot >= 0 && kMarkets.contains(symbol.mid(dot + 1).toUpper());
}

using Text = QString (TradePositionModel::*)() const;
using Tint = std::optional<double> (TradePositionModel::*)() const;

}  // namespace

TradePositionViewModel::TradePositionViewModel(PositionTableCardHost* card, std::optional<QString> stockCode,
                                               QObject* parent)
    : TableBaseViewModel(RankSortInfo{kDefaultSortField, RankSortType::NONE}, Options{20, false}, parent),
      _card(card),
      _stockCode(std::move(stockCode)) {
  if (_card) {
    const int stored = _card->selectValue();
    if (stored >= 0 && stored < int(core::tabBarIndexMap.size())) _tabType = core::tabBarIndexMap[stored];
  }
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { reload(); });
  connect(&providers::TradeManager::shared(), &state::ChangeNotifier::changed, this, [this] { reload(); });
  start();
}

TradePositionViewModel::~TradePositionViewModel() = default;

std::vector<TradePosition> TradePositionViewModel::inCodeOrder(const std::vector<TradePosition>& positions) {
  return StockRuleSort::orderByNumberThenAlphabet(positions);
}

std::vector<TradePositionModel> TradePositionViewModel::makePositions(const std::vector<TradePosition>& positions,
                                                                      core::TabBarType tab,
                                                                      providers::TradeManager& trade) {
  std::vector<TradePositionModel> out;
  out.reserve(positions.size());
  for (const TradePosition& p : positions) {
    if (core::passesTabBar(tab, p.assetCode)) out.push_back(TradePositionModel::make(p, trade));
  }
  return out;
}

void TradePositionViewModel::init() {
  std::vector<Column> columns;
  const auto add = [&](const QString& field, double width, bool sortable, DTItemAlign align,
                       std::function<QString(BuildContext)> title,
                       std::function<TableItemData(BuildContext, int, const TradePositionModel&)> cell) {
    Column c;
    c.field = field;
    c.width = width;
    c.sortEnable = sortable;
    c.align = align;
    c.titleBuilder = std::move(title);
    c.cellBuilder = std::move(cell);
    columns.push_back(std::move(c));
  };
  using L = l10n::L10n;
  add(QStringLiteral("symbol"), 90, true, DTItemAlign::left,
      [](BuildContext c) { return L::of(c).quotes_table_header_symbol(); },
      [](BuildContext, int, const TradePositionModel& row) { return TableItemData({.content = row.symbol()}); });
  add(QStringLiteral("name"), 124, true, DTItemAlign::left,
      [](BuildContext c) { return L::of(c).quotes_table_header_name(); },
      [](BuildContext c, int, const TradePositionModel& row) {
        return TableItemData({.content = row.displayName(c)});
      });
  // Figure cells take part in the private mode; the colour, when any, is the
  // rise or fall of a ratio.
  const auto figure = [this, &add](const QString& field, double width, bool sortable,
                                   std::function<QString(BuildContext)> title, Text text, Tint tint = nullptr) {
    add(field, width, sortable, DTItemAlign::right, std::move(title),
        [this, text, tint](BuildContext c, int, const TradePositionModel& row) {
          TableItemData::Fields f;
          f.content = (row.*text)();
          if (tint) f.contentColor = quotes::raiseFallColor(c, (row.*tint)(), true);
          f.supportPrivateMode = true;
          f.isPrivateMode = _isPrivateMode;
          return TableItemData(std::move(f));
        });
  };
  using M = TradePositionModel;
  figure(QStringLiteral("mktValue"), 136, true, [](BuildContext c) { return L::of(c).quotes_table_header_mktValue(); },
         &M::mktValueStr);
  figure(QStringLiteral("totalQty"), 118, true, [](BuildContext c) { return L::of(c).quotes_table_header_totalQty(); },
         &M::totalQtyStr);
  figure(QStringLiteral("tradeQty"), 118, true, [](BuildContext c) { return L::of(c).quotes_table_header_tradeQty(); },
         &M::tradeQtyStr);
  figure(QStringLiteral("close"), 118, true, [](BuildContext c) { return L::of(c).quotes_table_header_close(); },
         &M::closeStr);
  figure(QStringLiteral("avgPrice"), 118, true, [](BuildContext c) { return L::of(c).quotes_table_header_avgPrice(); },
         &M::avgPriceStr);
  figure(QStringLiteral("todayProfit"), 136, true,
         [](BuildContext c) { return L::of(c).quotes_table_header_todayProfit(); }, &M::todayProfitStr,
         &M::todayProfitRatio);
  figure(QStringLiteral("todayProfitRatio"), 100, true,
         [](BuildContext c) { return L::of(c).quotes_table_header_todayProfitRatio(); }, &M::todayProfitRatioStr,
         &M::todayProfitRatio);
  figure(QStringLiteral("profit"), 136, true, [](BuildContext c) { return L::of(c).quotes_table_header_profit(); },
         &M::profitStr, &M::profitRatio);
  figure(QStringLiteral("profitRatio"), 100, true,
         [](BuildContext c) { return L::of(c).quotes_table_header_profitRatio(); }, &M::profitRatioStr,
         &M::profitRatio);
  figure(QStringLiteral("mktValueRatio"), 88, true,
         [](BuildContext c) { return L::of(c).quotes_table_header_mktValueRatio(); }, &M::mktValueRatioStr);
  figure(QStringLiteral("marginValue"), 114, true,
         [](BuildContext c) { return L::of(c).quotes_table_header_marginValue(); }, &M::marginValueStr);
  figure(QStringLiteral("marginRatio"), 88, true,
         [](BuildContext c) { return L::of(c).quotes_table_header_marginRatio(); }, &M::marginRatioStr);
  figure(QStringLiteral("currency"), 56, false,
         [](BuildContext c) { return L::of(c).quotes_table_header_currency(); }, &M::currencyStr);
  setColumns(std::move(columns));
}

void TradePositionViewModel::setPrivateMode(bool on) {
  if (_isPrivateMode == on) return;
  _isPrivateMode = on;
  notifyListeners();
  Q_EMIT rowsChanged();
}

QStringList TradePositionViewModel::getPositionTypes(BuildContext context) {
  const l10n::L10n t = l10n::L10n::of(context);
  return {t.table_header_all_position(), t.quotesAssetDetail_marketType_hk(), t.quotesAssetDetail_marketType_us(),
          t.quotesAssetDetail_marketType_hs(), t.marketTab_other()};
}

core::TabBarType TradePositionViewModel::getCurrentTypeByString(BuildContext context, const QString& label) {
  const QStringList labels = getPositionTypes(context);
  const qsizetype at = labels.indexOf(label);
  return at < 0 ? core::TabBarType::all : core::tabBarIndexMap[std::size_t(at)];
}

void TradePositionViewModel::selectType(BuildContext context, const QString& label) {
  selectTab(getCurrentTypeByString(context, label));
}

void TradePositionViewModel::selectTab(core::TabBarType type) {
  if (type == _tabType) return;
  _tabType = type;
  clearSelect();
  reload();
}

void TradePositionViewModel::setSymbolId(std::optional<QString> stockCode) {
  _stockCode = std::move(stockCode);
  reload();
}

void TradePositionViewModel::reload() { async::spawn(fetchList(false)); }

QCoro::Task<TableBaseViewModelBase::ApplyPage> TradePositionViewModel::loadPage(PageRequest request) {
  (void)request;
  QPointer<TradePositionViewModel> self(this);
  std::vector<TradePosition> list;
  if (providers::AccountManager::shared().isAccountLogin()) {
    list = inCodeOrder(providers::TradeManager::shared().getCurrentAccountTradeInfo().positionList);
    // Quotes first, so the figures below find them in the cache.
    QStringList missing;
    quote::CacheManager& cache = quote::CacheManager::shared();
    for (const TradePosition& p : list) {
      if (hasCode(p.stockCode) && !cache.containsQuote(*p.stockCode)) missing << *p.stockCode;
    }
    if (!missing.isEmpty()) {
      QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteRts(missing);
      (void)co_await std::move(fetching);
      if (!self) co_return ApplyPage();
    }
  }
  co_return [this, list = std::move(list)] {
    _positions = makePositions(list, _tabType, providers::TradeManager::shared());
    initStockList();
    sortData();
    setHasMore(false);
  };
}

QCoro::Task<std::optional<TradePositionViewModel::Page>> TradePositionViewModel::requestPage(PageRequest) {
  // Rows are made by loadPage from the trading state.
  co_return std::nullopt;
}

void TradePositionViewModel::initStockList() {
  _stockList.clear();
  _stockList.push_back(providers::StockSelectModel{});
  QSet<QPair<QString, QString>> seen;
  seen.insert({QString(), QString()});
  for (const TradePositionModel& row : _positions) {
    const providers::TradePosition& p = row.position();
    const QPair<QString, QString> key{p.stockCode.value_or(QString()), p.stockName.value_or(QString())};
    if (seen.contains(key)) continue;
    seen.insert(key);
    _stockList.push_back(providers::StockSelectModel{p.stockCode, p.stockName});
  }
  fetchStockQuote();
}

void TradePositionViewModel::fetchStockQuote() {
  // The main window's rows get their quotes from the table's subscriptions.
  if (window::inMainWindow()) return;
  QStringList codes;
  for (const TradePositionModel& row : _positions) codes << row.stockCode.value_or(QString());
  if (codes.isEmpty()) return;
  async::spawn([self = QPointer<TradePositionViewModel>(this), codes]() -> QCoro::Task<> {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteRts(codes);
    (void)co_await std::move(fetching);
    if (!self) co_return;
    self->notifyListeners();
    Q_EMIT self->stockQuotesArrived();
  });
}

std::vector<TradePositionModel> TradePositionViewModel::shownRows(const std::vector<TradePositionModel>& positions,
                                                                  const std::optional<QString>& stockCode,
                                                                  const RankSortInfo& sort) {
  std::vector<TradePositionModel> shown;
  shown.reserve(positions.size());
  const QString wanted = stockCode ? stockCode->toUpper() : QString();
  // Text keys are made on the held rows, so every later copy carries them.
  const bool byText = sort.sortType != RankSortType::NONE && (sort.sortField == u"name" || sort.sortField == u"symbol");
  for (const TradePositionModel& row : positions) {
    if (stockCode && row.symbol().compare(wanted, Qt::CaseInsensitive) != 0) continue;
    if (byText) (void)(sort.sortField == u"name" ? row.nameSortKey() : row.symbolSortKey());
    shown.push_back(row);
  }
  PositionSortHelper::sort(shown, sort.sortField, directionOf(sort.sortType));
  return shown;
}

void TradePositionViewModel::sortData() {
  mutableRows() = shownRows(_positions, _stockCode, sortInfo());
  indexRows();
}

void TradePositionViewModel::indexRows() {
  _shownBySymbol.clear();
  _positionBySymbol.clear();
  for (int i = 0; i < rowCount(); ++i) _shownBySymbol[rows()[std::size_t(i)].symbol().toUpper()].push_back(i);
  for (int i = 0; i < int(_positions.size()); ++i) _positionBySymbol[_positions[std::size_t(i)].symbol().toUpper()].push_back(i);
}

QCoro::Task<void> TradePositionViewModel::sort(QString field) {
  setSortInfo(nextSortInfo(field));
  sortData();
  rowsReplaced();
  co_return;
}

QString TradePositionViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return QString();
  return rows()[std::size_t(row)].symbol();
}

bool TradePositionViewModel::refreshRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  providers::TradeManager& trade = providers::TradeManager::shared();
  TradePositionModel& shown = mutableRows()[std::size_t(row)];
  if (!shown.refreshSnapshot(trade)) return false;
  // The unfiltered copy keeps the same figures for the next filter or sort.
  if (const auto held = _positionBySymbol.constFind(shown.symbol().toUpper()); held != _positionBySymbol.constEnd()) {
    for (int i : *held) _positions[std::size_t(i)].setSnapshot(shown.snapshot());
  }
  return true;
}

void TradePositionViewModel::onRowQuoteChanged(int row) {
  refreshRow(row);
  updateRowByIndex(row);
}

std::vector<int> TradePositionViewModel::onQuotePushed(const QString& symbol) {
  std::vector<int> changed;
  const auto shown = _shownBySymbol.constFind(symbol.toUpper());
  if (shown == _shownBySymbol.constEnd()) return changed;
  for (int row : *shown) {
    if (refreshRow(row)) changed.push_back(row);
    updateRowByIndex(row);
  }
  return changed;
}

void TradePositionViewModel::onItemTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  updateSelectIndex(index);
  const QString symbol = getItemSymbol(index);
  if (!supportedMarket(symbol)) {
    ui::QORVLoading::showInfo(l10n::L10n::of(context).tradePage_tips_view_market_disable());
    return;
  }
  if (_card) _card->updateAssetId(context, symbol);
  async::spawn([self = QPointer<TradePositionViewModel>(this), context = QPointer<QWidget>(context),
                symbol]() -> QCoro::Task<> {
    QCoro::Task<bool> asking = quote::GreyMarketQuoteProvider::shared().isGreyTradeMode(symbol);
    const bool grey = co_await std::move(asking);
    if (!self) co_return;
    QWidget* ctx = context.data();
    if (!window::inMainWindow()) {
      FastTradeHost* fastTrade = ctx ? state::maybeRead<FastTradeHost>(ctx) : nullptr;
      if (!fastTrade) co_return;
      if (fastTrade->tradePageMode() == core::TradePageMode::normal && grey) {
        MenuUtil::openTradeGreyWindow(symbol);
      } else {
        fastTrade->updateAssetId(symbol, false);
      }
      co_return;
    }
    if (grey && main_layout::MainLayoutNavigator::shared().activeBarKey() == u"trade") {
      MenuUtil::openTradeGreyWindow(symbol);
      co_return;
    }
    self->selectStock(ctx, symbol, false);
  }());
}

void TradePositionViewModel::onItemDoubleTap(BuildContext context, int index) {
  TableBaseViewModelBase::onItemDoubleTap(context, index);
  if (index < 0 || index >= rowCount()) return;
  if (FastTradeHost* fastTrade = context ? state::maybeRead<FastTradeHost>(context) : nullptr) {
    fastTrade->updateAssetId(getItemSymbol(index), false);
  }
}

std::vector<menu::DTMenuItem> TradePositionViewModel::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  return {MenuUtil::createSymbolDetailItem(context, getItemSymbol(index))};
}

QString TradePositionViewModel::exportFileName(const QDate& day) {
  return QStringLiteral("Positions_") + day.toString(QStringLiteral("yyyyMMdd"));
}

QCoro::Task<void> TradePositionViewModel::checkAndExportPositions(BuildContext context) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (accounts.isAccountLogin()) {
    QCoro::Task<void> exporting =
        exportTableToExcel(context, {{QStringLiteral("name"), 24.0}}, exportFileName(clock::defaultClock().nowUtc().toLocalTime().date()));
    co_await std::move(exporting);
    co_return;
  }
  // The trade login for the current account, unless another modal dialog is up.
  QCoro::Task<std::optional<bool>> login = accounts.interceptForCheckAccountStatus(context, nullptr, nullptr);
  (void)co_await std::move(login);
}

}  // namespace qorvi::module::tables
