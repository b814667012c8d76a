// The provider's slider captcha: fetch an encrypted scene for our scene id,
// build the provider page around it and show it in a web view over the
// window. The page talks back through four bridge handlers; see
// CaptchaWebView.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module {

// The slider passed: the provider's proof and our scene id.
using SliderVerify = std::function<void(QString captchaVerifyParam, QString sceneId)>;

// Our scene id at the provider for the current environment.
[[nodiscard]] QString captchaSceneId();

class CaptchaDialog final {
public:
  CaptchaDialog() = delete;

  // True once the provider verified (the callback then runs, not awaited),
  // false when the user closed it or it failed to start, none when it could
  // not be prepared or a preparation is already running.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, bool isFromTradeModule, SliderVerify onVerify);
  // While a show is fetching its scene and building its page.
  [[nodiscard]] static bool isPreparing();

  // The provider's language code: "en" (English, US), "tw" (Chinese, Hong
  // Kong) or "cn".
  [[nodiscard]] static QString getLang(const QWidget* context);
  // The complete page. Values from the server are written as JSON string
  // literals, so none of them can end the script.
  [[nodiscard]] static QString injectHtml(const QString& encryptedSceneId, const QString& lang, const QString& region,
                                          const QString& sceneId);
  // A text as a JavaScript string literal safe inside a <script> element.
  [[nodiscard]] static QString scriptLiteral(const QString& text);
};

}  // namespace qorvi::module
