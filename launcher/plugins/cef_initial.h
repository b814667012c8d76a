// Brings up the embedded-browser runtime before the application runs.
#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace qorvi::launcher {

class CefInitial final {
public:
  // The process's application object, created on first call (the browser
  // runtime needs shared OpenGL contexts set before it exists).
  static QApplication* application(int& argc, char** argv);

  // Starts the browser runtime with the process's arguments, unchanged; web
  // pages see `jsBridgeVersion` at the end of the browser's user agent.
  static void runCef(int argc, char** argv, const QString& jsBridgeVersion);

  // What runCef was given, for whoever needs the runtime's start-up values.
  [[nodiscard]] static const QStringList& arguments();
  [[nodiscard]] static const QString& jsBridgeVersion();
  [[nodiscard]] static bool started();
};

}  // namespace qorvi::launcher
