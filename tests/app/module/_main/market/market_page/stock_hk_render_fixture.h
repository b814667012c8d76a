// The Hong Kong tab drawn in both themes (one state per test program, each
// with a window of its own) against the simulated market data:
// filled (four cards with their rows, the overview with the suspension
// note), still loading (answers held back) and empty (every list answered
// empty): the cards show their spinner or their empty block, and no
// "查看更多" footer without rows.
#pragma once

#include "app/quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/hk_card_frame.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/module/_main/pages/market/stock_hk_sections.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/providers/bottom_tab_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "simulator/http_reply.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace qorvi::module::main2::market::render {

// The hot card asks for its first tab on its own as well: the rank path is
// answered more than twice.
inline const QStringList kListPaths{QStringLiteral("/v3/rank/stock"), QStringLiteral("/v3/rank/stock"),
                             QStringLiteral("/v3/rank/stock"), QStringLiteral("/v3/rank/stock"),
                             QStringLiteral("/v3/rank/market/premium"), QStringLiteral("/v3/rank/ipo")};

class StockHKRenderTest : public quote::test::QuoteSimFixture {
protected:
  void TearDown() override {
    host.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    QuoteSimFixture::TearDown();
  }

  StockHK* build() {
    host = std::make_unique<QWidget>();
    auto* tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    auto* page = new StockHK(host.get());
    host->resize(420, 3200);
    page->resize(420, 3200);
    host->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    return page;
  }
  static StockHKSections* sections(StockHK* page) {
    return qobject_cast<StockHKSections*>(page->scrollArea()->widget());
  }
  // Every text the tab paints, in the order of the tree.
  static QStringList texts(StockHK* page) {
    return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->scrollArea()->widget()));
  }
  // The main-board, A/H and new-listing lists.
  static std::vector<RankListView*> lists(StockHK* page) {
    StockHKSections* s = sections(page);
    return {s->mainList(), s->ahList(), s->newList()};
  }
  static void saveBoth(StockHK* page, const QString& name, const std::function<void()>& check) {
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      SCOPED_TRACE(type->name().toStdString());
      theme::AppTheme::instance().setThemeType(*type);
      qorvi::test::drainEvents();
      const QImage image = page->scrollArea()->widget()->grab().toImage();
      image.save(QStringLiteral("stock_hk_%1_%2.png").arg(name, type->name()));
      // The card header's background is the theme's content background.
      HkCardFrame* card = sections(page)->mainCard();
      const QPoint inCard = card->mapTo(page->scrollArea()->widget(), QPoint(card->width() - 4, card->headerRect().top() + 2));
      const QColor bg = image.pixelColor(inCard);
      EXPECT_LT(std::abs(bg.lightness() - theme::AppTheme::instance().color().contentBackground.lightness()), 8);
      check();
    }
  }

  std::unique_ptr<QWidget> host;
};


}  // namespace qorvi::module::main2::market::render
