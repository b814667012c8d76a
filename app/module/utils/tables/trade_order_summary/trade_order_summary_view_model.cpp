#include "app/module/utils/tables/trade_order_summary/trade_order_summary_view_model.h"

#include "app/config/statistic/trade_event.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

namespace qorvi::module::tables {

namespace {

using L = l10n::L10n;
using Column = TradeOrderSummaryViewModel::Column;
using TableBaseViewModelExtension::ColumnOptions;
using TableBaseViewModelExtension::createColumn;

QString summaryFormat(double value, int digits, bool group) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = true, .withGroup = group}).format(value);
}

std::function<QString(BuildContext)> summaryHeader(const QString& (L::*title)() const noexcept) {
  return [title](BuildContext ctx) { return (L::of(ctx).*title)(); };
}

TableItemData summaryText(QString text) { return TableItemData({.content = std::move(text)}); }

std::vector<Column> summaryColumns() {
  std::vector<Column> columns;
  columns.push_back(createColumn<OrderSummaryModel>(
      QStringLiteral("direction"),
      [](BuildContext ctx, int, const OrderSummaryModel& m) {
        const theme::CustomColor& c = theme::AppTheme::of(ctx).color();
        const bool buy = m.orderSide == SummaryDirection::buy;
        // Rise for a buy, fall otherwise, as the user's reversal has them.
        return TableItemData({.content = SummaryDirectionExt::getTitle(m.orderSide, ctx),
                              .contentColor = c.raiseFall(buy ? 1.0 : -1.0)});
      },
      ColumnOptions{.align = DTItemAlign::left, .buildHeader = summaryHeader(&L::tradeTab_orderSummaryCol1),
                    .sortEnable = false, .width = 42}));
  columns.push_back(createColumn<OrderSummaryModel>(
      QStringLiteral("symbol"), [](BuildContext, int, const OrderSummaryModel& m) { return summaryText(m.stockCode); },
      ColumnOptions{.align = DTItemAlign::left, .sortEnable = false}));
  columns.push_back(createColumn<OrderSummaryModel>(
      QStringLiteral("name"),
      [](BuildContext ctx, int, const OrderSummaryModel& m) { return summaryText(m.getDisplayName(ctx)); },
      ColumnOptions{.align = DTItemAlign::left, .sortEnable = false, .width = 152}));
  columns.push_back(createColumn<OrderSummaryModel>(
      QStringLiteral("averagePrice"),
      [](BuildContext, int, const OrderSummaryModel& m) { return summaryText(summaryFormat(m.averagePrice, 3, false)); },
      ColumnOptions{.align = DTItemAlign::right, .buildHeader = summaryHeader(&L::tradeTab_orderSummaryCol3),
                    .sortEnable = false, .width = 88}));
  columns.push_back(createColumn<OrderSummaryModel>(
      QStringLiteral("filledQty"),
      [](BuildContext, int, const OrderSummaryModel& m) { return summaryText(summaryFormat(double(m.filledQty), 0, true)); },
      ColumnOptions{.align = DTItemAlign::right, .buildHeader = summaryHeader(&L::tradeTab_orderSummaryCol4),
                    .sortEnable = false, .width = 100}));
  columns.push_back(createColumn<OrderSummaryModel>(
      QStringLiteral("filledAmount"),
      [](BuildContext, int, const OrderSummaryModel& m) { return summaryText(summaryFormat(m.filledAmount, 3, true)); },
      ColumnOptions{.align = DTItemAlign::right, .buildHeader = summaryHeader(&L::tradeTab_orderSummaryCol5),
                    .sortEnable = false, .width = 130}));
  return columns;
}

}  // namespace

TradeOrderSummaryViewModel::TradeOrderSummaryViewModel(QObject* parent)
    : TableBaseViewModel(RankSortInfo{QStringLiteral("stockCode"), RankSortType::ASC}, Options{50, false}, parent) {
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this,
          [this] { async::spawn(fetchData()); });
  start();
}

void TradeOrderSummaryViewModel::init() {
  setColumns(summaryColumns());
  notifyListeners();
}

QCoro::Task<void> TradeOrderSummaryViewModel::fetchData() {
  QCoro::Task<void> loading = fetchList(false);
  co_await std::move(loading);
}

