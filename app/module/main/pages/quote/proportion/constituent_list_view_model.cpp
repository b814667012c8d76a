#include "app/module/main/pages/quote/proportion/constituent_list_view_model.h"

#include "app/module/main/pages/quote/components/list_quote_steps.h"
#include "app/module/main/pages/quote/proportion/proportion_columns.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::main {

ConstituentListViewModel::ConstituentListViewModel(bool listAllowed, QObject* parent)
    : TableBaseViewModel(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::DESC},
                         {.pageSize = kPageSize, .showIndex = true}, parent),
      _listAllowed(listAllowed) {
  start();
}

ConstituentListViewModel::~ConstituentListViewModel() = default;

bool ConstituentListViewModel::listAllowedFor(core::MarketType market) {
  return !(market == core::MarketType::hk && providers::PermissionManager::shared().isBMP(core::MarketType::hk));
}

void ConstituentListViewModel::init() { setColumns(getColumns()); }

std::vector<ConstituentListViewModel::Column> ConstituentListViewModel::getColumns() {
  std::vector<Column> columns{
      proportion_columns::column(QStringLiteral("sortNum")),
      proportion_columns::column(QStringLiteral("symbol"), {.width = 100}),
      proportion_columns::column(QStringLiteral("name")),
      proportion_columns::column(QStringLiteral("last"), {.sortEnable = true}),
      proportion_columns::column(QStringLiteral("changeRate"), {.sortEnable = true}),
      proportion_columns::column(QStringLiteral("change"), {.sortEnable = true}),
  };
  for (const char* field : {"volume", "amount", "preClose", "turnoverRate", "amplitude", "totalMarketValue", "volumeRate",
                            "bidAskRate", "perTtm"}) {
    columns.push_back(proportion_columns::column(QString::fromLatin1(field), {.sortEnable = false}));
  }
  return columns;
}

bool ConstituentListViewModel::isCurrentPlate(const QString& symbol) const {
  return _plate && _plate->symbol == symbol;
}

QCoro::Task<void> ConstituentListViewModel::setSelectQuote(quote::QuoteModelPtr plate) {
  if (!plate || isCurrentPlate(plate->symbol)) co_return;
  _plate = std::move(plate);
  notifyListeners();
  QCoro::Task<void> reload = refresh();
  co_await std::move(reload);
}

QCoro::Task<void> ConstituentListViewModel::refresh() {
  if (!_plate) co_return;
  // The counts are not shown to a user who may not see the list.
  if (_listAllowed) {
    async::spawn([](QPointer<ConstituentListViewModel> self, QString symbol) -> QCoro::Task<void> {
      QCoro::Task<quote::QuoteModels> asked = quote::QuoteFetchHandler::getStockQuoteRts({symbol});
      const quote::QuoteModels answer = co_await std::move(asked);
      // The answer of a plate left meanwhile is not this plate's header.
      if (!self || self->isDisposed() || answer.empty() || !answer.front() || !self->isCurrentPlate(symbol)) co_return;
      self->_plate = answer.front();
      self->notifyListeners();
    }(this, _plate->symbol));
  }
  QCoro::Task<void> first = fetchList(false);
  co_await std::move(first);
}

QString ConstituentListViewModel::getItemSymbol(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const auto& model = rows()[static_cast<std::size_t>(row)];
  return model ? model->symbol : QString();
}

QCoro::Task<ConstituentListViewModel::ApplyPage> ConstituentListViewModel::loadPage(PageRequest request) {
  if (!_plate || !_listAllowed) co_return ApplyPage();
  const QString symbol = _plate->symbol;
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApplyPage> loading = TableBaseViewModel::loadPage(request);
  ApplyPage apply = co_await std::move(loading);
  if (!alive || !apply) co_return ApplyPage();
  co_return [this, symbol, apply = std::move(apply), append = request.isAppend] {
    // Superseded loads never reach here; this guards a plate changed by hand.
    if (!isCurrentPlate(symbol)) return;
    const int before = append ? rowCount() : 0;
    apply();
    // The page's live quotes follow without holding up the rows.
    QStringList page;
    for (int row = before; row < rowCount(); ++row) page << getItemSymbol(row);
    refreshQuotesInBackground(page, this);
  };
}

QCoro::Task<std::optional<ConstituentListViewModel::Page>> ConstituentListViewModel::requestPage(PageRequest request) {
  const QString symbol = _plate->symbol;
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<std::pair<quote::QuoteModels, qint64>>> asked = quote::QuoteFetchHandler::getConstituentStocks(
      symbol, request.pageNum, request.pageSize, request.sortInfo.sortField, wireSortType(request.sortInfo));
  const auto result = co_await std::move(asked);
  if (!alive) co_return std::nullopt;
  if (!result.isSuccess()) {
    app_core::QORVLog::info(QStringLiteral("quote centre: constituents of %1, page %2 failed: %3")
                                .arg(symbol)
                                .arg(request.pageNum)
                                .arg(result.failure().msg.value_or(QString())));
    co_return std::nullopt;
  }
  auto [models, total] = result.success();
  const qint64 held = (request.isAppend ? rowCount() : 0) + static_cast<qint64>(models.size());
  co_return Page{.rows = std::move(models), .hasMore = total > held};
}

}  // namespace qorvi::module::main
