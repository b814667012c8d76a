// The account sheets the trading screens open over themselves.
#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::module {

// The account switch sheet: one row per bound account ("alias (number)"),
// the current one highlighted. Choosing another signed-in account makes it
// current, says so and closes; choosing one that is not signed in closes
// and starts its trade login; the current account, or a switch that did not
// complete, leaves the sheet open. Nothing shows without accounts.
QCoro::Task<void> showAccountSwitch(QWidget* context);

}  // namespace qorvi::module
