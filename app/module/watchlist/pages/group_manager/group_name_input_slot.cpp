#include "app/module/watchlist/pages/group_manager/group_name_input_slot.h"

#include "app/module/watchlist/pages/group_manager/create_group_input_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"

namespace qorvi::module::watchlist {

int GroupNameInputSlot::sync(WatchlistGroupManagerViewModel& model, ui::QorvSliverReorderableList& list) {
  const std::vector<WatchlistGroup> groups = model.groups();
  const int count = static_cast<int>(groups.size());
  if (list.itemCount() != count) list.setItemCount(count);
  int row = -1;
  for (int i = 0; i < count; ++i) {
    const WatchlistGroup& g = groups[size_t(i)];
    if (g.groupId == WatchlistGroupManagerViewModel::kPlaceholderId || model.isGroupEditing(g)) row = i;
  }
  if (row < 0 && _input) {
    _input->retire();
    _input->deleteLater();
    _input = nullptr;
  } else if (row >= 0 && !_input) {
    // A committed input stays until its request ends and the row goes.
    _input = new CreateGroupInputWidget(&model, list.viewport());
    _input->show();
  }
  _row = row;
  place(list);
  return count;
}

void GroupNameInputSlot::place(ui::QorvSliverReorderableList& list) const {
  if (!_input || _row < 0) return;
  const QRectF row = list.itemRect(_row);
  _input->setGeometry(_box(row.width()).translated(row.topLeft()).toRect());
}

}  // namespace qorvi::module::watchlist
