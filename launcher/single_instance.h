// One running terminal per user. A second start hands its request to the
// running process over a per-user local socket (in the user's private runtime
// directory) and exits; the running process re-opens its main window.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace qorvi::launcher {

class SingleInstance final : public QObject {
  Q_OBJECT

public:
  explicit SingleInstance(QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket's path: $XDG_RUNTIME_DIR (or Qt's private runtime folder)/qorvi/instance.
  [[nodiscard]] static QString socketPath();

  // Sends `message` to a running instance; true when one took it.
  static bool forward(const QString& message, int timeoutMs = 2000);

  // Becomes the running instance. False when another instance got there first.
  bool listen();

Q_SIGNALS:
  // A second start asked to re-open the main window.
  void reopenRequested();
  // A second start asked the terminal to quit.
  void quitRequested();

private:
  QLocalServer* _server = nullptr;
};

}  // namespace qorvi::launcher
