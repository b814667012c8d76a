#include "app/widgets/utils/trade_account_util.h"

#include "app/config/settings.h"
#include "app/config/settings_p.h"
#include "async/spawn.h"

#include <QDesktopServices>
#include <stdexcept>

namespace qorvi::ui {

namespace {

using DS = config::DeploymentSettings;

TradeAccountUtil::Opener& opener() {
  static TradeAccountUtil::Opener slot;
  return slot;
}

QString customerPortal(QStringView path) {
  return config::detail::address("https", config::detail::host(config::Settings::env(), DS::Host::customer), path);
}

QString publicWebsite(const char* scheme, QStringView path) {
  return config::detail::address(scheme, config::detail::deployment().sharedHost(DS::SharedHost::publicWebsite), path);
}

void openInBackground(QString url) { async::spawn(TradeAccountUtil::launch(std::move(url))); }

}  // namespace

QString TradeAccountUtil::customerPortalUrl(QStringView path) { return customerPortal(path); }

QString TradeAccountUtil::checkAccountCreateUrl() { return customerPortal(u"/cis"); }
QString TradeAccountUtil::accountCreateGuideUrl() { return publicWebsite("http", u"/CS/FAQGuide"); }
QString TradeAccountUtil::createAccountUrl() { return customerPortal(u"/cis/#/?_k=ed8i72"); }

QString TradeAccountUtil::userLoginPolicyUrl() {
  if (config::Settings::isProd()) return publicWebsite("https", u"/app-download/docs/user_agreement.html");
  return config::detail::address("https", config::detail::host(config::Settings::env(), DS::Host::web),
                                 u"/static/docs/user_agreement.html");
}

void TradeAccountUtil::goToCheckAccountCreate() { openInBackground(checkAccountCreateUrl()); }
void TradeAccountUtil::goToAccountCreateGuide() { openInBackground(accountCreateGuideUrl()); }
void TradeAccountUtil::goToCreateAccount() { openInBackground(createAccountUrl()); }
void TradeAccountUtil::goToUserLoginPolicy() { openInBackground(userLoginPolicyUrl()); }

QCoro::Task<void> TradeAccountUtil::launch(QString url) {
  const QUrl address(url, QUrl::StrictMode);
  const bool openable = address.isValid() && !address.host().isEmpty() &&
                        (address.scheme() == u"https" || address.scheme() == u"http");
  const bool opened = openable && (opener() ? opener()(address) : QDesktopServices::openUrl(address));
  if (!opened) throw std::runtime_error(QStringLiteral("无法加载链接：%1").arg(url).toStdString());
  co_return;
}

void TradeAccountUtil::setOpenerForTesting(Opener fn) { opener() = std::move(fn); }

}  // namespace qorvi::ui
