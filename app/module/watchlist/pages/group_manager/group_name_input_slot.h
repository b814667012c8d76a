// The name input of a group list: one at a time, over the row of the group
// being made or renamed, retired with that row. Both group lists (the
// group-manager window's and the management page's) hold one.
#pragma once

#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"

#include <QPointer>
#include <QRectF>

namespace qorvi::module::watchlist {

class WatchlistGroupManagerViewModel;
class CreateGroupInputWidget;

class GroupNameInputSlot final {
public:
  // Where the input sits in a row of the given width, in row coordinates.
  using InputBox = QRectF (*)(qreal rowWidth);

  explicit GroupNameInputSlot(InputBox box) : _box(box) {}

  // The list sized to the model's groups; the input made for the row in
  // edit, kept while it is there, retired when it goes. The group count.
  int sync(WatchlistGroupManagerViewModel& model, ui::QorvSliverReorderableList& list);
  // Over its row again (after a scroll or a resize).
  void place(ui::QorvSliverReorderableList& list) const;
  [[nodiscard]] CreateGroupInputWidget* input() const { return _input; }

private:
  InputBox _box;
  QPointer<CreateGroupInputWidget> _input;
  int _row = -1;
};

}  // namespace qorvi::module::watchlist
