// The empty state of a record list: a block of the surface colour as high as
// the list, with the no-data placeholder a quarter of the way down.
#pragma once

#include "app/widgets/group_list/group_list_item.h"

namespace qorvi::ui {
class GroupTableView;
}

namespace qorvi::module::function {

[[nodiscard]] ui::GroupListItemPtr recordEmptyState(ui::GroupTableView& list);
// The empty list of the record windows: 640 high, the placeholder 160 down.
inline constexpr int kWindowEmptyHeight = 640;
inline constexpr int kWindowEmptyTop = 160;
// A block `height` high with the placeholder `top` below its top.
[[nodiscard]] ui::GroupListItemPtr recordEmptyState(int height, int top);

}  // namespace qorvi::module::function
