#include "launcher/plugins/device_info_plugin.h"

#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;

namespace {

void write(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

const QByteArray kRawId = "0123456789abcdef0123456789abcdef";

TEST(DeviceInfoPluginTest, TheMachineIdNeverLeavesInTheClear) {
  qorvi::test::TempDir root;
  write(root.file("etc/machine-id"), kRawId + "\n");
  const json info = DeviceInfoPlugin(root.path()).deviceInfo();

  const std::string id = info.value("machineId", "");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromStdString(id)).hasMatch());
  EXPECT_EQ(id.find(kRawId.toStdString()), std::string::npos);
  // Stable for one machine, different for another.
  EXPECT_EQ(DeviceInfoPlugin(root.path()).deviceInfo()["machineId"], id);
  write(root.file("etc/machine-id"), "fedcba9876543210fedcba9876543210\n");
  EXPECT_NE(DeviceInfoPlugin(root.path()).deviceInfo()["machineId"], id);
}

TEST(DeviceInfoPluginTest, ReadsTheNamesTheSystemGives) {
  qorvi::test::TempDir root;
  write(root.file("etc/machine-info"), "CHASSIS=laptop\nPRETTY_HOSTNAME=\"Trading desk 3\"\n");
  write(root.file("sys/devices/virtual/dmi/id/product_name"), "To be filled by O.E.M.\n");
  write(root.file("sys/devices/virtual/dmi/id/board_name"), "X570 AORUS\n");
  const json info = DeviceInfoPlugin(root.path()).deviceInfo();
  EXPECT_EQ(info["computerName"], "Trading desk 3");
  EXPECT_EQ(info["model"], "X570 AORUS");
  // No machine id at all: null, not a hash of nothing.
  EXPECT_TRUE(info["machineId"].is_null());
}

TEST(DeviceInfoPluginTest, AnswersOnItsChannel) {
  Engine engine;
  engine.add<DeviceInfoPlugin>("DeviceInfoPlugin");
  const MethodReply reply = engine.call(QStringLiteral("device_info"), QStringLiteral("getDeviceInfo"));
  ASSERT_TRUE(reply.isSuccess());
  for (const char* key : {"computerName", "hostName", "model", "osName", "osVersion", "majorVersion", "prettyName",
                          "kernelVersion", "arch", "memorySizeMB", "activeCPUs", "machineId"}) {
    EXPECT_TRUE(reply.value.contains(key)) << key;
  }
  EXPECT_GT(reply.value["memorySizeMB"].get<qint64>(), 0);
  EXPECT_GT(reply.value["activeCPUs"].get<int>(), 0);
}

}  // namespace
