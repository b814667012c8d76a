// The rollover records of the current trading account ("转仓记录"): a strip
// of two filters (market, direction) whose panels apply a choice at once,
// over a plain list of cards. Pull-down and a filter change load page 1 again;
// pull-up loads the next page and appends it.
#pragma once

#include "app/core/enums/filter_enums.h"
#include "app/module/_main/pages/trade/rollover_record_view_model.h"
#include "app/providers/list_load_status.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace qorvi::ui {
class GroupTableView;
}

namespace qorvi::module::function {
class RecordFilterDropDown;
class RecordFilterStrip;
}  // namespace qorvi::module::function

namespace qorvi::module::main2::trade {

using function::RecordFilterDropDown;
using function::RecordFilterStrip;

class AccountRolloverRecordPage final : public QWidget {
  Q_OBJECT

public:
  explicit AccountRolloverRecordPage(RolloverRecordViewModel& model, QWidget* parent = nullptr);
  ~AccountRolloverRecordPage() override;

  // The view model notified: the list shows its records again.
  void rebuild();

  // Sets loading, asks for page 1 (or the next page), stores the outcome.
  QCoro::Task<providers::ListLoadStatus> filterRequestData(bool isReload = true);

  void tapFilterItem(int index);
  void closeDropDown();
  void applyMarket(core::MarketFilterStatus market, const QString& title);
  void applyDirection(core::DirectionFilterStatus direction, const QString& title);

  [[nodiscard]] bool isFilterOpen() const { return _isFilterOpen; }
  [[nodiscard]] int filterIndex() const { return _filterIndex; }
  [[nodiscard]] providers::ListLoadStatus loadStatus() const { return _loadStatus; }
  [[nodiscard]] core::MarketFilterStatus market() const { return _market; }
  [[nodiscard]] core::DirectionFilterStatus direction() const { return _direction; }
  [[nodiscard]] const QStringList& filterTitles() const { return _filterTitles; }
  [[nodiscard]] bool isItemHighlighted(int index) const;
  [[nodiscard]] RecordFilterStrip* strip() const { return _strip; }
  [[nodiscard]] RecordFilterDropDown* dropDown() const { return _dropDown; }
  [[nodiscard]] ui::GroupTableView* list() const { return _list; }

private:
  void refreshStrip();
  void setLoadStatus(providers::ListLoadStatus status);

  RolloverRecordViewModel& _model;
  bool _isFilterOpen = false;
  int _filterIndex = -1;
  providers::ListLoadStatus _loadStatus = providers::ListLoadStatus::idle;
  core::MarketFilterStatus _market = core::MarketFilterStatus::ALL;
  core::DirectionFilterStatus _direction = core::DirectionFilterStatus::ALL;
  QStringList _filterTitles;
  std::vector<providers::RolloverInfo> _rolloverList;
  int _requests = 0;
  int _shownPanel = -1;
  RecordFilterStrip* _strip = nullptr;
  RecordFilterDropDown* _dropDown = nullptr;
  ui::GroupTableView* _list = nullptr;
};

// The route's screen: one view model for its lifetime, the page rebuilt each
// time it notifies.
class AccountRolloverRecordContainer final : public QWidget {
  Q_OBJECT

public:
  explicit AccountRolloverRecordContainer(QWidget* parent = nullptr);

  [[nodiscard]] AccountRolloverRecordPage* page() const { return _page; }
  [[nodiscard]] RolloverRecordViewModel& model() const;

private:
  QPointer<AccountRolloverRecordPage> _page;
  QWidget* _builder = nullptr;
};

}  // namespace qorvi::module::main2::trade
