// A Secret Service of the test's own: a private session bus and an unlocked
// gnome-keyring on it, nothing of the user's session. Once started, this
// process's keychain calls go to the private bus. Needs only Qt, so the
// benches start one too.
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace qorvi::test {

class PrivateKeyring final {
public:
  // False when either daemon could not be started.
  bool start() {
    _dir = std::make_unique<QTemporaryDir>();
    QFile::setPermissions(_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    _bus = std::make_unique<QProcess>();
    _bus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _bus->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QProcess* bus = _bus.get();
    if (!waitUntil([bus] { return bus->canReadLine() || bus->state() == QProcess::NotRunning; }, 15000) ||
        !bus->canReadLine()) {
      return false;
    }
    _address = QString::fromUtf8(bus->readLine()).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), _address);
    env.insert(QStringLiteral("HOME"), _dir->path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _dir->path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), _dir->filePath(QStringLiteral("data")));
    _keyring = std::make_unique<QProcess>();
    _keyring->setProcessEnvironment(env);
    _keyring->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _keyring->start(QStringLiteral("gnome-keyring-daemon"), {"--foreground", "--unlock", "--components=secrets"});
    _keyring->write("test-password");
    _keyring->closeWriteChannel();

    bool ready = false;
    {
      QDBusConnection probe = QDBusConnection::connectToBus(_address, QString::fromLatin1(kProbe));
      ready = waitUntil(
          [&] {
            return probe.isConnected() &&
                   probe.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
          },
          15000);
    }
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kProbe));
    qputenv("DBUS_SESSION_BUS_ADDRESS", _address.toUtf8());
    return ready;
  }

  void stop() {
    for (auto* p : {_keyring.get(), _bus.get()}) {
      if (p && p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
          p->kill();
          p->waitForFinished(5000);
        }
      }
    }
    _keyring.reset();
    _bus.reset();
    _dir.reset();
  }

  ~PrivateKeyring() { stop(); }

  // The private bus, for children that should use this keyring.
  [[nodiscard]] QString address() const { return _address; }

private:
  static constexpr const char* kProbe = "qorvi-secret-probe";

  static bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
  }

  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<QProcess> _bus;
  std::unique_ptr<QProcess> _keyring;
  QString _address;
};

}  // namespace qorvi::test
