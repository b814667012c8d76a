// The order entry's selectors and the market-order tip: the order-type
// field with its drop-down (placement, ticked row, choice, Tab), the US
// session field (two entries, label on modifications, the after-hours text)
// and the MO/AO tip with its per-account, per-type opt-out; both themes.
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/core/storage/app_storage.h"
#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/trade/widgets/entry_select_menu.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/module/utils/trade/widgets/trade_page_order_type_tips.h"
#include "app/module/utils/trade/widgets/us_trading_session_selector.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "storage/preferences.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using qorvi::test::start;
using qorvi::test::waitUntil;
using O = tables::OrderType;
using core::UsTradingSession;

class EntrySelectors : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    window.resize(500, 400);
    host = new overlay::OverlayHost(&window);
    host->setGeometry(window.rect());
    page = new QWidget;
    host->setContent(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }

  QWidget window;
  overlay::OverlayHost* host = nullptr;
  QWidget* page = nullptr;
};

TEST_P(EntrySelectors, OrderTypeMenuPlacementChoiceAndTab) {
  QList<O> chosen;
  auto* select = new TradeOrderTypeSelect({O::ELO, O::MO, O::LO}, O::ELO, [&](O t) { chosen << t; }, page);
  select->setGeometry(100, 50, 200, 32);
  select->show();
  EXPECT_TRUE(select->hasArrow());
  QTest::mouseClick(select, Qt::LeftButton, {}, QPoint(20, 16));
  ASSERT_TRUE(select->isMenuOpen());
  QWidget* panel = select->menu()->panel();
  ASSERT_NE(panel, nullptr);
  // 2 below, 12 to the left, 12 wider, 32 per row.
  EXPECT_EQ(host->rectOf(panel), QRectF(88, 84, 212, 96));
  ASSERT_EQ(select->menu()->rows().size(), 3u);
  EXPECT_TRUE(select->menu()->rows()[0].checked);
  EXPECT_EQ(select->menu()->rows()[1].title, QStringLiteral("市价单(MKT)"));
  // Painted in both themes: the rows' texts are where they belong.
  bool third = false;
  for (const auto& t : qorvi::test::paintedTexts(panel)) {
    // Mixed scripts are drawn in runs: the third row starts with its own.
    if (t.text == QStringLiteral("限价单")) third = t.rect.top() >= 64 && t.rect.bottom() <= 96;
  }
  EXPECT_TRUE(third);

  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, 48));
  EXPECT_FALSE(select->isMenuOpen());
  EXPECT_EQ(chosen, QList<O>{O::MO});
  EXPECT_EQ(select->displayed(), O::MO);

  // Tab closes without a choice.
  select->toggleMenu();
  ASSERT_TRUE(select->isMenuOpen());
  QTest::keyClick(select->menu()->panel(), Qt::Key_Tab);
  EXPECT_FALSE(select->isMenuOpen());
  EXPECT_EQ(chosen.size(), 1);

  // The panel's later current type is displayed; a single type is a label.
  select->setCurrent(O::LO);
  EXPECT_EQ(select->displayed(), O::LO);
  auto* single = new TradeOrderTypeSelect({O::G}, O::G, {}, page);
  single->toggleMenu();
  EXPECT_FALSE(single->isMenuOpen());
  EXPECT_FALSE(single->hasArrow());
}

TEST_P(EntrySelectors, UsSessionTwoEntriesLabelOnModifyAndTheAfterHoursText) {
  QList<UsTradingSession> changed;
  auto* selector = new UsTradingSessionSelector({.session = std::nullopt, .onChanged = [&](UsTradingSession s) { changed << s; }},
                                                page);
  selector->setGeometry(100, 100, 260, 32);
  selector->show();
  EXPECT_EQ(selector->shown(), UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour);
  EXPECT_EQ(selector->text(), QStringLiteral("盘前+盘中+盘后 (美东4:00-20:00)"));
  selector->toggleMenu();
  ASSERT_TRUE(selector->isMenuOpen());
  const auto& rows = selector->menu()->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, QStringLiteral("盘中 (美东9:30-16:00)"));
  EXPECT_TRUE(rows[1].checked);
  selector->menu()->choose(0);
  EXPECT_EQ(changed, QList{UsTradingSession::regularTradingHour});
  EXPECT_EQ(selector->shown(), UsTradingSession::regularTradingHour);

  auto* modify = new UsTradingSessionSelector(
      {.session = UsTradingSession::preMarketAndRegularTradingHour, .isModify = true}, page);
  modify->toggleMenu();
  EXPECT_FALSE(modify->isMenuOpen());
  EXPECT_EQ(modify->text(), QStringLiteral("盘前+盘中 (美东4:00-16:00)"));
  // The switch on: the extended session ends at 19:45 (English text as listed).
  EXPECT_EQ(UsTradingSessionExtensions::desc(UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour, true),
            QStringLiteral("盘前+盘中+盘后 (美东4:00-19:45)"));
  l10n::L10n::load(QStringLiteral("en_US"));
  EXPECT_TRUE(UsTradingSessionExtensions::desc(UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour, true)
                  .endsWith(QStringLiteral("(7:30 - 19:45 EST)")));
  l10n::L10n::load(QStringLiteral("zh_CN"));
}

