// The rollover records (stock transfers in and out) of the current trading
// account, ten a page: a reload asks page 1 and starts the list over, a
// further page asks the page after the last one received and appends it.
// Records are read strictly: one of another shape fails the whole answer and
// the list stays as it was. The quotes of the records' securities are fetched
// before the list is shown, so their names are at hand. Loads are ordered by
// one generation, as the statements' are.
#pragma once

#include "app/module/utils/function/records/record_page.h"
#include "app/providers/list_load_status.h"
#include "app/providers/trade_models/statement_records.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace qorvi::module::main2::trade {

// A record of another shape fails the whole answer.
using function::readRolloverRecord;

class TradeAccountInfoStore final : public view_model::Store {
public:
  view_model::ValueState<std::vector<providers::RolloverInfo>> rolloverList =
      state<std::vector<providers::RolloverInfo>>();
};

class RolloverRecordViewModel final : public view_model::ViewModel<TradeAccountInfoStore> {
  Q_OBJECT

public:
  static constexpr int kPageSize = 10;
  inline static const QString kPath = QStringLiteral("/account/statement/rollover");

  RolloverRecordViewModel();

  [[nodiscard]] const std::vector<providers::RolloverInfo>& rolloverList() const { return _rolloverList; }
  [[nodiscard]] int currentPage() const { return _currentPage; }
  // A filter changed: a new empty list (shown at once).
  void resetList();

  // Parameters "market", "rolloverType", each optional ("ALL").
  QCoro::Task<providers::ListLoadStatus> requestTradeRollovers(QMap<QString, QString> filter, bool isReload = true);

  // "stockCode.queryMarket" of a record that names its quote market, else empty.
  [[nodiscard]] static QString symbolOf(const providers::RolloverInfo& info);

private:
  int _currentPage = 0;
  std::vector<providers::RolloverInfo> _rolloverList;
  async::Generation _reloads;
  async::Generation::Ticket _listTicket;
};

}  // namespace qorvi::module::main2::trade