QCoro::Task<TableBaseViewModelBase::ApplyPage> TradeOrderSummaryViewModel::loadPage(PageRequest request) {
  // One list: a load-more has nothing to add.
  if (request.isAppend) co_return ApplyPage();
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (!accounts.isAccountLogin()) {
    co_return [this] {
      _stockSelectList = {providers::StockSelectModel{}};
      _allData.clear();
      setHasMore(false);
      filterData();
    };
  }
  QPointer<TradeOrderSummaryViewModel> self(this);
  const QString accountNo = accounts.account() ? accounts.account()->accountNo : QString();
  core::BrokerPostOptions options;
  options.data = Json{{"accountNo", accountNo.toStdString()}};
  if (!accountNo.isEmpty()) options.extra = Json{{providers::kTradeAccountNoKey, accountNo.toStdString()}};
  ++_requests;
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kPath, std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (!self) co_return ApplyPage();
  auto rows = std::make_shared<std::vector<OrderSummaryModel>>();
  // Code in capitals → name, in order of first appearance.
  auto names = std::make_shared<std::vector<std::pair<QString, QString>>>();
  const auto nameSlot = [names](const QString& code) -> QString& {
    for (auto& [c, n] : *names) {
      if (c == code) return n;
    }
    names->emplace_back(code, QString());
    return names->back().second;
  };
  if (result.isSuccess() && result.success().is_object()) {
    const Json output = core::asList(result.success(), "output");
    for (const Json& row : output) {
      rows->push_back(OrderSummaryModel::fromJson(row));
      nameSlot(rows->back().stockCode.toUpper()) = rows->back().stockName;
    }
  }
  if (!names->empty()) {
    QStringList codes;
    for (const auto& [code, name] : *names) codes << code;
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteList(codes);
    (void)co_await std::move(fetched);
    if (!self) co_return ApplyPage();
    for (OrderSummaryModel& row : *rows) {
      const QString shown = quote::QuoteModelCValue::displayName(*quote::CacheManager::shared().getQuoteModel(row.stockCode));
      if (shown == u"--" || shown.isEmpty()) continue;
      row.stockName = shown;
      nameSlot(row.stockCode.toUpper()) = shown;
    }
  }
  co_return [this, rows, names] {
    _stockSelectList = {providers::StockSelectModel{}};
    for (const auto& [code, name] : *names) _stockSelectList.push_back({code, name});
    _allData = std::move(*rows);
    setHasMore(false);
    filterData();
  };
}

void TradeOrderSummaryViewModel::filterData() {
  std::vector<OrderSummaryModel> shown;
  for (const OrderSummaryModel& row : _allData) {
    if (_direction != SummaryDirection::all && row.orderSide != _direction) continue;
    if (!_filterCode.isEmpty() && row.stockCode.toUpper() != _filterCode) continue;
    shown.push_back(row);
  }
  setRows(std::move(shown));
  notifyListeners();
}

void TradeOrderSummaryViewModel::selectFilterCode(const QString& code) {
  _filterCode = code == _filterCode ? QString() : code.toUpper();
  filterData();
  (void)config::statistic::TradeEvent::selectSummaryFilterCode(_filterCode).report();
}

void TradeOrderSummaryViewModel::selectDirection(const QString& name) {
  _direction = utils::enumByName<SummaryDirection>(name).value_or(SummaryDirection::all);
  filterData();
  const std::string_view picked = utils::enumName(_direction);
  (void)config::statistic::TradeEvent::selectSummaryDirection(QString::fromUtf8(picked.data(), qsizetype(picked.size())))
      .report();
}

QString TradeOrderSummaryViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[std::size_t(row)].stockCode;
}

void TradeOrderSummaryViewModel::tapItem(BuildContext context, int index) {
  TableBaseViewModel::onItemTap(context, index);
  notifyListeners();
}

std::vector<menu::DTMenuItem> TradeOrderSummaryViewModel::getMenuData(BuildContext context, int index) {
  const QString symbol = getItemSymbol(index);
  if (symbol.isEmpty()) return {};
  return {MenuUtil::createSymbolDetailItem(context, symbol)};
}

}  // namespace qorvi::module::tables
