#include "app/module/_main/pages/trade/mystatement_view_model.h"

#include "app/module/_main/pages/trade/account_record_request.h"
#include "clock/clock.h"

#include <QPointer>

namespace qorvi::module::main2::trade {

using providers::ListLoadStatus;
using providers::StatementInfo;

MystatementViewModel::MystatementViewModel() : _listTicket(_reloads.next()) {}

QString MystatementViewModel::today() {
  return clock::defaultClock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyy-MM-dd"));
}

void MystatementViewModel::resetList() {
  _statementList.clear();
  _currentPage = 1;
  // Whatever is still under way belongs to the old filter.
  _listTicket = _reloads.next();
  store().statementList = _statementList;
}

QCoro::Task<ListLoadStatus> MystatementViewModel::requestTradeMystatements(QMap<QString, QString> filter, bool isReload) {
  const auto param = [&filter](const QString& key, const QString& fallback) {
    const QString value = filter.value(key);
    return (value.isEmpty() ? fallback : value).toStdString();
  };
  Json body{{"pageSize", kPageSize},
            {"accountNumber", ""},
            {"stmtType", param(QStringLiteral("stmtType"), QStringLiteral("all"))},
            {"pageNum", isReload ? 1 : _currentPage + 1},
            {"startDate", param(QStringLiteral("startDate"), kEarliestDate)},
            {"endDate", param(QStringLiteral("endDate"), today())}};
  // A reload supersedes everything before it; a further page only goes on
  // the list it was asked for.
  const async::Generation::Ticket ticket = isReload ? (_listTicket = _reloads.next()) : _listTicket;
  const QPointer<MystatementViewModel> self(this);
  QCoro::Task<std::optional<core::Result<Json, core::CError>>> sent = postForCurrentAccount(kPath, std::move(body));
  const std::optional<core::Result<Json, core::CError>> answer = co_await std::move(sent);
  if (!answer) co_return ListLoadStatus::idle;
  // Superseded: a newer load owns the list now.
  if (!self || !ticket.isCurrent()) co_return ListLoadStatus::idle;
  auto read = readRecords<StatementInfo>(kPath, *answer, &StatementInfo::fromJson);
  if (!read) co_return ListLoadStatus::failed;
  const RecordPage& page = read->first;
  std::vector<StatementInfo>& months = read->second;
  if (isReload) _statementList.clear();
  _statementList.insert(_statementList.end(), std::make_move_iterator(months.begin()),
                        std::make_move_iterator(months.end()));
  _currentPage = int(page.current);
  store().statementList = _statementList;
  co_return page.current < page.pages ? ListLoadStatus::idle : ListLoadStatus::noMore;
}

}  // namespace qorvi::module::main2::trade