INSTANTIATE_TEST_SUITE_P(Themes, EntrySelectors, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

class OrderTypeTipsTest : public qorvi::test::DialogWindowTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    core::AppStorage::instance().setFolder(dir.path());
    DialogWindowTest::SetUp();
    setAccount(QStringLiteral("A1"));
  }
  void TearDown() override {
    providers::AccountManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  static void setAccount(const QString& accountNo) {
    auto account = std::make_shared<providers::Account>();
    account->accountNo = accountNo;
    providers::AccountManager::shared().updateAccountList({account});
    providers::AccountManager::shared().updateCurrentAccount(account);
  }
  [[nodiscard]] TradePageOrderTypeTips* tips() const {
    for (auto* t : window.findChildren<TradePageOrderTypeTips*>()) {
      if (t->isVisible()) return t;
    }
    return nullptr;
  }
  void settle() {
    EXPECT_TRUE(waitUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return window.findChildren<TradePageOrderTypeTips*>().isEmpty();
    }));
  }
  QTemporaryDir dir;
};

TEST_P(OrderTypeTipsTest, TickSavedAtOncePerAccountAndTypeCancelStillOptsOut) {
  auto first = start(TradePageOrderTypeTips::show(home, O::MO));
  ASSERT_TRUE(waitUntil([&] { return tips() != nullptr; }));
  EXPECT_EQ(tips()->title(), QStringLiteral("市价单(MKT)提醒"));
  EXPECT_TRUE(waitUntil([&] { return tips()->continueButton()->hasFocus(); }));
  // The warning picture in the theme's orange; title and content painted.
  QWidget* icon = tips()->findChild<QWidget*>(QStringLiteral("orderTypeTipsIcon"));
  ASSERT_NE(icon, nullptr);
  const QImage shot = icon->grab().toImage();
  EXPECT_EQ(shot.pixelColor(4, icon->height() / 2).rgb(), QColor::fromRgba(GetParam() ? 0xFFF1922E : 0xFFF29B41).rgb());
  EXPECT_FALSE(tips()->findChild<QLabel*>(QStringLiteral("orderTypeTipsContent"))->text().isEmpty());
  // Continue's label in the ink of coloured fills.
  const QImage proceed = tips()->continueButton()->grab().toImage();
  EXPECT_GT(qorvi::test::countNear(proceed, proceed.rect(), theme::onFillStyle().ink, 30), 5);
  tips()->toggleTick();
  tips()->toggleTick();  // ticked and unticked: no entry left
  EXPECT_FALSE(TradePageOrderTypeTips::isNotRemind(QStringLiteral("A1"), O::MO));
  tips()->toggleTick();
  EXPECT_TRUE(TradePageOrderTypeTips::isNotRemind(QStringLiteral("A1"), O::MO));
  QTest::mouseClick(tips()->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return first->done; }));
  EXPECT_EQ(first->value, false);
  settle();

  // Switched off for MO under A1: yields at once; still shown for AO and for B.
  auto again = start(TradePageOrderTypeTips::show(home, O::MO));
  EXPECT_TRUE(again->done);
  EXPECT_EQ(again->value, true);
  auto auction = start(TradePageOrderTypeTips::show(home, O::AO));
  ASSERT_TRUE(waitUntil([&] { return tips() != nullptr; }));
  EXPECT_EQ(tips()->title(), QStringLiteral("竞价单风险提示"));
  // Enter on the focused Continue.
  ASSERT_TRUE(waitUntil([&] { return tips()->continueButton()->hasFocus(); }));
  press(Qt::Key_Down);
  EXPECT_FALSE(auction->done);
  press(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return auction->done; }));
  EXPECT_EQ(auction->value, true);
  settle();
  setAccount(QStringLiteral("B2"));
  auto other = start(TradePageOrderTypeTips::show(home, O::MO));
  ASSERT_TRUE(waitUntil([&] { return tips() != nullptr && tips()->continueButton()->hasFocus(); }));
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return other->done; }));
  EXPECT_EQ(other->value, false);
  EXPECT_EQ(TradePageOrderTypeTips::preferenceKey(QStringLiteral("B2"), O::AO), QStringLiteral("tradeAuctionOrderTips_B2"));
}

INSTANTIATE_TEST_SUITE_P(Themes, OrderTypeTipsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade
