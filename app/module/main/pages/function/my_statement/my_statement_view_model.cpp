#include "app/module/main/pages/function/my_statement/my_statement_view_model.h"

#include "app/module/utils/function/account_record_query.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/function/records/record_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "clock/clock.h"

#include <exception>

namespace qorvi::module::main {

using core::ListLoadState;
using providers::StatementInfo;

MyStatementViewModel::MyStatementViewModel() : endDate(today()), _listTicket(_queries.next()) {
  const l10n::L10n texts = l10n::L10n::of(nullptr);
  dateOptions = {texts.trade_statement_all(), texts.trade_statement_oneWeek(), texts.trade_statement_oneMonth(),
                 texts.trade_statement_threeMonth()};
  defaultHeaderTitles = {texts.trade_statement_all_statement(), texts.trade_statement_all_date()};
}

MyStatementViewModel::~MyStatementViewModel() {
  if (_scroll && !_scroll->isAttached()) delete _scroll.data();
}

ui::GroupListController* MyStatementViewModel::scrollController() {
  if (!_scroll) _scroll = new ui::GroupListController();
  return _scroll;
}

QString MyStatementViewModel::today() {
  // The broker's day, as the date-range picker counts it.
  return clock::defaultClock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyy-MM-dd"));
}

void MyStatementViewModel::initState() {
  headerTitles.append(defaultHeaderTitles);
  async::spawn(filterRequestData(startDate, endDate, StatementFilterStatus::all));
}

void MyStatementViewModel::setLoadState(ListLoadState state) {
  store().loadState = state;
  notifyListeners();
}

QCoro::Task<ListLoadState> MyStatementViewModel::filterRequestData(QString start, QString end,
                                                                   StatementFilterStatus status, bool isReload) {
  // A further page while a query runs would append to a list that query is
  // about to replace.
  if (!isReload && _running > 0) co_return store().loadState.value();
  const QPointer<MyStatementViewModel> self(this);
  setLoadState(ListLoadState::loading);
  QMap<QString, QString> parameters{{QStringLiteral("stmtType"), function::wireValue(status)},
                                    {QStringLiteral("startDate"), start},
                                    {QStringLiteral("endDate"), end}};
  QCoro::Task<std::optional<ListLoadState>> asked = requestTradeMyStatements(std::move(parameters), isReload);
  const std::optional<ListLoadState> outcome = co_await std::move(asked);
  if (!self) co_return ListLoadState::failed;
  if (outcome) setLoadState(*outcome);
  co_return store().loadState.value();
}

QCoro::Task<std::optional<ListLoadState>> MyStatementViewModel::requestTradeMyStatements(
    QMap<QString, QString> parameters, bool isReload) {
  const async::Generation::Ticket ticket = isReload ? (_listTicket = _queries.next()) : _listTicket;
  const QPointer<MyStatementViewModel> self(this);
  ++_running;
  struct Done {
    QPointer<MyStatementViewModel> model;
    ~Done() {
      if (model) --model->_running;
    }
  } done{self};

  QCoro::Task<Json> asking = function::callMainWindow(QStringLiteral("currentAccount"));
  const Json current = co_await std::move(asking);
  if (!self || !ticket.isCurrent()) co_return std::nullopt;
  if (!current.is_object() || current.empty()) co_return ListLoadState::idle;
  providers::Account account = providers::Account::fromJson(current);
  if (!account.isLogin()) co_return ListLoadState::idle;
  setLoadState(ListLoadState::loading);

  const auto param = [&parameters](const QString& key, const QString& fallback) {
    const QString value = parameters.value(key);
    return (value.isEmpty() ? fallback : value).toStdString();
  };
  Json data{{"accountNumber", account.accountNo.toStdString()},
            {"stmtType", param(QStringLiteral("stmtType"), QStringLiteral("all"))},
            {"pageNum", isReload ? 1 : _currentPage + 1},
            {"startDate", param(QStringLiteral("startDate"), kEarliestDate)},
            {"endDate", param(QStringLiteral("endDate"), today())},
            {"tradeSession", account.tradeSession.value_or(QString()).toStdString()}};
  QCoro::Task<Json> sent = function::MyStatementMethods::fetchMyStatement(std::move(data));
  const Json answer = co_await std::move(sent);
  // Superseded: a newer query owns the list.
  if (!self || !ticket.isCurrent()) co_return std::nullopt;

  const bool success = answer.is_object() && answer.contains("realResult") && answer.value("isSuccess", Json()) == true;
  // A success without a value is no page either: the spinner must end.
  if (!success || answer["realResult"].is_null()) co_return ListLoadState::failed;
  try {
    const function::RecordPage page = function::readRecordPage(answer["realResult"]);
    std::vector<StatementInfo> months;
    months.reserve(page.dataList.size());
    for (const Json& month : page.dataList) {
      if (!month.is_object()) throw std::runtime_error("a month is not a map");
      months.push_back(StatementInfo::fromJson(month));
    }
    if (isReload) statements.clear();
    statements.insert(statements.end(), std::make_move_iterator(months.begin()), std::make_move_iterator(months.end()));
    _currentPage = int(page.current);
    const ListLoadState state = page.current < page.pages ? ListLoadState::idle : ListLoadState::noMoreData;
    store().loadState = state;
    store().statementList = statements;
    co_return state;
  } catch (const std::exception& e) {
    function::logShapeError(function::MyStatementMethodGroup::kPath, e);
    co_return ListLoadState::failed;
  }
}

}  // namespace qorvi::module::main
