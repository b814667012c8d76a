// The trading-account requests that the settings window, the management
// pages and the main window's "accountSetting" group share: the alias, the
// trade password change and the client record. No caller passes a session:
// the last two name their account ("trade_account_no"), so the main window's
// request layer signs them with that account's own session and key.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "clock/clock.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module {

inline constexpr char kSetupAccInfoPath[] = "/account/setupAccInfo/v1";
inline constexpr char kChangePasswordPath[] = "/account/changePassword/v1";
inline constexpr char kCustDetailPath[] = "/account/custDetail/v1";

// POST {"accountNo", "accountAlias": alias as typed}, loading "设置中...", the
// request layer's error toast on failure. True on success.
QCoro::Task<bool> updateAccountAlias(QString accountNo, QString alias);

// POST the change with both passwords encrypted, each with its own millisecond
// reading ("newPassword" first), loading `loadingText`, no automatic toast. A
// password that cannot be encrypted sends nothing (a failure without message).
QCoro::Task<core::Result<Json, core::CError>> changeTradePassword(QString accountNo, QString oldPassword,
                                                                  QString newPassword, QString loadingText,
                                                                  clock::Clock& clock = clock::defaultClock());

// The client record of the account; the error toast on failure.
QCoro::Task<core::Result<Json, core::CError>> fetchClientDetail(QString accountNo);

}  // namespace qorvi::module
