#include "app/module/_main/pages/trade/rollover_record_view_model.h"

#include "app/module/_main/pages/trade/account_record_request.h"
#include "app/module/utils/function/records/roll_over_list_tile.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"

#include <QPointer>
#include <stdexcept>

namespace qorvi::module::main2::trade {

using providers::ListLoadStatus;
using providers::RolloverInfo;

RolloverRecordViewModel::RolloverRecordViewModel() : _listTicket(_reloads.next()) {}

QString RolloverRecordViewModel::symbolOf(const RolloverInfo& info) { return function::rolloverSymbol(info); }

void RolloverRecordViewModel::resetList() {
  _rolloverList.clear();
  _currentPage = 0;
  _listTicket = _reloads.next();
  store().rolloverList = _rolloverList;
}

QCoro::Task<ListLoadStatus> RolloverRecordViewModel::requestTradeRollovers(QMap<QString, QString> filter, bool isReload) {
  const auto param = [&filter](const QString& key) {
    const QString value = filter.value(key);
    return (value.isEmpty() ? QStringLiteral("ALL") : value).toStdString();
  };
  Json body{{"pageSize", kPageSize},
            {"accountNumber", ""},
            {"market", param(QStringLiteral("market"))},
            {"pageNum", isReload ? 1 : _currentPage + 1},
            {"rolloverType", param(QStringLiteral("rolloverType"))}};
  const async::Generation::Ticket ticket = isReload ? (_listTicket = _reloads.next()) : _listTicket;
  const QPointer<RolloverRecordViewModel> self(this);
  QCoro::Task<std::optional<core::Result<Json, core::CError>>> sent = postForCurrentAccount(kPath, std::move(body));
  const std::optional<core::Result<Json, core::CError>> answer = co_await std::move(sent);
  if (!answer) co_return ListLoadStatus::idle;
  // Superseded: a newer load owns the list now.
  if (!self || !ticket.isCurrent()) co_return ListLoadStatus::idle;
  auto read = readRecords<RolloverInfo>(kPath, *answer, &readRolloverRecord);
  if (!read) co_return ListLoadStatus::failed;
  const RecordPage& page = read->first;
  std::vector<RolloverInfo>& records = read->second;
  QStringList symbols;
  for (const RolloverInfo& r : records) {
    const QString symbol = symbolOf(r);
    if (!symbol.isEmpty()) symbols << symbol;
  }
  // Their names reach the quote cache before the cards show.
  if (!symbols.isEmpty()) {
    QCoro::Task<quote::QuoteModels> quotes = quote::QuoteFetchHandler::getStockQuoteRts(quote::QuoteFetchHandler::unRepeatSymbols(symbols));
    (void)co_await std::move(quotes);
    if (!self || !ticket.isCurrent()) co_return ListLoadStatus::idle;
  }
  if (isReload) _rolloverList.clear();
  _rolloverList.insert(_rolloverList.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
  _currentPage = int(page.current);
  store().rolloverList = _rolloverList;
  co_return page.current < page.pages ? ListLoadStatus::idle : ListLoadStatus::noMore;
}

}  // namespace qorvi::module::main2::trade
