#include "launcher/plugins/device_info_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSysInfo>
#include <QThread>
#include <QVersionNumber>

#include <unistd.h>

namespace qorvi::launcher {

namespace {

using host::json;

// Keys the machine id so the value is this application's own: it can't be
// matched with what other programs derive from the same id.
constexpr char kMachineIdKey[] = "qorvi.device.machine-id";

qint64 memorySizeMB() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) {
    return 0;
  }
  return static_cast<qint64>(pages) * pageSize / (1024 * 1024);
}

// Firmware fill-ins that name no model.
bool isPlaceholder(const QString& s) {
  static const QStringList placeholders{QStringLiteral("To be filled by O.E.M."),
                                        QStringLiteral("System Product Name"), QStringLiteral("Default string"),
                                        QStringLiteral("Not Applicable"), QStringLiteral("None")};
  return s.isEmpty() || placeholders.contains(s, Qt::CaseInsensitive);
}

}  // namespace

void DeviceInfoPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("device_info"), std::make_shared<DeviceInfoPlugin>());
}

DeviceInfoPlugin::DeviceInfoPlugin(QString root) : _root(std::move(root)) {}

void DeviceInfoPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  if (call.method == u"getDeviceInfo") {
    result.success(deviceInfo());
  } else {
    result.notImplemented();
  }
}

QString DeviceInfoPlugin::readFirstLine(const QString& path) const {
  QFile file(QDir(_root).filePath(path));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  // These files are one short line; never read more than a page of anything.
  return QString::fromUtf8(file.read(4096)).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString DeviceInfoPlugin::computerName() const {
  // The name the user gave the machine, when there is one; else the host name.
  QFile file(QDir(_root).filePath(QStringLiteral("etc/machine-info")));
  if (file.open(QIODevice::ReadOnly)) {
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
      if (line.startsWith(QLatin1String("PRETTY_HOSTNAME="))) {
        QString value = line.mid(16).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
          value = value.mid(1, value.size() - 2);
        }
        if (!value.isEmpty()) {
          return value;
        }
      }
    }
  }
  return QSysInfo::machineHostName();
}

QString DeviceInfoPlugin::model() const {
  for (const char* path : {"sys/devices/virtual/dmi/id/product_name", "sys/devices/virtual/dmi/id/board_name"}) {
    const QString name = readFirstLine(QString::fromLatin1(path));
    if (!isPlaceholder(name)) {
      return name;
    }
  }
  return {};
}

json DeviceInfoPlugin::machineId() const {
  for (const char* path : {"etc/machine-id", "var/lib/dbus/machine-id"}) {
    const QString id = readFirstLine(QString::fromLatin1(path));
    if (!id.isEmpty()) {
      const QByteArray mac = QMessageAuthenticationCode::hash(id.toLatin1(), QByteArray(kMachineIdKey),
                                                              QCryptographicHash::Sha256);
      return mac.toHex().toStdString();
    }
  }
  return nullptr;
}

json DeviceInfoPlugin::deviceInfo() const {
  const QVersionNumber version = QVersionNumber::fromString(QSysInfo::productVersion());
  return json{
      {"computerName", args::text(computerName())},
      {"hostName", args::text(QSysInfo::machineHostName())},
      {"model", args::text(model())},
      {"osName", args::text(QSysInfo::productType())},
      {"osVersion", args::text(QSysInfo::productVersion())},
      {"majorVersion", version.majorVersion()},
      {"minorVersion", version.minorVersion()},
      {"patchVersion", version.microVersion()},
      {"prettyName", args::text(QSysInfo::prettyProductName())},
      {"kernelName", args::text(QSysInfo::kernelType())},
      {"kernelVersion", args::text(QSysInfo::kernelVersion())},
      {"arch", args::text(QSysInfo::currentCpuArchitecture())},
      {"memorySizeMB", memorySizeMB()},
      {"activeCPUs", QThread::idealThreadCount()},
      {"machineId", machineId()},
  };
}

}  // namespace qorvi::launcher
