#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_view_model.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_host.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_position_sort_helper.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/stock_select/fund_model_extension.h"
#include "app/module/utils/tables/stock_select/stock_rule_sort.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/quote/fund/fund_service.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QTimer>

namespace qorvi::module::tables {

namespace {

using providers::FundTradePosition;
namespace X = FundTradePositionExtension;

}  // namespace

FundTradePositionViewModel::FundTradePositionViewModel(std::optional<QString> stockCode, QObject* parent)
    : TableBaseViewModel(RankSortInfo{kDefaultSortField, RankSortType::NONE}, Options{20, false}, parent),
      _stockCode(std::move(stockCode)) {
  initStockList();
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { scheduleUpdate(); });
  connect(&providers::TradeManager::shared(), &state::ChangeNotifier::changed, this, [this] { scheduleUpdate(); });
  _fundEvents = AppUtils::instance().eventBus().on<events::FundTradeEvent>(
      [this](const events::FundTradeEvent&) { scheduleUpdate(); });
  // One first load (the table base's), not a second one beside it.
  start();
}

FundTradePositionViewModel::~FundTradePositionViewModel() = default;

void FundTradePositionViewModel::init() {
  std::vector<Column> columns;
  using L = l10n::L10n;
  using Text = QString (*)(const FundTradePosition&);
  const auto add = [&](const QString& field, double width, bool sortable, DTItemAlign align, auto title,
                       std::function<TableItemData(BuildContext, int, const FundTradePosition&)> cell) {
    Column c;
    c.field = field;
    c.width = width;
    c.sortEnable = sortable;
    c.align = align;
    c.titleBuilder = [title](BuildContext ctx) { return (L::of(ctx).*title)(); };
    c.cellBuilder = std::move(cell);
    columns.push_back(std::move(c));
  };
  constexpr double kDefaultWidth = 88;
  const auto figure = [this, &add](const QString& field, double width, bool sortable, auto title, Text text,
                                   double FundTradePosition::*tint = nullptr) {
    add(field, width, sortable, DTItemAlign::right, title, [this, text, tint](BuildContext c, int, const FundTradePosition& p) {
      TableItemData::Fields f;
      f.content = text(p);
      if (tint) f.contentColor = quotes::raiseFallColor(c, p.*tint, true);
      f.supportPrivateMode = true;
      f.isPrivateMode = _isPrivateMode;
      return TableItemData(std::move(f));
    });
  };
  add(QStringLiteral("isin"), 112, false, DTItemAlign::left, &L::quotes_table_header_isin,
      [](BuildContext, int, const FundTradePosition& p) { return TableItemData({.content = X::codeStr(p)}); });
  add(QStringLiteral("fundName"), 200, false, DTItemAlign::left, &L::quotes_table_header_fund_name,
      [](BuildContext, int, const FundTradePosition& p) { return TableItemData({.content = X::displayName(p)}); });
  figure(QStringLiteral("mktValue"), 114, true, &L::quotes_table_header_mktValue, &X::mktValueStr);
  figure(QStringLiteral("totalQty"), kDefaultWidth, true, &L::quotes_table_header_totalQty, &X::totalQtyStr);
  figure(QStringLiteral("tradeQty"), kDefaultWidth, true, &L::quotes_table_header_tradeQty, &X::tradeQtyStr);
  figure(QStringLiteral("close"), kDefaultWidth, true, &L::quotes_table_header_close, &X::closeStr);
  figure(QStringLiteral("avgPrice"), kDefaultWidth, true, &L::quotes_table_header_avgPrice, &X::avgPriceStr);
  figure(QStringLiteral("profit"), 114, true, &L::quotes_table_header_profit, &X::profitStr, &FundTradePosition::profit);
  figure(QStringLiteral("profitRatio"), 100, true, &L::quotes_table_header_profitRatio, &X::profitRatioStr,
         &FundTradePosition::profitRatio);
  figure(QStringLiteral("mktValueRatio"), kDefaultWidth, true, &L::quotes_table_header_mktValueRatio, &X::mktValueRatioStr);
  figure(QStringLiteral("marginValue"), 114, true, &L::quotes_table_header_marginValue, &X::marginValueStr);
  figure(QStringLiteral("marginRatio"), kDefaultWidth, true, &L::quotes_table_header_marginRatio, &X::marginRatioStr);
  figure(QStringLiteral("currency"), 56, false, &L::quotes_table_header_currency,
         [](const FundTradePosition& p) { return p.currency.isEmpty() ? QStringLiteral("--") : p.currency; });
  setColumns(std::move(columns));
}

void FundTradePositionViewModel::setPrivateMode(bool on) {
  if (_isPrivateMode == on) return;
  _isPrivateMode = on;
  notifyListeners();
  Q_EMIT rowsChanged();
}

void FundTradePositionViewModel::scheduleUpdate() {
  if (_updateQueued) return;
  _updateQueued = true;
  QTimer::singleShot(0, this, [this] {
    _updateQueued = false;
    async::spawn(fetchList(false));
  });
}

QCoro::Task<void> FundTradePositionViewModel::refreshPosition() {
  QCoro::Task<void> loading = fetchList(false);
  co_await std::move(loading);
}

