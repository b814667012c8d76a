// The one-time-token handshake that opens the broker's web pages for the
// signed-in trading account: a fresh token from "/account/getBssToken/v1",
// placed in the page's address. requestGeneralToken + generateUrl serve the
// risk-profile and personal-profile pages; requestEddaToken opens the money
// windows (deposit and withdrawal, eDDA, cash records).
//
// The token is a secret of the account: it is used once, never stored, and
// no log line or report carries it or an address holding it.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::l10n {
struct AppLocale;
}

namespace qorvi::module::function {

class EntryCollect final {
public:
  EntryCollect() = delete;

  inline static const QString kTokenPath = QStringLiteral("/account/getBssToken/v1");
  inline static const QString kCashInOutRoute = QStringLiteral("/");
  inline static const QString kEddaRoute = QStringLiteral("/#/eddaHome");
  inline static const QString kCashInOutLogRoute = QStringLiteral("/#/inquiry");

  // Fetches a token for the current account and hands it to `onToken`; on
  // any failure shows "用户认证失败" (or "请先登录" without a signed-in
  // account) and calls nothing.
  static QCoro::Task<void> requestGeneralToken(QWidget* context, std::function<void(const QString& token)> onToken);

  // base + path + separator + "token=" + token + "&locale=" + locale; "" when
  // the token or the base is empty. The token and the locale are escaped as
  // query values, so a token holding "&", "#" or "=" reads back unchanged.
  [[nodiscard]] static QString generateUrl(const QString& base, const QString& path, const QString& token);
  // "zh_CN", "zh_TW" for zh_HK, "en_US": the application's locale as the
  // broker's pages name it.
  [[nodiscard]] static QString localeText();
  [[nodiscard]] static QString localeText(const l10n::AppLocale& locale);

  // Opens (or raises) the money window of `targetRoute` ("/", "/#/eddaHome",
  // "/#/inquiry"). One run per window kind at a time: a tap while one runs
  // does nothing.
  static QCoro::Task<void> requestEddaToken(QWidget* context, QString targetRoute = kCashInOutRoute);

  // The window kind of a route ("cashInOut", "edda", "cashInOutLog"); none
  // for any other route.
  [[nodiscard]] static std::optional<QString> windowKindOf(const QString& targetRoute);
  // Whether a run for the kind is under way (tests).
  [[nodiscard]] static bool running(const QString& kind);

private:
  struct TokenAnswer {
    std::optional<QString> token;  // set and non-empty on success
    std::optional<QString> message;
  };
  static QCoro::Task<TokenAnswer> fetchToken();
};

}  // namespace qorvi::module::function
