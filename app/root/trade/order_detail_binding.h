// The stock order-detail windows: their kinds (in every window) and the
// openers the order tables' row menus and detail cells call; the fund tables
// of the order and position area.
#pragma once

namespace qorvi {

void registerOrderDetails();

}  // namespace qorvi
