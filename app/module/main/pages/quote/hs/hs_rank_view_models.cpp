#include "app/module/main/pages/quote/hs/hs_rank_view_models.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/main/pages/quote/components/list_quote_steps.h"
#include "app/module/utils/market/hsg/fetch.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/providers/l10n/stock_name_util.h"

#include <algorithm>

namespace qorvi::module::main {

namespace Ext = tables::TableBaseViewModelExtension;
namespace hsg = market::hsg;
using tables::BuildContext;
using tables::RankSortInfo;
using tables::RankSortType;
using tables::TableItemData;

namespace {

RankListSettings rankSettings(bool paged, bool quotes) {
  return {.table = {.pageSize = kHSRankPageSize, .showIndex = false},
          .supportLoadMore = paged,
          .refreshQuotes = quotes};
}

const core::AmountFormatter& amountFormat() {
  static const core::AmountFormatter f = core::AmountFormatter::turnover();
  return f;
}

const core::DecimalFormatter& shareFormat() {
  static const core::DecimalFormatter f(core::DecimalFormatter::Options{.floatDigits = 0, .withGroup = true});
  return f;
}

const core::PercentFormatter& ratioFormat() {
  static const core::PercentFormatter f(core::PercentFormatter::PercentOptions{.floatDigits = 2});
  return f;
}

// The display name of the symbol in the current locale, else the record's.
TableItemData nameCell(BuildContext context, const QString& symbol, const QString& name) {
  return {{.content = l10n::StockNameUtil::displayName(symbol, context, false).value_or(name)}};
}

TableItemData symbolCell(const QString& symbol) { return {{.content = symbol}}; }

TableItemData amountCell(BuildContext context, double value) {
  return {{.content = amountFormat().format(value, context), .rawValue = value}};
}

// Share counts sort by nothing: their column has no sort value.
TableItemData sharesCell(double value) { return {{.content = shareFormat().format(value), .rawValue = 0}}; }

int wireSort(const RankSortInfo& sort) { return PageSizeRule::wireSortType(sort); }

template <class Row>
void addColumn(std::vector<tables::DTColumnItemNew<Row>>& columns, const char* field, RankCell<Row> cell) {
  columns.push_back(Ext::createColumn<Row>(QString::fromLatin1(field), std::move(cell)));
}

template <class Row>
QString symbolAt(const std::vector<Row>& rows, int row, QString Row::*symbol) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  return rows[static_cast<std::size_t>(row)].*symbol;
}

}  // namespace

bool hsRankHasMore(bool isLastPage, std::size_t rows) { return !isLastPage && rows > 0; }

// Net buying.

HSRankNetTurnoverViewModel::HSRankNetTurnoverViewModel(Direction direction, QObject* parent)
    : RankListViewModel(RankSortInfo{QStringLiteral("netTurnoverIn"), RankSortType::DESC}, rankSettings(true, false),
                        parent),
      _direction(direction) {
  start();
}

HSRankNetTurnoverViewModel::~HSRankNetTurnoverViewModel() { dispose(); }

void HSRankNetTurnoverViewModel::init() { setColumns(getColumns()); }

QString HSRankNetTurnoverViewModel::getItemSymbol(int row) const {
  return symbolAt(rows(), row, &hsg::NetTurnoverInRankBean::symbol);
}

QCoro::Task<std::optional<HSRankNetTurnoverViewModel::Page>> HSRankNetTurnoverViewModel::requestPage(
    PageRequest request) {
  auto sent = hsg::fetchNetTurnoverInRankPage(_direction, request.pageNum, request.sortInfo.sortField,
                                          wireSort(request.sortInfo), request.pageSize);
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  hsg::NetTurnoverInRankList list = std::move(answer).success();
  co_return Page{.rows = list.list, .hasMore = hsRankHasMore(list.isLastPage, list.list.size())};
}

std::vector<HSRankNetTurnoverViewModel::Column> HSRankNetTurnoverViewModel::getColumns() {
  using Row = hsg::NetTurnoverInRankBean;
  std::vector<Column> columns;
  addColumn<Row>(columns, "symbol", [](BuildContext, int, const Row& r) { return symbolCell(r.symbol); });
  addColumn<Row>(columns, "name", [](BuildContext c, int, const Row& r) { return nameCell(c, r.symbol, r.name); });
  addColumn<Row>(columns, "netBuyingShares", [](BuildContext, int, const Row& r) { return sharesCell(r.netBuyingShares); });
  addColumn<Row>(columns, "netTurnoverIn", [](BuildContext c, int, const Row& r) { return amountCell(c, r.netTurnoverIn); });
  return columns;
}

