// The empty state of a record list: a block of the surface colour as high as
// the list, with the no-data placeholder a quarter of the way down.
#pragma once

#include "app/widgets/group_list/group_list_item.h"

namespace qorvi::ui {
class GroupTableView;
}

namespace qorvi::module::main2::trade {

[[nodiscard]] ui::GroupListItemPtr recordEmptyState(ui::GroupTableView& list);

}  // namespace qorvi::module::main2::trade
