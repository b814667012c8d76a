// The group-manager window's left pane: "自选分组", the reorderable group
// rows (select, rename, delete, drag) with the name input on the row being
// named, and "+ 新建分组".
#pragma once

#include "app/module/watchlist/pages/group_manager/group_name_input_slot.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_list_tile.h"
#include "app/module/watchlist/pages/widgets/list_row_pointer.h"
#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::watchlist {

class WatchlistGroupManagerViewModel;
class CreateGroupInputWidget;

class WatchlistManageLeftWidget final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistManageLeftWidget(WatchlistGroupManagerViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] ui::QorvSliverReorderableList* list() const { return _list; }
  [[nodiscard]] QWidget* newGroupButton() const { return _newGroup; }
  [[nodiscard]] CreateGroupInputWidget* input() const;
  [[nodiscard]] int hoveredRow() const { return _hovered; }
  void setHoveredRow(int row);
  // What a click at `local` (row coordinates) of `row` does.
  void tapRow(int row, QPointF local);
  void clickNewGroup();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void sync();
  void placeInput();

  QPointer<WatchlistGroupManagerViewModel> _model;
  ui::QorvSliverReorderableList* _list = nullptr;
  QWidget* _newGroup = nullptr;
  GroupNameInputSlot _inputSlot{&WatchlistGroupListTile::inputBox};
  int _hovered = -1;
  ListRowPointer _pointer{[this](int row) { setHoveredRow(row); }, [this](int row, QPointF at) { tapRow(row, at); }};
};

}  // namespace qorvi::module::watchlist
