#include "app/providers/models/account.h"

namespace qorvi::providers {

bool Account::isLogin() {
  const bool signedIn = tradeSession && !tradeSession->isEmpty() && lastLoginTime.has_value();
  if (!signedIn) {
    tradeSession.reset();
    secretKey.reset();
  }
  return signedIn;
}

}  // namespace qorvi::providers
