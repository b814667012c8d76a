// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit on the event loop.
#pragma once

#include <QObject>

namespace qorvi::launcher {

class UnixSignals final : public QObject {
  Q_OBJECT

public:
  explicit UnixSignals(QObject* parent = nullptr);

Q_SIGNALS:
  void terminationRequested(int signal);
};

}  // namespace qorvi::launcher
