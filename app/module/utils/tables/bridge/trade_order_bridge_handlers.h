// The bridge commands through which broker pages open the order and position
// window on a fund's tabs: "openDeskOrders" (fund orders) and
// "openDeskPositions" (fund positions), each with the page's security id or null.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::module {

// Once per engine, before the first page loads.
void registerTradeOrderBridgeHandlers();

// The two commands' bodies: null once the window is asked to open; a first
// parameter that is neither text nor null fails the call.
[[nodiscard]] QCoro::Task<Json> openDeskOrders(QWidget* context, Json params);
[[nodiscard]] QCoro::Task<Json> openDeskPositions(QWidget* context, Json params);

}  // namespace qorvi::module
