// The environment of a real `qorvi` main window that a test starts as a
// child over a private home: its data folder `data`, settings, cache and
// runtime folders inside `home`, the simulator's settings file, a probe
// library as its App, the offscreen platform and no desktop services (no
// session bus, no keyring).
#pragma once

#include "simulator/simulator.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

namespace qorvi::test {

inline QProcessEnvironment realQorviEnvironment(const TempDir& home, const QString& data, const QString& settings,
                                                const QString& probeLibrary) {
  const QString runtime = home.file(QStringLiteral("runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.file(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QORVI_SETTINGS"), settings);
  env.insert(QStringLiteral("QORVI_APP_LIBRARY"), probeLibrary);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/qorvi-test-bus"));
  env.insert(QStringLiteral("QORVI_SECURE_NO_SERVICE"), QStringLiteral("1"));
  return env;
}

// A simulator and a private home holding its settings file and the data folder.
struct RealQorviHome {
  sim::Simulator simulator;
  TempDir home;
  QString settings = home.file(QStringLiteral("qorvi-settings.json"));
  QString data = home.file(QStringLiteral("data"));

  // Empty once the simulator runs and the folders are made, else why not.
  [[nodiscard]] QString start() {
    if (!simulator.start()) return simulator.errorString();
    QString error;
    if (!simulator.writeLocalSettings(settings, &error)) return error;
    if (!QDir().mkpath(data)) return QStringLiteral("no data folder");
    return {};
  }
  [[nodiscard]] QProcessEnvironment environment(const QString& probeLibrary) const {
    return realQorviEnvironment(home, data, settings, probeLibrary);
  }
};

}  // namespace qorvi::test
