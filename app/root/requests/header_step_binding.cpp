#include "app/root/requests/header_step_binding.h"

#include "app/core/utils/request/header_interceptor.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"

namespace qorvi {

namespace {

core::HeaderStepHost::AccountState accountState(const providers::AccountPtr& account) {
  core::HeaderStepHost::AccountState s;
  s.accountNo = account->accountNo;
  s.isLogin = account->isLogin();  // drops a half-kept login's session and key first
  s.tradeSession = account->tradeSession;
  s.privateKey = account->secretKey;
  return s;
}

}  // namespace

void bindRequestHeaderHost() {
  core::installSecuritySecretsFromDeployment();
  core::HeaderStepHost host;
  host.user = [] {
    const auto& users = providers::UserManager::shared();
    core::HeaderStepHost::UserState s;
    s.userSession = users.userSession();
    s.privateKey = users.userPrivateKey();
    if (const auto& user = users.user()) {
      s.uid = user->uidText();
      s.mobileNo = user->mobileNoText();
    }
    return s;
  };
  host.currentAccount = []() -> std::optional<core::HeaderStepHost::AccountState> {
    const providers::AccountPtr& account = providers::AccountManager::shared().account();
    if (!account) return std::nullopt;
    return accountState(account);
  };
  host.accountHoldingSession = [](const QString& session) -> std::optional<core::HeaderStepHost::AccountState> {
    for (const providers::AccountPtr& account : providers::AccountManager::shared().accountList()) {
      if (account && account->tradeSession == session) {
        return accountState(account);
      }
    }
    return std::nullopt;
  };
  host.accountNamed = [](const QString& accountNo) -> std::optional<core::HeaderStepHost::AccountState> {
    const providers::AccountPtr account = providers::AccountManager::shared().getAccount(accountNo);
    if (!account) return std::nullopt;
    return accountState(account);
  };
  host.language = [] { return l10n::L10nProvider::shared().localeLowCaseString(); };
  core::HeaderStepHost::install(std::move(host));
}

}  // namespace qorvi
