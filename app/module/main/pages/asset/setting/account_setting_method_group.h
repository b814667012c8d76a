// The window method group "accountSetting", answered by the main window: what
// the trade-account settings window (and any other window) asks of the
// account state that lives here. Keeps nothing between calls; an unknown name
// answers null.
//
// No credential crosses windows: "currentAccount" answers the account without
// its session, key and token; "unbindAccount" ignores a session a caller
// passes (the main window signs the request with the account's own); the
// password change is no method here (null): the settings window sends its own
// request with the passwords encrypted.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module::main {

class AccountSettingMethodGroup final : public window::WMethodGroup {
public:
  static void registerInMainWindow();

  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::module::main
