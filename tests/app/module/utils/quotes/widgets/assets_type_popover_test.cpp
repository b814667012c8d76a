// The badge explanations: a click on the badge row opens one row per badge,
// and a click on a row closes the popover.
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/module/utils/quotes/widgets/assets_type_popover.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover.h"
#include "error_guard/error_guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

using namespace qorvi;
using namespace qorvi::module::quotes;

namespace {

TEST(AssetsTypePopoverTest, BadgeRowOpensItsExplanationsAndARowClosesThem) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  overlay::OverlayHost host;
  host.resize(600, 400);
  auto* page = new QWidget;
  host.setContent(page);
  auto* row = new AssetTypes(QStringLiteral("AAPL.US"), quote::MarketType::us, QMargins(),
                             quote::AssetTargetType::stock, true, page);
  row->resize(row->sizeHint());
  row->move(100, 100);
  host.show();
  (void)QTest::qWaitForWindowExposed(&host);
  const std::vector<AssetKindItem> items = row->items();
  ASSERT_FALSE(items.empty());

  // The popover covers the row and takes its clicks.
  EXPECT_EQ(row->popover()->geometry(), row->rect());
  QTest::mouseClick(row->popover(), Qt::LeftButton, {}, QPoint(10, 8));
  ASSERT_TRUE(row->popover()->isOpen());
  auto* popover = host.findChild<AssetsTypePopover*>();
  ASSERT_NE(popover, nullptr);
  ASSERT_EQ(popover->actions().size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(popover->actions()[i]->item(), items[i]);

  QTest::mouseClick(popover->actions().front(), Qt::LeftButton, {}, QPoint(5, 5));
  QTRY_VERIFY(!row->popover()->isOpen());
}

}  // namespace
