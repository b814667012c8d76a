// Opening the network pane: the system is asked for the pane's file URL when
// the pane exists, and nothing happens where it does not.
#include "system_settings/system_settings.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace qorvi::system_settings::test_opener {

class Opener final : public QObject {
  Q_OBJECT

public:
  QList<QUrl> opened;

public Q_SLOTS:
  void open(const QUrl& url) { opened << url; }
};

}  // namespace qorvi::system_settings::test_opener

namespace {

using namespace qorvi;
using namespace qorvi::system_settings;

TEST(SystemSettings, OpensTheNetworkPaneWhereItExists) {
  test_opener::Opener opener;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
  test::TempDir dir;
  const QString pane = dir.file(QStringLiteral("Network.prefPane"));
  QFile file(pane);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(async::blockingWait(SystemSettings::openNetworkSetting(pane)));
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_EQ(opener.opened.first(), QUrl::fromLocalFile(pane));

  EXPECT_FALSE(async::blockingWait(SystemSettings::openNetworkSetting(dir.file(QStringLiteral("none.prefPane")))));
  EXPECT_EQ(opener.opened.size(), 1);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace

#include "system_settings_test.moc"
