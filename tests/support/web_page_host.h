// What every test that opens the simulator's web pages in a real browser
// sets up once its engine messenger exists: the messenger the pages talk
// through, the widget pages hang from, trust in the simulator's certificate
// and the loopback host on the white list.
#pragma once

#include "json/json.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "simulator/simulator.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QWidget>

namespace qorvi::test {

inline void trustSimulatorPages(QWidget& view, host::EngineMessenger& app, const sim::Simulator& simulator) {
  host::setDefaultMessenger(&app);
  webview::webViewRootContext() = &view;
  webview::sendWebViewChannelMessage(QStringLiteral("setTrustedCertificates"),
                                     Json::array({QString::fromLatin1(simulator.caCertificate().toPem()).toStdString()}));
  webview::WebViewDomainWhiteListManager::resetForTest();
  webview::WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("127.0.0.1"));
}

}  // namespace qorvi::test
