// The embedded browser's engine start: the bridge commands, which domains'
// pages may use the bridge, the deployment's CAs for broker pages, web
// windows for the controller's HttpNavigator, HTML windows (the agreement),
// closing them with the other windows, and the browsing data dropped at
// sign-out.
#pragma once

#include <QStringList>

namespace qorvi {

namespace config {
class DeploymentSettings;
}

// The bridge's domains: app and group domain, in the main window also the
// group domain + ".hk"; outside production also "localhost".
[[nodiscard]] QStringList webViewWhiteDomains(const config::DeploymentSettings& settings, bool mainWindow,
                                              bool production);

// The main window's start, before anything makes a browser.
void bindMainWindowWebViews();
// A sub-window's start-up step and root context.
void registerSubWindowWebViews();

}  // namespace qorvi
