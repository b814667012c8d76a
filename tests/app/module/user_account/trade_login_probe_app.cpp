// The real application in a sub-window, with one more method of the group
// "common" ("trade_login_probe") through which the tests read what the
// window shows (the retrieval pages, the account typed into the
// forgotten-password page, whether the window is shown) and what this
// window's account state holds, hide the window, and ask for a trade login
// here as a feature of this window would.
#include "support/probe_app.h"

#include "app/core/controller/app_controller.h"
#include "app/core/enums/trade_enums.h"
#include "app/core/window/common_method_handler.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/providers/account_manager.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace qorvi;

template <class W>
W* findShown() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (W* w : top->findChildren<W*>()) {
      if (w->isVisible()) return w;
    }
  }
  return nullptr;
}

QWidget* shownTopLevel() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->findChild<module::user_account::RetrieveAccount*>() != nullptr ||
        top->findChild<module::user_account::RetrieveAccountPassword*>() != nullptr) {
      return top;
    }
  }
  return nullptr;
}

// The outcome of the last trade login asked for here: "pending", "none", true
// or false; and the type of the value the action gave.
Json& loginOutcome() {
  static Json outcome = nullptr;
  return outcome;
}

Json state() {
  Json out = Json::object();
  out["retrieveAccount"] = findShown<module::user_account::RetrieveAccount>() != nullptr;
  auto* password = findShown<module::user_account::RetrieveAccountPassword>();
  out["passwordAccount"] =
      password != nullptr ? Json(password->accountInput()->controller()->text().toStdString()) : Json(nullptr);
  QWidget* top = shownTopLevel();
  out["shown"] = top != nullptr && top->isVisible() && !top->isMinimized();
  providers::AccountManager& accounts = providers::AccountManager::shared();
  out["isAccountLogin"] = accounts.isAccountLogin();
  const providers::AccountPtr current = accounts.account();
  out["accountNo"] = current ? Json(current->accountNo.toStdString()) : Json(nullptr);
  // What this window holds of the session: the placeholder at most.
  out["tradeSession"] = current && current->tradeSession ? Json(current->tradeSession->toStdString()) : Json(nullptr);
  out["secretKey"] = current && current->secretKey ? Json(current->secretKey->toStdString()) : Json(nullptr);
  out["login"] = loginOutcome();
  return out;
}

QCoro::Task<void> askTradeLogin(QVariantMap arguments) {
  loginOutcome() = "pending";
  try {
    QCoro::Task<QVariant> asked =
        controller::AppController::invokePath(providers::AccountManager::kTradeLoginAction, std::move(arguments));
    const QVariant result = co_await std::move(asked);
    if (!result.isValid()) {
      loginOutcome() = "none";
    } else if (result.typeId() == QMetaType::Bool) {
      loginOutcome() = result.toBool();
    } else {
      loginOutcome() = std::string("other: ") + result.metaType().name();
    }
  } catch (const std::exception& e) {
    loginOutcome() = std::string("error: ") + e.what();
  }
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.value("action", std::string("state"));
  if (action == "hide") {
    if (QWidget* top = shownTopLevel()) top->hide();
  } else if (action == "tradeLogin") {
    QVariantMap arguments;
    const QString accountNo = QString::fromStdString(data.value("accountNo", std::string()));
    if (const providers::AccountPtr account = providers::AccountManager::shared().getAccount(accountNo)) {
      arguments.insert(QStringLiteral("account"), QVariant::fromValue(account));
    }
    if (const auto state = utils::enumByName<core::TradeLoginState>(data.value("state", std::string()))) {
      arguments.insert(QStringLiteral("state"), QVariant::fromValue(*state));
    }
    async::spawn(askTradeLogin(std::move(arguments)));
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("trade_login_probe"), &probe);
  });
}
