// The bridge commands through which broker pages pick the current security
// and open its menu: "stock_detail", "updateSelectAsset",
// "openFundDrawerWebview" and "openContextMenu".
#pragma once

namespace qorvi::module {

// Once per engine, before the first page loads.
void registerCurrentStockBridgeHandlers();

}  // namespace qorvi::module
