// The page that edits the securities of one watchlist group (route
// "/watchlist/watchlist_group_manage", argument groupId): a bar with the
// group's name and "保存", the reorderable rows, and a bottom bar with
// select-all, copy, move (custom groups) and remove. Leaving asks first when
// the order changed and was not saved.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class GeneralScaffold;
class StatusContainer;
}

namespace qorvi::module::watchlist {

class WatchStocksManageViewModel;
class ManageActionButton;

class WatchStocksManage final : public QWidget {
  Q_OBJECT

public:
  WatchStocksManage(WatchStocksManageViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  [[nodiscard]] ManageActionButton* button(const QString& key) const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void sync();

  QPointer<WatchStocksManageViewModel> _model;
  ui::GeneralScaffold* _scaffold = nullptr;
  ui::StatusContainer* _status = nullptr;
  QWidget* _title = nullptr;
  QWidget* _systemSlot = nullptr;
};

// The route's entry: makes the view model of the group and shows the page.
class WatchStocksManagerContainer final : public QWidget {
  Q_OBJECT

public:
  explicit WatchStocksManagerContainer(int groupId, QWidget* parent = nullptr);

  [[nodiscard]] WatchStocksManageViewModel* model() const { return _model; }
  [[nodiscard]] WatchStocksManage* page() const { return _page; }

private:
  WatchStocksManageViewModel* _model;
  WatchStocksManage* _page;
};

}  // namespace qorvi::module::watchlist
