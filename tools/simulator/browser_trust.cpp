#include "simulator/browser_trust.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qorvi::sim {

namespace {

bool run(const QString& program, const QStringList& arguments, QString* error) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, arguments);
  if (!p.waitForStarted(10000) || !p.waitForFinished(30000)) {
    if (error) *error = QStringLiteral("certutil did not run: %1").arg(p.errorString());
    return false;
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (error) *error = QStringLiteral("certutil %1: %2").arg(arguments.join(u' '), QString::fromLocal8Bit(p.readAll()).trimmed());
    return false;
  }
  return true;
}

}  // namespace

bool trustCaInBrowserStore(const QString& home, const QString& caPemPath, const QString& nickname, QString* error) {
  const QString certutil = QStandardPaths::findExecutable(QStringLiteral("certutil"));
  if (certutil.isEmpty()) {
    if (error) *error = QStringLiteral("certutil is missing (apt-get install libnss3-tools)");
    return false;
  }
  const QString dir = QDir(home).filePath(QStringLiteral(".pki/nssdb"));
  if (!QDir().mkpath(dir)) {
    if (error) *error = QStringLiteral("cannot make %1").arg(dir);
    return false;
  }
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString db = QStringLiteral("sql:") + dir;
  if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("cert9.db"))) &&
      !run(certutil, {QStringLiteral("-d"), db, QStringLiteral("-N"), QStringLiteral("--empty-password")}, error)) {
    return false;
  }
  return run(certutil,
             {QStringLiteral("-d"), db, QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("C,,"),
              QStringLiteral("-n"), nickname, QStringLiteral("-i"), caPemPath},
             error);
}

}  // namespace qorvi::sim
