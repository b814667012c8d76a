// The rollover records (转仓记录) of the current trading account in a window
// of their own. The window holds no credentials: it asks the main window for
// the account and the records, and the main window writes the export.
//
// Each reload takes a new ticket: an answer of an older query changes
// nothing, so a filter change never shows the old filter's rows. A pull-up
// asks for the page after the last one received and appends it; one asked
// while a query runs is dropped.
#pragma once

#include "app/core/enums/filter_enums.h"
#include "app/core/enums/list_load_state.h"
#include "app/providers/trade_models/statement_records.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QHash>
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

class RolloverRecordStore final : public view_model::Store {
public:
  view_model::ValueState<std::vector<providers::RolloverInfo>> rolloverRecords =
      state<std::vector<providers::RolloverInfo>>();
  view_model::ValueState<core::ListLoadState> loadStatus = state(core::ListLoadState::idle);
  view_model::ValueState<bool> showFilter = state(false);
};

class RolloverRecordViewModel final : public view_model::ViewModel<RolloverRecordStore> {
  Q_OBJECT

public:
  inline static const QString kExportPath = QStringLiteral("/account/statement/rollover/export");
  inline static const QString kNotLoggedIn = QStringLiteral("please log in first");

  RolloverRecordViewModel();
  ~RolloverRecordViewModel() override;

  // -1 none, 0 the market panel, 1 the direction panel.
  int filterPanelIndex = -1;
  core::MarketFilterStatus marketFilter = core::MarketFilterStatus::ALL;
  core::DirectionFilterStatus directionFilter = core::DirectionFilterStatus::ALL;
  std::vector<providers::RolloverInfo> rolloverList;
  core::ListLoadState queryStatus = core::ListLoadState::idle;
  // The market caption, then the direction caption.
  QStringList filterTitles;

  // The list's scroll position; the list takes it over when it is made.
  [[nodiscard]] ui::GroupListController* scrollController();
  [[nodiscard]] int currentPage() const { return _currentPage; }

  // Sets loading, loads page 1 (or, with `isReload` false, the next page)
  // under the filters in force and publishes the outcome.
  QCoro::Task<core::ListLoadState> filterRequestData(bool isReload = true);
  // `filters`: "market" and "rolloverType" request codes, each optional.
  QCoro::Task<core::ListLoadState> requestTradeRollovers(QMap<QString, QString> filters, bool isReload = true);
  // Asks where to save, then the main window downloads the spreadsheet of
  // the records under the filters in force; toasts the outcome.
  QCoro::Task<void> exportRollovers();
  // The main window's cached quote of `symbol` as JSON.
  QCoro::Task<Json> getStockNameInQuoteModel(QString symbol);

  // "StockInOut_yyyy-MM-dd" of today.
  [[nodiscard]] static QString exportFileName();
  // The display name found for `symbol` on this page; none before the
  // lookup ended. Looked up once per symbol: `onFound` runs when a name
  // arrives.
  [[nodiscard]] std::optional<QString> displayName(const QString& symbol, QWidget* context);
  void setOnNameFound(std::function<void()> onFound) { _onNameFound = std::move(onFound); }

private:
  // None: superseded by a newer query, or dropped.
  QCoro::Task<std::optional<core::ListLoadState>> query(QMap<QString, QString> filters, bool isReload);
  QCoro::Task<void> lookUpName(QString symbol, QPointer<QWidget> context);

  QPointer<ui::GroupListController> _scroll;
  int _currentPage = 0;
  async::Generation _queries;
  async::Generation::Ticket _listTicket;
  int _running = 0;
  QHash<QString, std::optional<QString>> _names;
  std::function<void()> _onNameFound;
};

}  // namespace qorvi::module::main
