// Bridge commands that read the sign-in and device state: the user's and the
// trading account's sessions and records, the device code and description,
// and the two sign-in commands.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::providers {
struct User;
struct Account;
}  // namespace qorvi::providers

namespace qorvi::webview {

// userSession, userInfo, tradeSession, tradeInfo, deviceCode, deviceInfo,
// login, trade_login.
void registerSessionHandlers();

// The records as a page may see them: the private signing keys and the
// biometric login token are left out (the inviting user's too). Sessions stay.
[[nodiscard]] Json pageUserJson(const providers::User& user);
[[nodiscard]] Json pageAccountJson(const providers::Account& account);

// A current trading account exists and it is signed in.
[[nodiscard]] bool isTradeLogin();
// True at once when signed in; else offers the trade sign-in for `context`
// and answers whether an account is signed in afterwards.
QCoro::Task<bool> tradeLogin(QWidget* context);

}  // namespace qorvi::webview
