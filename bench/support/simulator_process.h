// The demo simulator `make run` starts, in a process of its own (with its
// demo users, accounts and trading book), pointed at as the main window meets
// its broker: its deployment settings and CA. It prints the steady-clock
// arrival of each new order request, which every process of the machine
// reads alike, so a benchmark times its orders to the wire without sharing a
// thread or a loop with the broker. Lives until the process ends; the
// simulator dies with it.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app_core/request/network_engine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>

namespace qorvi::bench_support {

struct SimulatorProcess {
  QTemporaryDir dir;
  QProcess process;
  std::atomic<qint64> lastOrderNs{0};  // steady-clock ns of the last order's arrival
  QByteArray pending;

  // Starts it once (a later call only checks it still runs) and points the
  // settings, CAs and broker clients at it.
  bool start() {
    if (process.state() == QProcess::Running) return true;
    const QString stateDir = dir.filePath(QStringLiteral("sim"));
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/qorvi-simulator"));
    process.setArguments({QStringLiteral("--state-dir"), stateDir, QStringLiteral("--no-mqtt"),
                          QStringLiteral("--feed-rate"), QStringLiteral("0"), QStringLiteral("--mark-orders"),
                          QStringLiteral("--parent-pid"), QString::number(QCoreApplication::applicationPid())});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000)) return false;
    QString settingsPath;
    QDeadlineTimer deadline(60000);
    while (settingsPath.isEmpty() && !deadline.hasExpired()) {
      if (!process.canReadLine() && !process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
      while (process.canReadLine()) {
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("ready "))) settingsPath = line.mid(6);
      }
    }
    QFile settingsFile(settingsPath);
    if (settingsPath.isEmpty() || !settingsFile.open(QIODevice::ReadOnly)) return false;
    auto loaded = config::DeploymentSettings::fromJsonText(settingsFile.readAll(), stateDir, QStringLiteral("sim"));
    if (!loaded.errors.isEmpty()) return false;
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates(loaded.settings.trustedCaCertificates());
    core::RequestManager::reset();
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] {
      pending += process.readAllStandardOutput();
      qsizetype end = 0;
      while ((end = pending.indexOf('\n')) >= 0) {
        const QByteArray line = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        if (line.startsWith("order ")) lastOrderNs = line.mid(6).toLongLong();
      }
    });
    return true;
  }
};

}  // namespace qorvi::bench_support
