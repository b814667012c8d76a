// The rows of one watchlist group as a screen shows them: the group's entries
// in stored order (assetList), the same in display order (sortedList), the
// BMP split that decides real-time or delayed quotes, the group's sort state,
// and the loads that keep the quotes and mini charts fresh.
//
// Loads overlap (a pull-to-refresh starts a quote reload while the first load
// may still run, a manager change rebuilds the rows from the caches): each
// one takes a ticket, and only the latest started one writes assetList, so a
// slow answer cannot put back a row removed meanwhile. A group that is gone
// (deleted in another window) makes loads and sorts do nothing; the rows keep
// their last content.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/watchlist/models/asset_model.h"
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/widgets/status/widget_status.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ui {
class SmartRefresher;
class WidgetStatusController;
}  // namespace qorvi::ui

namespace qorvi::module::watchlist {

// Finishes the pull-to-refresh gesture of the list that shows the rows.
class ListRefreshController final {
public:
  enum class Outcome { none, completed, failed };
  void attach(ui::SmartRefresher* refresher);
  void refreshCompleted();
  void refreshFailed();
  [[nodiscard]] Outcome lastOutcome() const { return _last; }

private:
  QPointer<ui::SmartRefresher> _refresher;
  Outcome _last = Outcome::none;
};

class BaseWatchStocksViewModel : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit BaseWatchStocksViewModel(int groupId, QObject* parent = nullptr);
  ~BaseWatchStocksViewModel() override;

  [[nodiscard]] int groupId() const { return _groupId; }
  // The cached group, looked up again when none is cached or `needUpdate`;
  // none when the manager no longer holds it.
  std::optional<WatchlistGroup> getGroup(bool needUpdate = false);
  // The group's asset ids afresh, in stored order; empty without the group.
  QStringList getGroupAssets();
  // Whether the manager still holds the group; loads and sorts of a group
  // that is gone do nothing.
  [[nodiscard]] bool groupExists() const;
  // Fund rows for a fund group or an empty custom group; quote rows otherwise.
  [[nodiscard]] bool isFundGroup() const { return _group && _group->isFundGroup(); }

  QCoro::Task<std::vector<AssetModel>> fetchAssetInfo(QStringList assetIds);
  [[nodiscard]] std::vector<AssetModel> getAssetInfo(const QStringList& assetIds) const;
  QCoro::Task<void> updateQuote();
  void updateSortData(const std::optional<WatchStocksSortInfo>& sortInfo);
  QCoro::Task<void> updateTimeSharing();
  // Content while rows exist, else empty; the container is switched only
  // when that differs from what it shows (a switch rebuilds its view).
  void updateContentStatus();
  void noteStatusShown(ui::WidgetStatus status) { _shownStatus = status; }
  QCoro::Task<void> refresh();
  // Moves row `from` of the `shown` rows to the place of row `to` in the
  // group's own order and saves that order at the broker in one request.
  // Nothing is sent (false) while the rows show another order (a sort), nor
  // for the positions group, whose order is not the user's.
  QCoro::Task<bool> moveRow(QStringList shown, int from, int to);
  virtual void sort(core::SortKey key);
  [[nodiscard]] bool isKeySupportSort(core::SortKey key) const;
  [[nodiscard]] bool isDelayQuote(const QString& symbol) const;

  [[nodiscard]] static bool isTimeSharingHidden();
  [[nodiscard]] static bool isTagHidden();
  [[nodiscard]] static bool isChangeBackgroundHidden();
  [[nodiscard]] static bool isAutomaticSort();
  static void toggleTimeSharingHidden();

  [[nodiscard]] const std::vector<AssetModel>& assetList() const { return _assetList; }
  [[nodiscard]] const std::vector<AssetModel>& sortedList() const { return _sortedList; }
  [[nodiscard]] const BMPSeparateStocks& bmpStocks() const { return _bmpStocks; }
  [[nodiscard]] const std::shared_ptr<ui::WidgetStatusController>& statusController() const { return _status; }
  [[nodiscard]] ListRefreshController& refreshController() { return _refresh; }
  // Loads whose answers were dropped because a later one started.
  [[nodiscard]] int droppedLoads() const { return _droppedLoads; }

  // Notifies unless disposed.
  void notify();
  virtual void dispose();

Q_SIGNALS:
  // sortedList was rebuilt (the rows' order or content may differ).
  void rowsChanged();

protected:
  void rebuildBmp(const QStringList& assets);
  // Takes a ticket for a load that writes assetList.
  [[nodiscard]] async::Generation::Ticket startLoad() { return _loads.next(); }
  // True when the ticket still writes; else counts the dropped answer.
  bool mayWrite(const async::Generation::Ticket& ticket);
  void setAssetList(std::vector<AssetModel> rows) { _assetList = std::move(rows); }

  int _groupId;
  std::optional<WatchlistGroup> _group;

private:
  std::vector<AssetModel> _assetList;
  std::vector<AssetModel> _sortedList;
  BMPSeparateStocks _bmpStocks;
  ListRefreshController _refresh;
  std::shared_ptr<ui::WidgetStatusController> _status;
  async::Generation _loads;
  async::Generation _charts;
  int _droppedLoads = 0;
  std::optional<ui::WidgetStatus> _shownStatus;
};

}  // namespace qorvi::module::watchlist
