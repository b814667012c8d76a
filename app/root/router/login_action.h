// What the sign-in interceptors share: the access test and running a sign-in
// action by its path.
#pragma once

#include "app/core/controller/target.h"

#include <QCoro/QCoroTask>

namespace qorvi::config {

// The target's ExtData lists `access` among its accesses.
[[nodiscard]] bool needsAccess(const controller::Target& target, controller::AccessType access);

// Invokes the action of `path` through the running controller and waits for
// it; a missing action fails with "找不到 <path> 所对应页面信息".
[[nodiscard]] QCoro::Task<QVariant> invokeLoginAction(QString path, QVariantMap arguments);

}  // namespace qorvi::config
