// The current server environment and every address that depends on it. Each
// getter reads env() when called, so addresses follow a switch made by the
// developer tools. Per engine: a change in one window does not reach others.
#pragma once

#include "app/config/account_card_click_behavior.h"
#include "app/config/env.h"

#include <QString>

namespace qorvi::config {

class Settings final {
public:
  Settings() = delete;

  // Starts as CURRENT_ENV.
  [[nodiscard]] static Env env();
  static void setEnv(Env env);
  // The developer tools' step: dev -> uat -> prod -> dev, any other -> dev.
  [[nodiscard]] static Env nextDeveloperEnv(Env env);
  // Switches env() one step and answers the new value.
  static Env cycleEnv();

  // The developer tools' switch that serves the general pages from this
  // machine (dev and mock only). Off at start.
  [[nodiscard]] static bool useLocalGeneralPages();
  static void setUseLocalGeneralPages(bool on);

  // Starts as ShowDetail.
  [[nodiscard]] static AccountCardClickBehavior accountCardClickBehavior();
  static void setAccountCardClickBehavior(AccountCardClickBehavior behavior);
  static AccountCardClickBehavior toggleAccountCardClickBehavior();
  // The localised name of the current behaviour, or of the one given.
  [[nodiscard]] static QString accountCardClickBehaviorDesc();
  [[nodiscard]] static QString accountCardClickBehaviorDesc(AccountCardClickBehavior behavior);

  // The app API client's base address.
  [[nodiscard]] static QString baseUrl();
  [[nodiscard]] static QString tradeBaseUrl();
  // News, notices, research, order-type help and toast pages.
  [[nodiscard]] static QString generalWebUrl();
  [[nodiscard]] static QString qrCodeLoginUrl();
  // Statistics upload.
  [[nodiscard]] static QString reportUrl();
  // Risk-profile questionnaire.
  [[nodiscard]] static QString crpqUrl();
  // Fund deposit and withdrawal.
  [[nodiscard]] static QString fundIoUrl();
  // The same in every environment.
  [[nodiscard]] static QString onlineCustomerUrl();
  [[nodiscard]] static QString aliCaptchaSceneId();
  // The slider captcha provider's identity prefix and script address (https;
  // empty when the deployment names none).
  [[nodiscard]] static QString aliCaptchaPrefix();
  [[nodiscard]] static QString aliCaptchaScriptUrl();
  // "dev", "mock", ...: part of the user manager's preference keys.
  [[nodiscard]] static QString getEnvSuffix();
  [[nodiscard]] static QString envDesc();
  [[nodiscard]] static bool isProd();
  // The side bar's hidden developer entry: "t" a tap, "l" a long press.
  [[nodiscard]] static QString developerEntryCode();
};

}  // namespace qorvi::config