std::vector<FundTradePosition> FundTradePositionViewModel::ofTab(std::vector<FundTradePosition> holdings,
                                                                 FundTabBarType tab) {
  std::vector<FundTradePosition> ordered = StockRuleSort::fundOrderByNumberThenAlphabet(std::move(holdings));
  std::vector<FundTradePosition> out;
  out.reserve(ordered.size());
  for (FundTradePosition& p : ordered) {
    if (FundTabBarTypeExtend::keeps(tab, p.baseType)) out.push_back(std::move(p));
  }
  return out;
}

QCoro::Task<TableBaseViewModelBase::ApplyPage> FundTradePositionViewModel::loadPage(PageRequest request) {
  if (request.isAppend) co_return ApplyPage();
  QPointer<FundTradePositionViewModel> self(this);
  ++_updateCount;
  std::vector<FundTradePosition> holdings;
  if (providers::AccountManager::shared().isAccountLogin()) {
    QCoro::Task<providers::FundManager::MainAssetsResult> loading = providers::FundManager::shared().getFundMainAssets();
    providers::FundManager::MainAssetsResult assets = co_await std::move(loading);
    if (!self) co_return ApplyPage();
    // A failed load drops the old rows.
    if (assets.isSuccess) {
      if (assets.symbols && !assets.symbols->isEmpty()) {
        // Names first, so the rows show them when they appear.
        QCoro::Task<quote::FundModels> naming = quote::FundService::shared().fetchFundModel(*assets.symbols);
        (void)co_await std::move(naming);
        if (!self) co_return ApplyPage();
      }
      holdings = std::move(assets.positionList);
    }
  }
  auto shared = std::make_shared<std::vector<FundTradePosition>>(std::move(holdings));
  co_return [this, shared] {
    _positions = ofTab(std::move(*shared), _tabType);
    if (_stockCode) {
      const QString wanted = _stockCode->toUpper();
      std::erase_if(_positions, [&](const FundTradePosition& p) { return p.isin.isEmpty() || p.isin.toUpper() != wanted; });
    }
    sortData();
    setHasMore(false);
  };
}

QCoro::Task<std::optional<FundTradePositionViewModel::Page>> FundTradePositionViewModel::requestPage(PageRequest) {
  // Rows come from the fund state (loadPage).
  co_return std::nullopt;
}

void FundTradePositionViewModel::sortData() {
  std::vector<FundTradePosition> shown = _positions;
  FundPositionSortHelper::sort(shown, sortInfo());
  mutableRows() = std::move(shown);
}

QCoro::Task<void> FundTradePositionViewModel::sort(QString field) {
  setSortInfo(nextSortInfo(field));
  sortData();
  rowsReplaced();
  co_return;
}

void FundTradePositionViewModel::initStockList() {
  _stockList = {providers::StockSelectModel{}};
  if (!_stockCode || _stockCode->isEmpty()) return;
  async::spawn([self = QPointer<FundTradePositionViewModel>(this), isin = *_stockCode]() -> QCoro::Task<> {
    QCoro::Task<QString> naming = FundModelExtension::fetchFundName(isin);
    const QString name = co_await std::move(naming);
    if (!self) co_return;
    self->_stockList.push_back(providers::StockSelectModel{isin, name});
    self->notifyListeners();
  }());
}

QStringList FundTradePositionViewModel::getPositionTypes(BuildContext context) {
  QStringList out;
  for (FundTabBarType t : utils::enumValues<FundTabBarType>()) out << FundTabBarTypeExtend::label(t, context);
  return out;
}

FundTabBarType FundTradePositionViewModel::getCurrentTypeByString(BuildContext context, const QString& label) {
  for (FundTabBarType t : utils::enumValues<FundTabBarType>()) {
    if (FundTabBarTypeExtend::label(t, context) == label) return t;
  }
  return FundTabBarType::all;
}

void FundTradePositionViewModel::selectType(BuildContext context, const QString& label) {
  const FundTabBarType type = getCurrentTypeByString(context, label);
  if (type == _tabType) return;
  _tabType = type;
  clearSelect();
  async::spawn(fetchList(false));
}

void FundTradePositionViewModel::setSymbolId(std::optional<QString> isin) {
  _stockCode = std::move(isin);
  async::spawn(fetchList(false));
}

QString FundTradePositionViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return QStringLiteral("--");
  const QString& isin = rows()[std::size_t(row)].isin;
  return isin.isEmpty() ? QStringLiteral("--") : isin;
}

void FundTradePositionViewModel::onItemTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  updateSelectIndex(index);
  const QString isin = getItemSymbol(index);
  if (!window::inMainWindow()) {
    if (FastTradeHost* fastTrade = context ? state::maybeRead<FastTradeHost>(context) : nullptr) {
      fastTrade->updateAssetId(isin, false);
    }
    return;
  }
  if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
    current->updateSelectedStock(isin, CurrentStockManager::UpdateOptions{.positioning = true});
  }
}

void FundTradePositionViewModel::onItemDoubleTap(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return;
  if (auto* current = context ? state::maybeRead<CurrentStockManager>(context) : nullptr) {
    current->updateSelectedStock(getItemSymbol(index), CurrentStockManager::UpdateOptions{.positioning = true});
  }
  showHomePage();
}

std::vector<menu::DTMenuItem> FundTradePositionViewModel::getMenuData(BuildContext context, int index) {
  if (index < 0 || index >= rowCount()) return {};
  const QString isin = getItemSymbol(index);
  return {MenuUtil::createSymbolDetailItem(context, isin), MenuUtil::createFundBuyItem(context, isin),
          MenuUtil::createFundSellItem(context, isin)};
}

}  // namespace qorvi::module::tables
