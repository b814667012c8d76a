// Signing the current trading account out: the confirmation dialog, the
// local sign-out and the success toast. The side bar's account entry and the
// "/logout_account" action share it.
#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace qorvi::providers {
class AccountManager;
}

namespace qorvi::module::main {

// Signs the current account out when it still is signed in (its session may
// have ended elsewhere while the dialog was up), then shows "退出成功".
void confirmTradeAccountLogout(providers::AccountManager& accounts, const QWidget* context);

// With no account signed in: the "您还未登录" info toast and nothing else.
// Otherwise the ask dialog (a click outside does not close it); its one
// action closes it, confirms the sign-out and then runs `confirmed`.
// Completes when the dialog is gone.
QCoro::Task<void> askTradeAccountLogout(QWidget* context, providers::AccountManager& accounts,
                                        std::function<void()> confirmed = {});

}  // namespace qorvi::module::main
