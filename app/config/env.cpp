#include "app/config/env.h"

#ifndef QORVI_CURRENT_ENV
#define QORVI_CURRENT_ENV prod
#endif

namespace qorvi::config {

const Env CURRENT_ENV = Env::QORVI_CURRENT_ENV;

QString envName(Env env) {
  const std::string_view name = utils::enumName(env);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString envText(Env env) { return utils::enumText(env); }

}  // namespace qorvi::config
