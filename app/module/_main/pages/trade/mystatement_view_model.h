// The statements of the current trading account, grouped by month, page by
// page. A reload starts the list over; a further page appends its months as
// they come (a month split over two pages shows twice). Loads are ordered by
// one generation: an answer applies only while no reload was started after
// its request, so a filter change never shows an older filter's months.
#pragma once

#include "app/module/utils/function/records/statement_status_filter.h"
#include "app/providers/list_load_status.h"
#include "app/providers/trade_models/statement_records.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <vector>

namespace qorvi::module::main2::trade {

using function::StatementFilterStatus;
using function::textForm;
using function::wireValue;

class AccountStatementStore final : public view_model::Store {
public:
  view_model::ValueState<std::vector<providers::StatementInfo>> statementList =
      state<std::vector<providers::StatementInfo>>();
};

class MystatementViewModel final : public view_model::ViewModel<AccountStatementStore> {
  Q_OBJECT

public:
  static constexpr int kPageSize = 20;
  inline static const QString kPath = QStringLiteral("/account/statement");
  inline static const QString kEarliestDate = QStringLiteral("2010-01-01");

  MystatementViewModel();

  [[nodiscard]] int currentPage() const { return _currentPage; }
  [[nodiscard]] const std::vector<providers::StatementInfo>& statementList() const { return _statementList; }
  // A filter changed: a new empty list (shown at once).
  void resetList();

  // Parameters "stmtType", "startDate", "endDate" ("yyyy-MM-dd"), each optional.
  QCoro::Task<providers::ListLoadStatus> requestTradeMystatements(QMap<QString, QString> filter, bool isReload);

  // The broker's day (Hong Kong) on the engine's clock, "yyyy-MM-dd".
  [[nodiscard]] static QString today();

private:
  int _currentPage = 1;
  std::vector<providers::StatementInfo> _statementList;
  async::Generation _reloads;
  async::Generation::Ticket _listTicket;
};

}  // namespace qorvi::module::main2::trade
