// What every test that shows real web pages shares: the browser runtime's
// scheme and shared GL contexts, set before the application object exists,
// and a wait that keeps the pages' event loop turning.
#pragma once

#include "launcher/plugins/webview_cef_plugin.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>

namespace qorvi::test {

// Call from a namespace-scope initialiser (it must run before main).
inline bool prepareWebPages() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  launcher::WebviewCefPlugin::registerSchemes();
  return true;
}

// Pages load slowly under load; deferred deletions run while waiting.
inline bool waitForPage(const std::function<bool()>& done, int ms = 30000) {
  for (int i = 0; i < ms / 20 && !done(); ++i) QTest::qWait(20);
  return done();
}

}  // namespace qorvi::test
