// The panel's two links over a window's navigator: the trading-session
// question mark runs the session explanation by its path, and the B-share
// note opens the risk notice as an alert.
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/utils/trade/dialogs/b_stock_trade_risk_dialog.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "error_guard/error_guard.h"
#include "hot_keys/hot_keys_manager.h"
#include "fake_order_entry_source.h"
#include "panel_owner.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::test {
namespace {

using qorvi::test::waitUntil;

// The one route the panel runs: the session explanation, recorded.
class Main2Table final : public controller::Module {
public:
  explicit Main2Table(std::shared_ptr<int> calls) {
    defineFunction(QStringLiteral("/trading_session_intro"), [calls](QVariantMap) -> QCoro::Task<QVariant> {
      ++*calls;
      co_return QVariant();
    });
  }
};

class PanelModules final : public controller::Modules {
public:
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  std::shared_ptr<Main2Table> main2 = define(QStringLiteral("/main2"), std::make_shared<Main2Table>(calls));
};

class PanelLinks : public qorvi::test::DialogWindowTest {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    DialogWindowTest::SetUp();
  }
  void TearDown() override {
    if (owner) delete owner->panel;
    owner.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    controller::AppController::resetInstance();
  }

  TradePageAssetPanel* open(bool us, bool bStock) {
    source.us = us;
    TradePageAssetPanel::Inputs in;
    in.assetId = us ? QStringLiteral("AAPL.us") : QStringLiteral("900901.sh");
    in.lotSize = 100;
    in.priceText = QStringLiteral("10.00");
    in.priceFloat = 2;
    in.isBStock = bStock;
    owner = std::make_unique<PanelOwner>(std::move(in));
    TradePageAssetPanel* panel = owner->make(&source, home);
    panel->setGeometry(0, 0, 420, 520);
    panel->show();
    return panel;
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  FakeOrderEntrySource source;
  std::unique_ptr<PanelOwner> owner;
};

TEST_F(PanelLinks, TheSessionQuestionMarkRunsTheExplanationByItsPath) {
  auto modules = std::make_shared<PanelModules>();
  controller::AppController::init({}, {}, nullptr, modules, navKey);
  TradePageAssetPanel* panel = open(/*us=*/true, /*bStock=*/false);
  ASSERT_NE(panel->sessionRow(), nullptr);
  QWidget* mark = panel->sessionRow()->questionMark();
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(mark->isVisible());
  // The whole 14-wide box is the tap area, its corner included.
  QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(0, 0));
  ASSERT_TRUE(waitUntil([&] { return *modules->calls == 1; }));
  // A press that leaves the box before its release runs nothing.
  QTest::mousePress(mark, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(mark, Qt::LeftButton, {}, QPoint(40, 2));
  qorvi::test::drainEvents();
  EXPECT_EQ(*modules->calls, 1);
  EXPECT_EQ(TradePageAssetPanel::kTradingSessionIntroPath, "/main2/trading_session_intro");
}

TEST_F(PanelLinks, TheBShareNoteOpensTheRiskNoticeAsAnAlert) {
  TradePageAssetPanel* hk = open(/*us=*/false, /*bStock=*/false);
  EXPECT_FALSE(hk->bStockLink()->isVisible());
  TradePageAssetPanel* panel = open(/*us=*/false, /*bStock=*/true);
  delete hk;
  ASSERT_TRUE(panel->bStockLink()->isVisible());
  EXPECT_EQ(panel->bStockLink()->text(), l10n::L10n().bStockTrade_risk_tips_title());
  QTest::mouseClick(panel->bStockLink(), Qt::LeftButton);
  auto notice = [&]() -> BStockTradeRiskDialog* {
    for (auto* n : window.findChildren<BStockTradeRiskDialog*>()) {
      if (n->isVisible()) return n;
    }
    return nullptr;
  };
  ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }));
  // The alert form: no opt-out tick and one confirming button.
  EXPECT_EQ(notice()->notRemindTick(), nullptr);
  QList<ui::QORVDialogAction*> buttons;
  for (auto* a : window.findChildren<ui::QORVDialogAction*>()) {
    if (a->isVisible()) buttons << a;
  }
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->button()->options().text, QStringLiteral("确认"));
  QTest::mouseClick(buttons[0]->button(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return notice() == nullptr; }));
}

}  // namespace
}  // namespace qorvi::module::trade::test
