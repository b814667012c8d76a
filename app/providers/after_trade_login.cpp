#include "app/providers/after_trade_login.h"

#include "app/providers/account_manager.h"
#include "async/spawn.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::providers {

namespace {

QCoro::Task<void> checkThenRun(QPointer<QWidget> context, std::function<QCoro::Task<bool>(QWidget*)> action) {
  if (!context) co_return;
  QCoro::Task<std::optional<bool>> asked =
      AccountManager::shared().interceptForCheckAccountStatus(context, std::move(action), {});
  (void)co_await std::move(asked);
}

}  // namespace

void afterTradeLogin(QWidget* context, std::function<QCoro::Task<bool>(QWidget*)> action) {
  async::spawn(checkThenRun(QPointer<QWidget>(context), std::move(action)));
}

}  // namespace qorvi::providers
