// The account's statements (我的结单) in a window of their own, grouped by
// month, by kind and date range, page by page. The window holds no
// credentials: it asks the main window for the account, the pages and the
// PDF downloads.
//
// Each reload takes a new ticket: an answer of an older query changes
// nothing. A further page asks for the page after the last one received and
// appends its months; one asked while a query runs is dropped.
#pragma once

#include "app/core/enums/list_load_state.h"
#include "app/module/utils/function/records/statement_status_filter.h"
#include "app/providers/trade_models/statement_records.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::ui {
class GroupListController;
}

namespace qorvi::module::main {

using function::StatementFilterStatus;

class AccountStatementStore final : public view_model::Store {
public:
  view_model::ValueState<std::vector<providers::StatementInfo>> statementList =
      state<std::vector<providers::StatementInfo>>();
  view_model::ValueState<StatementFilterStatus> filterStatus = state(StatementFilterStatus::all);
  view_model::ValueState<core::ListLoadState> loadState = state(core::ListLoadState::idle);
  view_model::ValueState<bool> panelOpen = state(false);
};

class MyStatementViewModel final : public view_model::ViewModel<AccountStatementStore> {
  Q_OBJECT

public:
  inline static const QString kEarliestDate = QStringLiteral("2010-01-01");

  MyStatementViewModel();
  ~MyStatementViewModel() override;

  std::vector<providers::StatementInfo> statements;
  // The kind item's title, then the date item's.
  QStringList headerTitles;
  // -1 none, 0 kind, 1 date range.
  int openHeaderItem = -1;
  QString startDate = kEarliestDate;
  QString endDate;
  // The date-range picker's quick choices: all, one week, one month, three months.
  QStringList dateOptions;
  QStringList defaultHeaderTitles;

  [[nodiscard]] int currentPage() const { return _currentPage; }
  [[nodiscard]] ui::GroupListController* scrollController();

  // Once, when the page is ready: the default titles, then the first load.
  void initState();
  QCoro::Task<core::ListLoadState> filterRequestData(QString start, QString end, StatementFilterStatus status,
                                                     bool isReload = true);
  // `parameters`: "stmtType", "startDate", "endDate", each optional. None:
  // superseded by a newer query, or no signed-in account.
  QCoro::Task<std::optional<core::ListLoadState>> requestTradeMyStatements(QMap<QString, QString> parameters,
                                                                          bool isReload);
  // The local date, "yyyy-MM-dd".
  [[nodiscard]] static QString today();

private:
  void setLoadState(core::ListLoadState state);

  QPointer<ui::GroupListController> _scroll;
  int _currentPage = 1;
  async::Generation _queries;
  async::Generation::Ticket _listTicket;
  int _running = 0;
};

}  // namespace qorvi::module::main
