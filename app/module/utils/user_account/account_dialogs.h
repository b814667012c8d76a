// The confirmations that act on one bound trading account: unbinding, with
// its captcha and SMS-code check, and the trading log-out.
#pragma once

#include "app/providers/models/account.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

class QWidget;

namespace qorvi::module {

// Asks to confirm the unbinding. Then: without a user session the accounts
// are forgotten and the window goes back to its first page, no request sent;
// without the user's mobile number an error toast; otherwise the captcha and
// the SMS code for the unbinding, then the 344 × 300 code card whose submit
// unbinds (a failure stays on the card with the broker's message). The
// account's sign-in is not checked here (the unbind sheet does that).
QCoro::Task<void> showUnbind(QWidget* context, providers::AccountPtr account);

// Asks to confirm the trading log-out; then the account is signed out here
// and in the shared state, and says so. Nothing goes to the broker.
QCoro::Task<void> showAccountLogout(QWidget* context, providers::AccountPtr account);

// The trade-login dialog ("/userAccount/account_login") with `arguments`:
// {"account": …} signs that account in, none binds another. Waits for it.
QCoro::Task<QVariant> runAccountLogin(QVariantMap arguments = {});

}  // namespace qorvi::module
