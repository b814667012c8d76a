#include "app/module/utils/base/policy.h"

#include "app/config/deployment_settings.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/base/html_page.h"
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

QString Policy::_toRGBAString(const QColor& color) { return webview::toRGBAString(color); }

QString Policy::_injectHtml(const theme::CustomColor& palette, const QString& content) {
  return webview::scriptFreeHtmlPage(QStringLiteral("<div>%1</div>\n"
                                                    "<style>\n"
                                                    "html, body {\n"
                                                    "  color: %2;\n"
                                                    "  background-color: %3;\n"
                                                    "}\n"
                                                    "</style>")
                                         .arg(withoutScripts(content), _toRGBAString(palette.primaryText),
                                              _toRGBAString(palette.background)));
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
