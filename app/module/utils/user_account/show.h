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

// The sheet that chooses an account to unbind: one row per bound account (its
// alias). A signed-in account goes on to the unbind confirmation; one that is
// not is refused with the offline toast before anything is sent. Without
// accounts only the "no bound account" toast shows.
QCoro::Task<void> showUnbindSheet(QWidget* context);

// " 交易账户<alias>离线，请先登录": the account must sign in first.
[[nodiscard]] QString offlineAccountText(const QWidget* context, const QString& alias);

}  // namespace qorvi::module
