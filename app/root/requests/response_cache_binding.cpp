#include "app/root/requests/response_cache_binding.h"

#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "response_cache/dio_cache_manager.h"

#include <optional>
#include <tuple>

namespace qorvi {

namespace {

using Identity = std::tuple<QString, std::optional<QString>, QString, std::optional<QString>>;

Identity currentIdentity() {
  const auto& users = providers::UserManager::shared();
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return {users.user() ? users.user()->uidText() : QString(), users.userSession(),
          account ? account->accountNo : QString(), account ? account->tradeSession : std::nullopt};
}

}  // namespace

void clearResponseCacheOnIdentityChange() {
  static bool bound = false;
  if (bound) {
    return;
  }
  bound = true;
  // Both managers notify for many other changes (the account list, the login
  // page); only a change of identity empties the store.
  static Identity last = currentIdentity();
  const auto check = [] {
    Identity now = currentIdentity();
    if (now != last) {
      last = std::move(now);
      response_cache::DioCacheManager::shared().clear();
    }
  };
  auto& users = providers::UserManager::shared();
  auto& accounts = providers::AccountManager::shared();
  users.listen(&users, check);
  accounts.listen(&accounts, check);
}

}  // namespace qorvi
