// The server environment: it selects every host and a few behaviours.
#pragma once

#include "utils/enum_support.h"

#include <QString>

namespace qorvi::config {

// In this order; the text form is "Env.<name>".
QORVI_ENUM(Env, dev, mock, sit, uat, prod);

// Fixed by the build (QORVI_CURRENT_ENV, prod unless the build says
// otherwise); never changes at run time. Settings::env() starts from it.
extern const Env CURRENT_ENV;

// "dev", "mock", ...
[[nodiscard]] QString envName(Env env);
// "Env.dev": what per-user box names are built from.
[[nodiscard]] QString envText(Env env);

}  // namespace qorvi::config
