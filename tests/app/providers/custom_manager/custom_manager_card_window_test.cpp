// The store of a card window (an engine whose window flag is not "main"):
// it takes the main window's shares, reads one without a document as the
// empty workspace, and never writes the user's box.
#include "app/module/custom/init_cc_views.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/custom_manager/system_template.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::providers::custom {
namespace {

TEST(CustomStoreInACardWindow, ReadsANullShareAsAnEmptyWorkspaceAndWritesNothing) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("custom_combine"));
  module::custom::initCCViews();
  CustomManager card;
  qorvi::test::drainEvents();
  EXPECT_FALSE(card.hasData()) << "nothing before the main window's state arrives";
  CustomPageInfo tab = SystemTemplate::getDefaultTemplate22();
  tab.tabInfo.id = 1700000000001;
  tab.tabInfo.isSystem = false;
  const CustomData document({tab}, {});
  int reloads = 0;
  auto sub = card.dataSharedSubject().listen([&](bool) { ++reloads; });
  card.applySharedData(Json{{"data", json::dump(document.toJson())}, {"showGridBg", false}});
  EXPECT_EQ(reloads, 1);
  ASSERT_TRUE(card.getCustomInfoByTabId(tab.id()));
  EXPECT_EQ(card.getCustomInfoByTabId(tab.id())->cardsInfo.size(), 4u);

  card.applySharedData(Json{{"data", "null"}, {"showGridBg", true}});
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(card.hasData());
  EXPECT_TRUE(card.data().tabList().empty());
  EXPECT_EQ(card.data().systemTemplates().size(), 8u);
  EXPECT_TRUE(card.showGridBg());

  // Changes stay in this window's copy: nothing is written here.
  card.applySharedData(Json{{"data", json::dump(document.toJson())}});
  const qint64 opened = card.openTabWithTemplate(3);
  EXPECT_TRUE(card.getCustomInfoByTabId(opened));
  card.flush();
  EXPECT_EQ(card.writesMade(), 0);
  EXPECT_FALSE(card.isWritePending());
  sub.cancel();
}

}  // namespace
}  // namespace qorvi::providers::custom