// Gainers and losers.

HSRankChangeViewModel::HSRankChangeViewModel(bool isFalling, Direction direction, QObject* parent)
    : RankListViewModel(RankSortInfo{QStringLiteral("changeRate"), isFalling ? RankSortType::ASC : RankSortType::DESC},
                        rankSettings(true, true), parent),
      _isFalling(isFalling),
      _direction(direction) {
  start();
}

HSRankChangeViewModel::~HSRankChangeViewModel() { dispose(); }

void HSRankChangeViewModel::init() { setColumns(getColumns()); }

QString HSRankChangeViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return rows()[static_cast<std::size_t>(row)].rank.symbol;
}

QCoro::Task<std::optional<HSRankChangeViewModel::Page>> HSRankChangeViewModel::requestPage(PageRequest request) {
  auto sent = hsg::fetchChangeRateRankPage(_direction, request.pageNum, request.sortInfo.sortField,
                                       wireSort(request.sortInfo), request.pageSize);
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  hsg::ChangeRateRankList list = std::move(answer).success();
  Page page;
  page.hasMore = hsRankHasMore(list.isLastPage, list.list.size());
  for (hsg::ChangeRateRankBean& rank : list.list) {
    quote::QuoteModelPtr model = cachedOrPlaceholder(rank.symbol);
    page.rows.push_back({std::move(rank), std::move(model)});
  }
  co_return page;
}

std::vector<HSRankChangeViewModel::Column> HSRankChangeViewModel::getColumns() {
  using Row = HSRankChangeRow;
  const auto quoteOf = [](const Row& r) -> const quote::QuoteModel& { return *r.quote; };
  std::vector<Column> columns;
  addColumn<Row>(columns, "symbol", quoteCell<Row>(&Ext::columnSymbol, quoteOf));
  addColumn<Row>(columns, "name", [](BuildContext c, int, const Row& r) { return Ext::columnName(*r.quote, c); });
  addColumn<Row>(columns, "last", quoteCell<Row>(&Ext::columnPrice, quoteOf));
  addColumn<Row>(columns, "changeRate", quoteCell<Row>(&Ext::columnChangeRate, quoteOf));
  addColumn<Row>(columns, "change", quoteCell<Row>(&Ext::columnChange, quoteOf));
  addColumn<Row>(columns, "amount", quoteCell<Row>(&Ext::columnAmount, quoteOf));
  return columns;
}

// Turnover.

HSRankTradeViewModel::HSRankTradeViewModel(Direction direction, QObject* parent)
    : RankListViewModel(RankSortInfo{QStringLiteral("turnover"), RankSortType::DESC}, rankSettings(false, false),
                        parent),
      _direction(direction) {
  start();
}

HSRankTradeViewModel::~HSRankTradeViewModel() { dispose(); }

void HSRankTradeViewModel::init() { setColumns(getColumns()); }

QString HSRankTradeViewModel::getItemSymbol(int row) const {
  return symbolAt(rows(), row, &hsg::TradedRankBean::symbol);
}

int HSRankTradeViewModel::compareKey(const QString& field) {
  if (field == u"turnover") return 1;
  if (field == u"sellTurnover") return 2;
  return 0;
}

QCoro::Task<std::optional<HSRankTradeViewModel::Page>> HSRankTradeViewModel::requestPage(PageRequest) {
  auto sent = hsg::fetchTradedRank(_direction);
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  co_return Page{.rows = std::move(answer).success(), .hasMore = false};
}

QCoro::Task<RankListViewModel<hsg::TradedRankBean>::ApplyPage> HSRankTradeViewModel::loadPage(PageRequest request) {
  QPointer<HSRankTradeViewModel> self(this);
  QCoro::Task<ApplyPage> loading = RankListViewModel::loadPage(request);
  ApplyPage apply = co_await std::move(loading);
  if (!self || !apply) co_return ApplyPage();
  co_return [this, apply = std::move(apply)] {
    apply();
    // Every load comes back largest turnover first, and the header says so.
    setSortInfo(RankSortInfo{QStringLiteral("turnover"), RankSortType::DESC});
    sortRows();
  };
}

