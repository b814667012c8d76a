// The state of the page that edits the securities of one watchlist group:
// its rows in the order shown, the rows as loaded, the ticks, and the editing
// actions, each carried out through the watchlist procedures. The group-manager
// window's asset pane shows the same view model.
//
// Every change of the watchlist reloads the rows; only the latest load's
// answers apply, so a slow answer of an earlier load never replaces newer rows.
#pragma once

#include "app/module/utils/watchlist/models/asset_model.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/widgets/status/widget_status.h"
#include "async/generation.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::ui {
class WidgetStatusController;
}

namespace qorvi::module::watchlist {

class WatchStocksManageViewModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  explicit WatchStocksManageViewModel(int groupId, QObject* parent = nullptr);
  ~WatchStocksManageViewModel() override;

  [[nodiscard]] int groupId() const { return _groupId; }
  [[nodiscard]] const std::shared_ptr<ui::WidgetStatusController>& statusController() const { return _status; }
  [[nodiscard]] const std::vector<AssetModel>& rows() const { return _rows; }
  [[nodiscard]] const std::vector<AssetModel>& loadedRows() const { return _loadedRows; }
  [[nodiscard]] const std::optional<WatchlistGroup>& group() const { return _group; }
  [[nodiscard]] const QStringList& assetIds() const { return _assetIds; }
  // The ticked symbols in row order.
  [[nodiscard]] QStringList selectedSymbols() const;

  [[nodiscard]] bool hasSelect() const { return !_selection.isEmpty(); }
  [[nodiscard]] bool isAllSelect() const;
  [[nodiscard]] bool isQuoteSelected(const QString& symbol) const { return _selection.contains(symbol); }
  [[nodiscard]] bool isFundGroup() const { return _group && _group->isFundGroup(); }
  [[nodiscard]] bool isCustomGroup() const { return _group && _group->groupType == GroupType::custom; }
  // The rows differ from the loaded ones by identity (a move, not a removal).
  [[nodiscard]] bool isOrderChange() const;

  // The page's first load: content when ids remain, else empty.
  QCoro::Task<ui::WidgetStatusData> doLoading();
  QCoro::Task<void> onWatchListManagerChange();
  // Loads the group's rows; notifies when they are filled.
  // False when a newer load took over before this one knew the group.
  QCoro::Task<bool> fetchStockList();

  void toggleSelectItem(const QString& symbol);
  void toggleSelectAll();
  QCoro::Task<void> removeStocks(QWidget* context);
  QCoro::Task<void> moveAssets(QWidget* context);
  QCoro::Task<void> copyAssets(QWidget* context);
  QCoro::Task<void> deleteItem(QWidget* context, QString symbol);
  // `newIndex` counts the dragged row in its old place. Saved at once; the
  // rows move only when the server took the order.
  QCoro::Task<bool> reorderAsset(int oldIndex, int newIndex);
  // Saves the order and leaves the page (with `showError` false: closes the
  // context's route with the result).
  QCoro::Task<void> saveOrder(QWidget* context, bool needCheck = true, bool showError = true);
  // Leaves, asking first whether to save a changed order.
  QCoro::Task<void> backVerify(QWidget* context);

  // How the page is left; Navigator::pop of the context's page by default.
  using LeaveFn = std::function<void(QWidget* context, std::optional<bool> result)>;
  static void setLeaveForTesting(LeaveFn leave);
  // Answers the leave dialog in place of the user: its answer as the dialog
  // would give it (true/false from the save, none when cancelled).
  using SaveDialogAnswer = std::function<std::optional<bool>(WatchStocksManageViewModel& model)>;
  static void setSaveDialogAnswerForTesting(SaveDialogAnswer answer);

private:
  void leave(QWidget* context, std::optional<bool> result = std::nullopt);
  void dropRows(const QStringList& symbols);
  void switchStatus();
  void setRows(std::vector<AssetModel> rows);

  int _groupId;
  std::shared_ptr<ui::WidgetStatusController> _status;
  std::vector<AssetModel> _rows;
  std::vector<AssetModel> _loadedRows;
  std::optional<WatchlistGroup> _group;
  QStringList _assetIds;
  QSet<QString> _selection;
  async::Generation _loads;
};

}  // namespace qorvi::module::watchlist
