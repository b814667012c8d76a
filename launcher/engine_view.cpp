#include "launcher/engine_view.h"

#include "plugin_host/engine_abi.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace qorvi::launcher {

EngineView::EngineView(QWidget* parent)
    : QWidget(parent),
      _messenger(std::make_unique<host::HostMessenger>(this)),
      _registry(std::make_unique<host::PluginRegistry>(_messenger->pluginSide(), this)) {
  // App's root component fills the view.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

EngineView::~EngineView() {
  // Plug-ins go before the messenger they hold channels on. The App library
  // stays mapped: its code may still be referenced by pending events.
  _registry.reset();
}

QString EngineView::appLibraryPath() {
  const QString overridden = qEnvironmentVariable("QORVI_APP_LIBRARY");
  if (!overridden.isEmpty()) {
    return overridden;
  }
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libApp.so"));
}

void EngineView::preloadApp() {
  // Never unloaded, as the engine's own handle never is.
  static QLibrary* preloaded = [] {
    auto* library = new QLibrary(appLibraryPath());
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
      // The engine's own load says why, when it comes to it.
      qWarning("qorvi: could not preload %s: %s", qPrintable(library->fileName()), qPrintable(library->errorString()));
    }
    return library;
  }();
  (void)preloaded;
}

void EngineView::startEngine(QStringList arguments) {
  QTimer::singleShot(0, this, [this, arguments = std::move(arguments)] { runEntry(arguments); });
}

void EngineView::runEntry(const QStringList& arguments) {
  _app = std::make_unique<QLibrary>(appLibraryPath());
  _app->setLoadHints(QLibrary::ResolveAllSymbolsHint);
  auto entry = reinterpret_cast<QorviAppMainFn>(_app->resolve(QORVI_APP_ENTRY_SYMBOL));
  if (entry == nullptr) {
    Q_EMIT engineFailed(QStringLiteral("Cannot load the application library %1: %2")
                            .arg(_app->fileName(), _app->errorString()));
    return;
  }
  std::vector<QByteArray> storage;
  storage.reserve(static_cast<size_t>(arguments.size()));
  std::vector<const char*> argv;
  for (const QString& a : arguments) {
    storage.push_back(a.toUtf8());
    argv.push_back(storage.back().constData());
  }
  argv.push_back(nullptr);
  entry(_messenger->abi(), static_cast<int>(arguments.size()), argv.data());
  Q_EMIT engineStarted();
}

}  // namespace qorvi::launcher
