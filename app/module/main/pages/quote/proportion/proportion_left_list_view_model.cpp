#include "app/module/main/pages/quote/proportion/proportion_left_list_view_model.h"

#include "app/module/main/pages/quote/proportion/proportion_columns.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"

namespace qorvi::module::main {

namespace {

QStringList plateSymbols(const quote::QuoteModels& models) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(models.size()));
  for (const auto& m : models) {
    if (m) out << m->symbol;
  }
  return out;
}

}  // namespace

int wireSortType(const tables::RankSortInfo& sort) { return sort.sortType == tables::RankSortType::DESC ? 1 : 0; }

ProportionLeftListViewModel::ProportionLeftListViewModel(core::MarketType market, quote::MarketPlateType plateType,
                                                         QObject* parent)
    : TableBaseViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                         {.pageSize = kPageSize, .showIndex = false}, parent),
      _market(market),
      _plateType(plateType) {
  start();
}

ProportionLeftListViewModel::~ProportionLeftListViewModel() = default;

void ProportionLeftListViewModel::init() { setColumns(getColumns()); }

std::vector<ProportionLeftListViewModel::Column> ProportionLeftListViewModel::getColumns() {
  using l10n::Msg;
  const auto own = [](Msg key) { return [key](tables::BuildContext) { return l10n::L10n::text(key); }; };
  return {
      proportion_columns::column(QStringLiteral("name"), {.sortEnable = false}),
      proportion_columns::column(QStringLiteral("last")),
      proportion_columns::column(QStringLiteral("change")),
      proportion_columns::column(QStringLiteral("changeRate")),
      proportion_columns::column(QStringLiteral("turnoverRate")),
      proportion_columns::column(QStringLiteral("preClose"), {.sortEnable = false}),
      proportion_columns::column(QStringLiteral("amplitude")),
      proportion_columns::column(QStringLiteral("volume")),
      proportion_columns::column(QStringLiteral("amount")),
      proportion_columns::column(QStringLiteral("totalMarketValue")),
      proportion_columns::column(QStringLiteral("circulationMarketValue")),
      proportion_columns::column(QStringLiteral("perLyr"),
                                 {.buildHeader = own(Msg::table_header_per_Static), .sortEnable = true, .width = 100}),
      proportion_columns::column(QStringLiteral("perTtm"),
                                 {.buildHeader = own(Msg::table_header_per_ttm), .sortEnable = true, .width = 100}),
  };
}

void ProportionLeftListViewModel::setSelectStack(int index) {
  const quote::QuoteModelPtr plate = getDataByIndex(index);
  if (!plate) return;
  _selectedSymbol = plate->symbol;
  updateSelectIndex(index);
  _selectedPlate.add(plate);
}

quote::QuoteModelPtr ProportionLeftListViewModel::getDataByIndex(int index) const {
  if (index < 0 || index >= rowCount()) return nullptr;
  return rows()[static_cast<std::size_t>(index)];
}

quote::QuoteModelPtr ProportionLeftListViewModel::selectQuote() const { return getDataByIndex(selectIndex()); }

QString ProportionLeftListViewModel::getItemSymbol(int row) const {
  const quote::QuoteModelPtr plate = getDataByIndex(row);
  return plate ? plate->symbol : QString();
}

void ProportionLeftListViewModel::onItemTap(tables::BuildContext, int index) { setSelectStack(index); }

std::vector<core::MessageReqCmd> ProportionLeftListViewModel::subscribeCommands() const {
  // Plates are pushed like indexes.
  return {core::MessageReqCmd::subscribeIndexQuote};
}

void ProportionLeftListViewModel::searchSelection() {
  if (!_selectedSymbol) {
    clearSelect();
    return;
  }
  for (int row = 0; row < rowCount(); ++row) {
    if (getItemSymbol(row) == *_selectedSymbol) {
      if (selectIndex() != row) updateSelectIndex(row);
      return;
    }
  }
  clearSelect();
}

QCoro::Task<ProportionLeftListViewModel::ApplyPage> ProportionLeftListViewModel::loadPage(PageRequest request) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApplyPage> loading = TableBaseViewModel::loadPage(request);
  ApplyPage apply = co_await std::move(loading);
  if (!alive) co_return ApplyPage();
  if (!apply) {
    // The rows stay; the table hears of the failure.
    notifyListeners();
    co_return ApplyPage();
  }
  co_return [this, apply = std::move(apply), append = request.isAppend] {
    apply();
    // Every fresh first page selects its first plate again.
    if (!append) {
      _selectedSymbol.reset();
      if (rowCount() > 0) setSelectStack(0);
    }
  };
}

QCoro::Task<std::optional<ProportionLeftListViewModel::Page>> ProportionLeftListViewModel::requestPage(
    PageRequest request) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<quote::PlateRankPage>> asked = quote::USMarketFetchHandler::getPlateRankListV2(
      _plateType, _market, request.pageNum, request.pageSize, request.sortInfo.sortField, wireSortType(request.sortInfo));
  const quote::QuoteResult<quote::PlateRankPage> result = co_await std::move(asked);
  if (!alive) co_return std::nullopt;
  if (!result.isSuccess()) {
    app_core::QORVLog::info(QStringLiteral("quote centre: plate page %1 failed: %2")
                                .arg(request.pageNum)
                                .arg(result.failure().msg.value_or(QString())));
    co_return std::nullopt;
  }
  quote::PlateRankPage page = result.success();
  // The plates' live quotes land in the cached models the rows hold.
  QCoro::Task<quote::QuoteModels> quotes = quote::QuoteFetchHandler::getStockQuoteRts(plateSymbols(page.models));
  (void)co_await std::move(quotes);
  if (!alive) co_return std::nullopt;
  co_return Page{.rows = std::move(page.models), .hasMore = page.hasNextPage};
}

}  // namespace qorvi::module::main
