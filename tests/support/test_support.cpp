#include "support/test_support.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

namespace qorvi::test {

QDateTime defaultTestMoment() { return QDateTime(QDate(2026, 3, 17), QTime(6, 0), Qt::UTC); }

qint64 nowMs() {
  static const qint64 shift = qgetenv("QORVI_CLOCK_SHIFT_MS").toLongLong();
  return QDateTime::currentMSecsSinceEpoch() + shift;
}

QDateTime now() { return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC); }

void drainEvents(int turns) {
  for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

QString builtFile(const QString& name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

quint16 freeLoopbackPort() {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) {
    return 0;
  }
  return server.serverPort();
}

TempDir::TempDir() {
  QTemporaryDir dir;
  dir.setAutoRemove(false);
  _path = dir.path();
}

TempDir::~TempDir() { QDir(_path).removeRecursively(); }

}  // namespace qorvi::test
