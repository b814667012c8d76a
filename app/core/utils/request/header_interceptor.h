// The header step of the broker clients: device and application headers, the
// user and trading session headers, a timestamp, the RSA signature of the
// request and the salted X-Sign digest. One request at a time, because each
// awaits a fresh device description and its signature: orders (the order path
// family, or a request marked urgent) go ahead of the other waiting requests,
// and each kind keeps its arrival order.
//
// Session, signature and user headers go only to the broker's own origins
// (the configured application and trading base URLs). A request whose headers
// cannot be computed (a key that does not parse, a failing or hung device
// query) fails as not sent within its connect time-out; the next one goes on.
#pragma once

#include "app_core/request/interceptor.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::clock {
class Clock;
}  // namespace qorvi::clock
namespace qorvi::native_bridge {
class DeviceInfoAPI;
}  // namespace qorvi::native_bridge

namespace qorvi::core {

// What the step reads of the signed-in user, the trading accounts and the
// locale. Those state objects live in a layer above; the composition root
// installs the lookups. Until then the step sees no user and no account.
struct HeaderStepHost {
  struct UserState {
    std::optional<QString> userSession;
    std::optional<QString> privateKey;  // base64 PKCS#8 body
    QString uid;
    QString mobileNo;
  };
  struct AccountState {
    QString accountNo;
    std::optional<QString> tradeSession;
    std::optional<QString> privateKey;  // the account's trade key
    bool isLogin = false;
  };

  std::function<UserState()> user;
  std::function<std::optional<AccountState>()> currentAccount;
  // The bound account that holds this trading session, if any.
  std::function<std::optional<AccountState>(const QString& tradeSession)> accountHoldingSession;
  // The bound account with that number, if any (a request naming its account
  // in the extra map under "trade_account_no").
  std::function<std::optional<AccountState>(const QString& accountNo)> accountNamed;
  // The display locale as "zh_cn".
  std::function<QString()> language;

  [[nodiscard]] static const HeaderStepHost& installed();
  static void install(HeaderStepHost host);
};

// What a test or a benchmark puts in place of the engine's own services.
struct HeaderStepServices {
  clock::Clock* clock = nullptr;                      // null: the default clock
  native_bridge::DeviceInfoAPI* deviceInfo = nullptr;  // null: DeviceInfoAPI::shared()
  // The broker's base URLs; empty function: Settings::baseUrl() and tradeBaseUrl().
  std::function<QList<QUrl>()> brokerBaseUrls;
  // How long an order waits on the asking thread for its signature before it
  // waits in the loop.
  int orderSignatureWaitMs = 4;
};

// A new step for one HTTP client: `trade` for the trading client (the trade
// key and X-Trade-Signature), else the application client (the user's key
// and X-Signature).
[[nodiscard]] std::shared_ptr<app_core::request::Interceptor> getHeaderInterceptor(bool trade);
[[nodiscard]] std::shared_ptr<app_core::request::Interceptor> getHeaderInterceptor(bool trade,
                                                                                   HeaderStepServices services);

// Signing and password encryption read the salts and the password key from
// the deployment settings in force at each use.
void installSecuritySecretsFromDeployment();

// Scheme, host and port equal (default ports filled in).
[[nodiscard]] bool sameOrigin(const QUrl& a, const QUrl& b);

}  // namespace qorvi::core
