// The main window's side of the record pages of other windows (statements,
// rollover records): it asks the trading API for the current account only,
// with that account's own trading session. Credentials never cross windows,
// so whatever session a caller put into its data is not used, and a query
// about any other account is refused.
#pragma once

#include "app/core/window/w_method_group.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

namespace qorvi::module::function {

// {"isSuccess": true, "realResult": payload} on success; the empty text when
// `accountNumber` is not the account signed in for trading, and on any
// failure (the request layer shows its own error toast).
QCoro::Task<Json> queryCurrentAccountRecords(QString path, QString accountNumber, Json body);

// Sends a method of `group` to the main window and yields its answer; in the
// main window `local` (the group's own handler) answers directly. Null when
// it cannot be sent.
QCoro::Task<Json> callMainWindowGroup(std::shared_ptr<window::WMethodGroup> local, QString group, QString name,
                                      Json data);

}  // namespace qorvi::module::function
