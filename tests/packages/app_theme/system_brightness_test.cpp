// The desktop portal's colour scheme, read from a portal served on a private
// session bus that the test starts.
#include "app_theme/system_brightness.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QProcess>
#include <gtest/gtest.h>

namespace qorvi::theme::test_portal {

// The portal's Settings interface with one value.
class FakePortal final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
  uint scheme = 0;
  int reads = 0;

public Q_SLOTS:
  QDBusVariant Read(const QString& settingNamespace, const QString& key) {
    ++reads;
    if (settingNamespace != PortalBrightness::kNamespace || key != PortalBrightness::kKey) return {};
    // As the portal does: the value inside a second variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme))));
  }

Q_SIGNALS:
  void SettingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

public:
  void change(uint next) {
    scheme = next;
    Q_EMIT SettingChanged(PortalBrightness::kNamespace, PortalBrightness::kKey,
                          QDBusVariant(QVariant::fromValue(next)));
  }
};

}  // namespace qorvi::theme::test_portal

namespace {

using namespace qorvi;
using namespace qorvi::theme;
using test_portal::FakePortal;

// A private bus daemon for one test.
class PrivateBus {
public:
  PrivateBus() {
    _daemon.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!_daemon.waitForStarted(5000)) return;
    test::waitUntil([&] { return _daemon.canReadLine(); }, 5000);
    _address = QString::fromUtf8(_daemon.readLine()).trimmed();
  }
  ~PrivateBus() {
    for (const QString& name : _names) QDBusConnection::disconnectFromBus(name);
    _daemon.kill();
    _daemon.waitForFinished(5000);
  }
  [[nodiscard]] bool ok() const { return !_address.isEmpty(); }
  QDBusConnection connect(const QString& name) {
    _names << name;
    return QDBusConnection::connectToBus(_address, name);
  }

private:
  QProcess _daemon;
  QString _address;
  QStringList _names;
};

TEST(PortalBrightness, ReadsTheColourSchemeAndFollowsItsChanges) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  QDBusConnection server = bus.connect(QStringLiteral("portal-server"));
  FakePortal portal;
  portal.scheme = 1;
  ASSERT_TRUE(server.registerObject(PortalBrightness::kPath, &portal,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
  ASSERT_TRUE(server.registerService(PortalBrightness::kService));

  PortalBrightness brightness(bus.connect(QStringLiteral("portal-client")));
  EXPECT_EQ(async::blockingWait(brightness.platformBrightness()), Brightness::dark);
  // Known from then on; the portal is not asked again.
  EXPECT_EQ(async::blockingWait(brightness.platformBrightness()), Brightness::dark);
  EXPECT_EQ(portal.reads, 1);

  int changes = 0;
  QObject::connect(&brightness, &SystemBrightness::changed, [&] { ++changes; });
  portal.change(2);  // prefer light
  ASSERT_TRUE(test::waitUntil([&] { return changes == 1; }));
  EXPECT_EQ(async::blockingWait(brightness.platformBrightness()), Brightness::light);
}

TEST(PortalBrightness, LightWhenNoPortalAnswers) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  PortalBrightness onEmptyBus(bus.connect(QStringLiteral("empty-bus-client")), 2000);
  EXPECT_EQ(async::blockingWait(onEmptyBus.platformBrightness()), Brightness::light);
  PortalBrightness noBus(QDBusConnection(QStringLiteral("qorvi-no-such-bus")));
  EXPECT_EQ(async::blockingWait(noBus.platformBrightness()), Brightness::light);
}

TEST(PortalBrightness, ColourSchemeValues) {
  EXPECT_EQ(PortalBrightness::fromColorScheme(QVariant::fromValue(1u)), Brightness::dark);
  EXPECT_EQ(PortalBrightness::fromColorScheme(QVariant::fromValue(0u)), Brightness::light);
  EXPECT_EQ(PortalBrightness::fromColorScheme(QVariant::fromValue(2u)), Brightness::light);
  EXPECT_EQ(PortalBrightness::fromColorScheme(QVariant::fromValue(QDBusVariant(QVariant::fromValue(1u)))),
            Brightness::dark);
  EXPECT_EQ(PortalBrightness::fromColorScheme(QVariant(QStringLiteral("dark"))), Brightness::light);
}

}  // namespace

#include "system_brightness_test.moc"
