#include "app/module/utils/captcha/captcha_dialog.h"

#include "app/config/settings.h"
#include "app/module/utils/captcha/captcha_web_view.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/captcha_style.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <QWidget>

namespace qorvi::module {

namespace {

// Set while a show prepares its page; a second show then gives nothing.
bool g_preparing = false;

class PreparingGuard final {
public:
  PreparingGuard() { g_preparing = true; }
  ~PreparingGuard() { g_preparing = false; }
  PreparingGuard(const PreparingGuard&) = delete;
  PreparingGuard& operator=(const PreparingGuard&) = delete;
};

void showSystemError(const QWidget* context) {
  ui::QORVLoading::showError(l10n::L10n::of(context).common_system_error_retry());
}

bool isHttpsAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}  // namespace

QString captchaSceneId() { return config::Settings::aliCaptchaSceneId(); }

bool CaptchaDialog::isPreparing() { return g_preparing; }

QString CaptchaDialog::getLang(const QWidget*) {
  const l10n::AppLocale& locale = l10n::L10nProvider::shared().locale();
  if (locale == l10n::AppLocale::enUS()) return QStringLiteral("en");
  if (locale == l10n::AppLocale::zhHK()) return QStringLiteral("tw");
  return QStringLiteral("cn");
}

QString CaptchaDialog::scriptLiteral(const QString& text) {
  QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{QJsonValue(text)}).toJson(QJsonDocument::Compact));
  literal = literal.mid(1, literal.size() - 2);
  // Nothing in the literal may close the script element or open a comment.
  literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
  literal.replace(QLatin1String("<!--"), QLatin1String("<\\!--"));
  // Line separators end a statement in older script engines.
  literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
  literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
  return literal;
}

QString CaptchaDialog::injectHtml(const QString& encryptedSceneId, const QString& lang, const QString& region,
                                  const QString& sceneId) {
  const QString scriptUrl = config::Settings::aliCaptchaScriptUrl();
  QString page = QStringLiteral(R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1, user-scalable=no">
<script>
window.AliyunCaptchaConfig = {region: %REGION%, prefix: %PREFIX%};
</script>
<script type="text/javascript" src=%SCRIPT%></script>
<style>
html, body { width: 100%; height: 100%; margin: 0; padding: 0; pointer-events: none; touch-action: none; }
#captcha-container { width: 100%; height: 100%; display: flex; align-items: center; justify-content: center;
  background: %GROUND%; }
#captcha-element, #captcha-button { pointer-events: auto; touch-action: auto; }
.aliyunCaptcha-captcha-wrapper { display: none; }
</style>
</head>
<body>
<div id="captcha-container">
<div id="captcha-element"></div>
<div id="captcha-button"></div>
</div>
<script>
(function () {
  var counter = 1;
  var instance = null;
  function send(name, param) {
    counter += 1;
    var id = counter;
    if (!window.pc_bridge) return;
    window.pc_bridge.registerCallback(id, function () { window.pc_bridge.releaseCallback(id); });
    window.pc_bridge.sendMessage(name, id, param === undefined || param === null ? '[]' : param);
  }
  if (typeof window.initAliyunCaptcha !== 'function') {
    send('captchaInitFail', JSON.stringify(['provider script not loaded']));
    return;
  }
  window.initAliyunCaptcha({
    SceneId: %SCENE%,
    EncryptedSceneId: %ENCRYPTED%,
    mode: 'embed',
    element: '#captcha-element',
    button: '#captcha-button',
    slideStyle: {width: 330, height: 40},
    language: %LANG%,
    timeout: 5000,
    getInstance: function (captcha) {
      var close = document.querySelector('.aliyunCaptcha-btn-close') || document.getElementById('aliyunCaptcha-btn-close');
      if (close) close.addEventListener('click', function () { send('captchaClosed'); });
      instance = captcha;
      if (instance && typeof instance.show === 'function') instance.show();
      send('captchaInitSuc');
    },
    onError: function (error) { send('captchaInitFail', JSON.stringify([error])); },
    success: function (param) { send('captchaVerify', JSON.stringify([instance ? param : ''])); },
    fail: function () {}
  });
})();
</script>
</body>
</html>
)HTML");
  page.replace(QLatin1String("%GROUND%"), theme::CaptchaStyle{}.webGround.name());
  page.replace(QLatin1String("%REGION%"), scriptLiteral(region));
  page.replace(QLatin1String("%PREFIX%"), scriptLiteral(config::Settings::aliCaptchaPrefix()));
  // An attribute value: the JSON literal is quoted and holds no raw quote.
  page.replace(QLatin1String("%SCRIPT%"), scriptLiteral(scriptUrl).replace(u'&', QLatin1String("&amp;")));
  page.replace(QLatin1String("%SCENE%"), scriptLiteral(sceneId));
  page.replace(QLatin1String("%ENCRYPTED%"), scriptLiteral(encryptedSceneId));
  page.replace(QLatin1String("%LANG%"), scriptLiteral(lang));
  return page;
}

QCoro::Task<std::optional<bool>> CaptchaDialog::show(QWidget* context, bool isFromTradeModule,
                                                     SliderVerify onVerify) {
  if (g_preparing) co_return std::nullopt;
  QString page;
  {
    PreparingGuard preparing;
    QPointer<QWidget> guard(context);
    ui::QORVLoading::show();
    const QString sceneId = captchaSceneId();
    const auto answer = co_await providers::APIService::getEncryptedSceneId(sceneId, isFromTradeModule);
    const Json* result = answer.isSuccess() ? &answer.success() : nullptr;
    const QString encrypted = result != nullptr && (*result)["encryptedSceneId"].is_string()
                                  ? QString::fromStdString((*result)["encryptedSceneId"].get<std::string>())
                                  : QString();
    if (encrypted.isEmpty() || !isHttpsAddress(config::Settings::aliCaptchaScriptUrl())) {
      showSystemError(guard);
      co_return std::nullopt;
    }
    QString region = result != nullptr && (*result)["region"].is_string()
                         ? QString::fromStdString((*result)["region"].get<std::string>())
                         : QString();
    if (region.isEmpty()) region = QStringLiteral("ga");
    page = injectHtml(encrypted, getLang(guard), region, sceneId);
    if (!guard) {
      ui::QORVLoading::dismiss();
      co_return std::nullopt;
    }
  }
  ui::ShowDialogOptions options;
  options.barrierColor = QColor(Qt::transparent);
  options.name = QStringLiteral("captcha");
  ui::DialogBuilder builder = [page, onVerify = std::move(onVerify)](QWidget* parent,
                                                                   ui::DialogContext dialog) -> QWidget* {
    return new CaptchaWebView(page, onVerify, [] { ui::QORVLoading::dismiss(); }, std::move(dialog), parent);
  };
  QCoro::Task<QVariant> route = ui::showDialog(context, std::move(builder), options);
  const QVariant shown = co_await std::move(route);
  if (!shown.isValid()) co_return std::nullopt;
  co_return shown.toBool();
}

}  // namespace qorvi::module
