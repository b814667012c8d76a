#include "app/root/requests/broker_request_binding.h"

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/relogin_handler.h"
#include "app/core/utils/request/http_statistic_interceptor.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/session_relay.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/request/network_engine.h"

#include <map>

namespace qorvi {

namespace {

using TextOf = QString (*)(const l10n::L10n&);

QString catalogueText(const QString& key) {
  static const std::map<QString, TextOf> texts = {
      {QStringLiteral("network_request_syntax_error"), [](const l10n::L10n& l) { return l.network_request_syntax_error(); }},
      {QStringLiteral("network_failed_without_login"), [](const l10n::L10n& l) { return l.network_failed_without_login(); }},
      {QStringLiteral("network_access_denied"), [](const l10n::L10n& l) { return l.network_access_denied(); }},
      {QStringLiteral("network_request_error"), [](const l10n::L10n& l) { return l.network_request_error(); }},
      {QStringLiteral("network_request_timeout"), [](const l10n::L10n& l) { return l.network_request_timeout(); }},
      {QStringLiteral("network_server_exception"), [](const l10n::L10n& l) { return l.network_server_exception(); }},
      {QStringLiteral("network_server_not_implemented"), [](const l10n::L10n& l) { return l.network_server_not_implemented(); }},
      {QStringLiteral("network_gateway_error"), [](const l10n::L10n& l) { return l.network_gateway_error(); }},
      {QStringLiteral("network_server_disable"), [](const l10n::L10n& l) { return l.network_server_disable(); }},
      {QStringLiteral("network_gateway_timeout"), [](const l10n::L10n& l) { return l.network_gateway_timeout(); }},
      {QStringLiteral("network_unsupported_http_version"), [](const l10n::L10n& l) { return l.network_unsupported_http_version(); }},
      {QStringLiteral("network_request_failed_with_code"), [](const l10n::L10n& l) { return l.network_request_failed_with_code(); }},
      {QStringLiteral("network_exception_try_later"), [](const l10n::L10n& l) { return l.network_exception_try_later(); }},
      {QStringLiteral("network_server_exception_try_later"), [](const l10n::L10n& l) { return l.network_server_exception_try_later(); }},
      {QStringLiteral("network_request_cancel_try_again"), [](const l10n::L10n& l) { return l.network_request_cancel_try_again(); }},
      {QStringLiteral("marketTab_unknown_abnormal"), [](const l10n::L10n& l) { return l.marketTab_unknown_abnormal(); }},
      {QStringLiteral("webView_error_tip1"), [](const l10n::L10n& l) { return l.webView_error_tip1(); }},
  };
  const auto it = texts.find(key);
  return it == texts.end() ? QString() : it->second(l10n::L10nHelper::l10n());
}

}  // namespace

void bindBrokerRequestHost() {
  app_core::request::NetworkEngine::setTrustedCaCertificates(
      config::DeploymentSettings::shared().trustedCaCertificates());
  core::BrokerRequestHooks hooks = core::BrokerRequestHooks::installed();
  hooks.text = catalogueText;
  hooks.showLoading = [](const QString& status) { ui::QORVLoading::show(ui::LoadingShowOptions{.status = status}); };
  hooks.dismissLoading = [] { ui::QORVLoading::dismiss(); };
  hooks.showNetworkToast = [](const QString& message, const std::optional<QString>& code, const QString& path) {
    ui::QORVLoading::showNetworkToast(message, code, path);
  };
  // Every broker answer and failure becomes a network record.
  hooks.statisticsInterceptor = [](bool) { return core::httpStatisticInterceptor(); };
  core::BrokerRequestHooks::install(std::move(hooks));
}

void registerRequestRelay() {
  core::RequestInMain::registerGroup();
  // Sub-windows hand the user-session codes to the main window, and their
  // sign-ins, which only the main window may receive a session from.
  core::SessionCodeHandlers::registerRelay();
  providers::session_relay::registerInMainWindow();
}

}  // namespace qorvi
