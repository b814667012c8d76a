// The stock order-detail windows: their kinds (in every window) and the
// openers the order tables' row menus and detail cells call.
#pragma once

namespace qorvi {

void registerOrderDetails();

}  // namespace qorvi
