#include "app/module/utils/policy.h"

#include "app/config/deployment_settings.h"
#include "app/module/utils/jump_to_target.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/custom_color.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace qorvi::module {

namespace {

std::shared_ptr<HtmlWindowHost>& hostSlot() {
  static std::shared_ptr<HtmlWindowHost> host;
  return host;
}

Policy::TermsSource& termsSlot() {
  static Policy::TermsSource source;
  return source;
}

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Scripts are off in the window anyway; none is handed over either.
QString withoutScripts(QString html) {
  static const QRegularExpression element(QStringLiteral(R"(<script\b[^>]*>.*?</script\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression opening(QStringLiteral(R"(<script\b[^>]*>)"),
                                          QRegularExpression::CaseInsensitiveOption);
  html.remove(element);
  html.remove(opening);
  return html;
}

}  // namespace

void HtmlWindowHost::install(std::shared_ptr<HtmlWindowHost> host) { hostSlot() = std::move(host); }

std::shared_ptr<HtmlWindowHost> HtmlWindowHost::current() { return hostSlot(); }

void Policy::setTermsSource(TermsSource source) { termsSlot() = std::move(source); }

QString Policy::builtInTerms() {
  const QString settings = config::DeploymentSettings::settingsPath();
  if (!settings.isEmpty()) {
    const QString deployed = QFileInfo(settings).dir().filePath(kTermsFileName);
    if (QFileInfo::exists(deployed)) {
      if (QString text = readText(deployed); !text.isEmpty()) return text;
    }
  }
  return readText(QStringLiteral(":/assets/policy/") + kTermsFileName);
}

QString Policy::termsContent() {
  const TermsSource& source = termsSlot();
  const std::optional<QString> remote =
      source ? source() : providers::DynamicConfigManager::shared().serviceAgreement().content;
  if (remote && !remote->isEmpty()) return *remote;
  return builtInTerms();
}

QString Policy::_toRGBAString(const QColor& color) {
  return QStringLiteral("rgb(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(QString::number(color.alphaF(), 'f', 2));
}

QString Policy::_injectHtml(const theme::CustomColor& palette, const QString& content) {
  const QString text = _toRGBAString(palette.primaryText);
  const QString background = _toRGBAString(palette.background);
  return QStringLiteral(
             "<!DOCTYPE html>\n"
             "<html>\n"
             "<head>\n"
             "<meta charset=\"UTF-8\">\n"
             "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\n"
             "<meta name=\"apple-mobile-web-app-status-bar-style\" content=\"black-translucent\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, maximum-scale=1.0, "
             "user-scalable=no\">\n"
             "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'\">\n"
             "<style>\n"
             "html {\n"
             "  font-size: 15px;\n"
             "  line-height: 1.5;\n"
             "  text-rendering: optimizeLegibility;\n"
             "  -webkit-font-smoothing: antialiased;\n"
             "  -moz-osx-font-smoothing: grayscale;\n"
             "  transition: color 0.5s, background-color 0.5s;\n"
             "  font-family: PingFangSC-Regular, PingFang SC, SourceHanSansCN-Regular, SourceHanSansCN, Arial, "
             "Helvetica, sans-serif;\n"
             "}\n"
             "body {\n"
             "  min-height: 100vh;\n"
             "  background: transparent;\n"
             "  opacity: 0;\n"
             "  transition: opacity 0.3s ease-in;\n"
             "  animation: policy-fade-in 0.3s ease-in forwards;\n"
             "}\n"
             "@keyframes policy-fade-in {\n"
             "  from { opacity: 0; }\n"
             "  to { opacity: 1; }\n"
             "}\n"
             "img {\n"
             "  max-width: 100%;\n"
             "  vertical-align: middle;\n"
             "}\n"
             "</style>\n"
             "</head>\n"
             "<body>\n"
             "<main>\n"
             "<div>%1</div>\n"
             "<style>\n"
             "html, body {\n"
             "  color: %2;\n"
             "  background-color: %3;\n"
             "}\n"
             "</style>\n"
             "</main>\n"
             "</body>\n"
             "</html>\n")
      .arg(withoutScripts(content), text, background);
}

void Policy::directToUserPolicy(QWidget* context, const theme::CustomColor& palette) {
  HtmlWindowRequest request;
  request.html = _injectHtml(palette, termsContent());
  request.title = l10n::L10n::of(context).login_userLoginPolicyShort();
  request.size = kUserPolicySize;
  if (const std::shared_ptr<HtmlWindowHost> host = HtmlWindowHost::current()) {
    host->open(std::move(request));
  } else {
    app_core::QORVLog::warning(QStringLiteral("policy: no HTML window host, the agreement cannot be shown"));
  }
}

QString Policy::ipoPolicyUrl() {
  const QString host =
      config::DeploymentSettings::shared().sharedHost(config::DeploymentSettings::SharedHost::publicWebsite);
  return host + kIpoPolicyPath + QStringLiteral("?lang=") + l10n::L10nProvider::shared().locale().name();
}

QCoro::Task<void> Policy::directToIpoPolicy(QWidget* context) {
  QCoro::Task<void> launching = _launchURL(ipoPolicyUrl(), context);
  co_await std::move(launching);
}

QCoro::Task<void> Policy::_launchURL(QString address, QWidget* context) {
  QCoro::Task<bool> opening = launchUrl(QUrl(address));
  if (co_await std::move(opening)) co_return;
  const QString failed = l10n::L10n::of(context).tradeTab_cannot_load_link();
  ui::QORVLoading::showError(failed + QStringLiteral("：") + address);
}

}  // namespace qorvi::module
