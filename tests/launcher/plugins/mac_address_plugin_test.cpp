#include "launcher/plugins/mac_address_plugin.h"

#include "plugin_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using If = MacAddressPlugin::Interface;

namespace {

TEST(MacAddressPick, FirstUsableInterfacePhysicalFirstThenByName) {
  const If lo{"lo", "00:00:00:00:00:00", true, true, true, false};
  const If docker{"docker0", "02:42:ac:11:00:01", true, true, false, false};
  const If wired{"enp3s0", "a4:bb:6d:01:02:03", true, true, false, true};
  const If wifi{"wlp2s0", "3C:22:FB:0A:0B:0C", true, true, false, true};
  const If wiredDown{"enp0s1", "a4:bb:6d:99:99:99", true, false, false, true};
  const If tunnel{"tun0", "", true, true, false, false};

  EXPECT_EQ(MacAddressPlugin::pick({lo, docker, wifi, wired, wiredDown, tunnel}), "A4:BB:6D:01:02:03");
  EXPECT_EQ(MacAddressPlugin::pick({wifi, wired}), MacAddressPlugin::pick({wired, wifi}));
  EXPECT_EQ(MacAddressPlugin::pick({lo, docker, tunnel}), "02:42:AC:11:00:01");
  EXPECT_EQ(MacAddressPlugin::pick({lo, wiredDown, tunnel}), "");
  EXPECT_EQ(MacAddressPlugin::pick({}), "");
}

TEST(MacAddressPluginTest, AnswersAnAddressOrNothing) {
  Engine engine;
  engine.add<MacAddressPlugin>("MacAddressPlugin");
  const MethodReply reply = engine.call(QStringLiteral("mac_address"), QStringLiteral("getMacAddress"));
  ASSERT_TRUE(reply.isSuccess());
  ASSERT_TRUE(reply.value.is_string());
  const QString mac = QString::fromStdString(reply.value.get<std::string>());
  EXPECT_TRUE(mac.isEmpty() || QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$")).match(mac).hasMatch())
      << mac.toStdString();
}

}  // namespace
