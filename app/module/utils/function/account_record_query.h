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
#include <optional>

namespace qorvi::module::function {

// {"isSuccess": true, "realResult": payload} on success; the empty text when
// `accountNumber` is not the account signed in for trading, and on any
// failure (the request layer shows its own error toast).
QCoro::Task<Json> queryCurrentAccountRecords(QString path, QString accountNumber, Json body);

// Writes to `path` what the trading API answers for the account signed in
// for trading, signed with its own credentials: a POST of `body` (with that
// account's "tradeSession" added last) when `body` is given, else a GET. False
// when `accountNumber` is not that account, `path` is not an absolute file
// path ending in `suffix`, or the download failed.
QCoro::Task<bool> downloadForCurrentAccount(QString url, QString accountNumber, std::optional<Json> body, QString path,
                                            QString suffix);

// Sends a method of `group` to the main window and yields its answer; in the
// main window `local` (the group's own handler) answers directly. Null when
// it cannot be sent.
QCoro::Task<Json> callMainWindowGroup(std::shared_ptr<window::WMethodGroup> local, QString group, QString name,
                                      Json data);

// A method of the main window's group "main" ("currentAccount",
// "quoteModel" …), answered in place when this is the main window.
QCoro::Task<Json> callMainWindow(QString name, Json data = nullptr);

}  // namespace qorvi::module::function
