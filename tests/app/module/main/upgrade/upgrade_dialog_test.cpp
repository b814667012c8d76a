// The forced dialog over a window's navigator: a click outside leaves it up,
// and the page's "Know" (a forced answer with no upgrade) pops the dialog,
// never the window under it.
#include "app/module/main/upgrade/upgrade_page.h"
#include "app/module/main/upgrade/upgrade_window.h"

#include "../../../widgets/dialog/dialog_fixture.h"

#include <QTest>

using namespace qorvi;
using namespace qorvi::upgrade;

namespace {

class UpgradeDialogTest : public test::DialogWindowTest {};

TEST_F(UpgradeDialogTest, KnowPopsTheDialogAndTheWindowStays) {
  AppUpgradeModel offer;
  offer.upgrade = false;
  offer.upgradeWay = UpgradeType::force;
  auto out = test::start(UpgradeDialog::show(home, offer));
  ASSERT_EQ(routeCount(), 2u);
  QPointer<UpgradeDialog> dialog = nav->findChild<UpgradeDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->size(), UpgradeDialog::kSize);

  QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(out->done) << "a click outside does not dismiss it";

  BottomOperation* buttons = dialog->page()->content()->buttons();
  EXPECT_TRUE(buttons->leftButtonRect().isNull()) << "no left button without an upgrade";
  QTest::mouseClick(buttons, Qt::LeftButton, Qt::NoModifier, buttons->rightButtonRect().center());
  ASSERT_TRUE(test::waitUntil([&] { return out->done; }));
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
