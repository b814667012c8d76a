// The group-manager window's right pane: the selected group's securities.
// One editing view model per selected group (a new selection makes a new one
// and drops the ticks); the pane keeps no state of its own.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::watchlist {

class WatchlistGroupManagerViewModel;
class WatchStocksManageViewModel;
class ManageActionButton;

// "列表详情", the asset table (header with select-all and the column titles,
// the rows with top, delete and drag), and the buttons "复制至", "移动至",
// "删除自选" (only those that apply; enabled while something is ticked).
class WatchStocklistManage final : public QWidget {
  Q_OBJECT

public:
  WatchStocklistManage(WatchStocksManageViewModel* model, WatchlistGroupManagerViewModel* groups,
                       QWidget* parent = nullptr);

  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  [[nodiscard]] ManageActionButton* button(const QString& key) const;

private:
  void sync();

  QPointer<WatchStocksManageViewModel> _model;
  QPointer<WatchlistGroupManagerViewModel> _groups;
  ui::StatusContainer* _status = nullptr;
};

class WatchlistManageRight final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistManageRight(WatchlistGroupManagerViewModel* groups, QWidget* parent = nullptr);

  [[nodiscard]] WatchStocksManageViewModel* model() const;
  [[nodiscard]] WatchStocklistManage* content() const;

private:
  void follow();

  QPointer<WatchlistGroupManagerViewModel> _groups;
  int _groupId = -2;
  QPointer<WatchStocksManageViewModel> _model;
  QPointer<WatchStocklistManage> _content;
};

}  // namespace qorvi::module::watchlist
