// What a control does when it needs the current trading account signed in:
// the action at once while it is, after the trade login when it is not, and
// nothing when the login is closed or refused. The caller does not wait.
#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace qorvi::providers {

// `action` is handed `context` (the dialog's parent too); none only asks for
// the login. A context already closed asks nothing.
void afterTradeLogin(QWidget* context, std::function<QCoro::Task<bool>(QWidget*)> action = {});

}  // namespace qorvi::providers