QCoro::Task<void> HSRankTradeViewModel::sort(QString field) {
  RankSortInfo next = sortInfo().copy();
  if (field != next.sortField) {
    next = RankSortInfo{field, RankSortType::DESC};
  } else if (next.sortType == RankSortType::DESC) {
    next.sortType = RankSortType::ASC;
  } else if (field == u"turnover") {
    next.sortType = RankSortType::DESC;
  } else {
    next = RankSortInfo{QStringLiteral("turnover"), RankSortType::DESC};
  }
  setSortInfo(std::move(next));
  sortRows();
  co_return;
}

void HSRankTradeViewModel::sortRows() {
  const int key = compareKey(sortInfo().sortField);
  const bool ascending = sortInfo().sortType == RankSortType::ASC;
  std::vector<hsg::TradedRankBean> sorted = rows();
  std::stable_sort(sorted.begin(), sorted.end(), [key, ascending](const auto& a, const auto& b) {
    const int order = a.compare(b, key);
    return ascending ? order < 0 : order > 0;
  });
  setRows(std::move(sorted));
  notifyListeners();
}

std::vector<HSRankTradeViewModel::Column> HSRankTradeViewModel::getColumns() {
  using Row = hsg::TradedRankBean;
  std::vector<Column> columns;
  addColumn<Row>(columns, "symbol", [](BuildContext, int, const Row& r) { return symbolCell(r.symbol); });
  addColumn<Row>(columns, "name", [](BuildContext c, int, const Row& r) { return nameCell(c, r.symbol, r.name); });
  addColumn<Row>(columns, "buyTurnover",
                 [](BuildContext c, int, const Row& r) { return amountCell(c, static_cast<double>(r.buyTurnover)); });
  addColumn<Row>(columns, "turnover",
                 [](BuildContext c, int, const Row& r) { return amountCell(c, static_cast<double>(r.turnover)); });
  addColumn<Row>(columns, "sellTurnover",
                 [](BuildContext c, int, const Row& r) { return amountCell(c, static_cast<double>(r.sellTurnover)); });
  return columns;
}

// Shareholding increase.

HSRankShareholdingsViewModel::HSRankShareholdingsViewModel(Direction direction, QObject* parent)
    : RankListViewModel(RankSortInfo{QStringLiteral("sharesIncrease"), RankSortType::DESC}, rankSettings(true, false),
                        parent),
      _direction(direction) {
  start();
}

HSRankShareholdingsViewModel::~HSRankShareholdingsViewModel() { dispose(); }

void HSRankShareholdingsViewModel::init() { setColumns(getColumns()); }

QString HSRankShareholdingsViewModel::getItemSymbol(int row) const {
  return symbolAt(rows(), row, &hsg::ShareholdingsRankBean::symbol);
}

QCoro::Task<std::optional<HSRankShareholdingsViewModel::Page>> HSRankShareholdingsViewModel::requestPage(
    PageRequest request) {
  auto sent = hsg::fetchShareholdingsRankPage(_direction, request.pageNum, request.sortInfo.sortField,
                                          wireSort(request.sortInfo), request.pageSize);
  auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return std::nullopt;
  hsg::ShareholdingsRankList list = std::move(answer).success();
  co_return Page{.rows = list.list, .hasMore = hsRankHasMore(list.isLastPage, list.list.size())};
}

std::vector<HSRankShareholdingsViewModel::Column> HSRankShareholdingsViewModel::getColumns() {
  using Row = hsg::ShareholdingsRankBean;
  std::vector<Column> columns;
  addColumn<Row>(columns, "symbol", [](BuildContext, int, const Row& r) { return symbolCell(r.symbol); });
  addColumn<Row>(columns, "name", [](BuildContext c, int, const Row& r) { return nameCell(c, r.symbol, r.name); });
  addColumn<Row>(columns, "sharesIncrease", [](BuildContext, int, const Row& r) { return sharesCell(r.sharesIncrease); });
  addColumn<Row>(columns, "sharesIncreaseRatio", [](BuildContext, int, const Row& r) -> TableItemData {
    return {{.content = ratioFormat().format(r.sharesIncreaseRatio), .rawValue = r.sharesIncreaseRatio}};
  });
  addColumn<Row>(columns, "sharesIncreaseAmount",
                 [](BuildContext c, int, const Row& r) { return amountCell(c, r.sharesIncreaseAmount); });
  addColumn<Row>(columns, "shareholdingsAmount",
                 [](BuildContext c, int, const Row& r) { return amountCell(c, r.shareholdingsAmount); });
  addColumn<Row>(columns, "shareholdings", [](BuildContext c, int, const Row& r) { return amountCell(c, r.shareholdings); });
  return columns;
}

}  // namespace qorvi::module::main
