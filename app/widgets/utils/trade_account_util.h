// Opens the broker's account-opening and user-agreement pages in the system
// browser. Each opener returns at once; the opening runs in the background
// and an address the browser cannot take fails with "无法加载链接：" and the
// address, for the engine's error guard.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>

namespace qorvi::ui {

class TradeAccountUtil final {
public:
  TradeAccountUtil() = delete;

  static void goToCheckAccountCreate();
  static void goToAccountCreateGuide();
  static void goToCreateAccount();
  static void goToUserLoginPolicy();

  // The addresses, from the deployment's hosts for the environment in force.
  [[nodiscard]] static QString checkAccountCreateUrl();
  [[nodiscard]] static QString accountCreateGuideUrl();
  [[nodiscard]] static QString createAccountUrl();
  [[nodiscard]] static QString userLoginPolicyUrl();
  // A page of the customer portal ("/cis/..."), on its host for the environment.
  [[nodiscard]] static QString customerPortalUrl(QStringView path);

  // Opens `url`, failing when it cannot be opened.
  [[nodiscard]] static QCoro::Task<void> launch(QString url);
  // Tests watch the system browser; null restores it.
  using Opener = std::function<bool(const QUrl&)>;
  static void setOpenerForTesting(Opener opener);
};

}  // namespace qorvi::ui
