#include "security/secrets.h"

#include <mutex>

namespace qorvi::security {

namespace {

std::mutex& sourceMutex() {
  static std::mutex m;
  return m;
}

SecretsSource& source() {
  static SecretsSource s;
  return s;
}

}  // namespace

void setSecretsSource(SecretsSource s) {
  const std::lock_guard lock(sourceMutex());
  source() = std::move(s);
}

SecuritySecrets currentSecrets() {
  SecretsSource s;
  {
    const std::lock_guard lock(sourceMutex());
    s = source();
  }
  return s ? s() : SecuritySecrets{};
}

}  // namespace qorvi::security
