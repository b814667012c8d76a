// One UI engine's view controller: the widget App builds its root component
// into, the engine's message channels and its plug-in registry, and the loaded
// App library whose entry point runs the engine.
#pragma once

#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"

#include <QLibrary>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace qorvi::launcher {

class EngineView final : public QWidget {
  Q_OBJECT

public:
  explicit EngineView(QWidget* parent = nullptr);
  ~EngineView() override;

  [[nodiscard]] host::PluginRegistry& registry() { return *_registry; }
  [[nodiscard]] host::HostMessenger& messenger() { return *_messenger; }

  // Runs App's entry with `arguments` on the next turn of the event loop, so
  // that every plug-in registered before then is in place. Nobody waits for it.
  void startEngine(QStringList arguments);

  // Where App is loaded from: QORVI_APP_LIBRARY when set, else next to the executable.
  [[nodiscard]] static QString appLibraryPath();
  // Maps and links the App library now, so that starting the engine later
  // only takes a reference (a spare window does this while it waits).
  static void preloadApp();

Q_SIGNALS:
  // The entry point could not be reached; the message says why.
  void engineFailed(const QString& message);
  void engineStarted();

private:
  void runEntry(const QStringList& arguments);

  std::unique_ptr<host::HostMessenger> _messenger;
  std::unique_ptr<host::PluginRegistry> _registry;
  std::unique_ptr<QLibrary> _app;
};

}  // namespace qorvi::launcher
