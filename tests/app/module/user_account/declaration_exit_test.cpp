// Exit on the mainland investor declaration quits the application the normal
// way: the event loop returns with 0 and the shut-down handlers run, so a
// preference written a moment before reaches the disk. A process of its own:
// the shut-down handlers end the network engine for good.
#include "app/module/user_account/pages/trade_login/mainland_investor_declaration.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/providers/l10n/l10n_provider.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

TEST(DeclarationExit, ExitQuitsTheNormalWaySoPendingWritesReachTheDisk) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("prefs.db"));
  {
    std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(file).value();
    prefs->setStringLater(QStringLiteral("theme"), QStringLiteral("dark"));
    bool shutDown = false;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [&shutDown] { shutDown = true; });

    MainlandInvestorDeclarationDialog::setExitHandler({});
    MainlandInvestorDeclarationDialog page;
    page.resize(720, 437);
    page.show();
    qorvi::test::drainEvents();
    QTimer::singleShot(0, &page, [&page] { page.buttons()->exitButton()->click(); });
    // A watchdog: a quit that never comes fails instead of hanging.
    bool timedOut = false;
    QTimer::singleShot(10000, [&timedOut] {
      timedOut = true;
      QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(shutDown) << "the application's shut-down handlers did not run";
  }
  std::shared_ptr<storage::Preferences> reopened = storage::Preferences::open(file).value();
  EXPECT_EQ(reopened->getString(QStringLiteral("theme")).value_or(QString()), QStringLiteral("dark"));
}

}  // namespace
}  // namespace qorvi::module::user_account
