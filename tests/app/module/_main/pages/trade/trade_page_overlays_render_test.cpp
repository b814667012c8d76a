// The routed trade page in a window's navigator with what opens over it,
// drawn in both themes: the order-type menu of an HK normal order with the
// current type marked, and the confirmation of a modification with its rows
// (account, type, side in the fall colour, code, price, quantity, filled,
// amount, validity) and "确定修改".
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "trade_page_render_fixture.h"
#include "app/module/utils/trade/widgets/entry_select_menu.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "navigator/navigator.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/module/_main/pages/trade/trade_page_search.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QPointer>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using providers::AccountManager;
using providers::TradeManager;

providers::TradeOrder modifiedSell() {
  providers::TradeOrder o;
  o.orderId = QStringLiteral("ORD-7");
  o.orderSide = QStringLiteral("SELL");
  o.orderType = QStringLiteral("E");
  o.orderPrice = 320.2;
  o.orderQty = 200;
  o.filledQty = 0;
  o.stockCode = QStringLiteral("00700.HK");
  return o;
}

class TradePageOverlaysRenderTest : public test::TradePageThemeFixture {
protected:
  // The page as the home page of a window with its overlay.
  TradePage* host(TradePageArguments arguments) {
    window.resize(int(TradePage::kWidth), int(TradePage::kHeight));
    overlays = new overlay::OverlayHost(&window);
    overlays->setGeometry(window.rect());
    nav = new navigator::Navigator(&controller::globalNavigatorKey());
    overlays->setContent(nav);
    TradePage* page = nullptr;
    (void)navigatorWidget().push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [&page, arguments](QWidget* parent, const navigator::RouteSettings&) {
          page = new TradePage(arguments, parent);
          return page;
        },
        navigator::TransitionType::none));
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    qorvi::test::drainEvents();
    return page;
  }
  [[nodiscard]] navigator::Navigator& navigatorWidget() const { return *nav; }
  [[nodiscard]] QString texts() const {
    return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(const_cast<QWidget*>(&window))).join(QChar(u'|'));
  }

  QWidget window;
  overlay::OverlayHost* overlays = nullptr;
  navigator::Navigator* nav = nullptr;
};

TEST_P(TradePageOverlaysRenderTest, TheOrderTypeMenuOpensOverThePage) {
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  TradePage* page = host(a);
  ASSERT_NE(page, nullptr);
  module::trade::TradeOrderTypeSelect* select = page->orderTypeSelect();
  select->setOrderTypes({tables::OrderType::ELO, tables::OrderType::LO, tables::OrderType::AO});
  select->setCurrent(tables::OrderType::LO);
  ASSERT_TRUE(select->hasArrow());
  select->toggleMenu();
  qorvi::test::drainEvents();
  ASSERT_NE(select->menu(), nullptr);
  ASSERT_TRUE(select->menu()->isOpen());
  ASSERT_EQ(select->menu()->rows().size(), 3u);
  const QImage image = window.grab().toImage();
  ASSERT_FALSE(image.isNull());
  QWidget* panel = select->menu()->panel();
  ASSERT_NE(panel, nullptr);
  const QPoint inside = panel->mapTo(&window, QPoint(panel->width() - 4, 4));
  EXPECT_NE(image.pixelColor(inside).rgb(), QColor(Qt::transparent).rgb());
  const QString shown = texts();
  EXPECT_TRUE(shown.contains(QStringLiteral("竞价单"))) << shown.toStdString();
}

TEST_P(TradePageOverlaysRenderTest, TheConfirmationOfAModificationShowsItsRows) {
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  a.mode = core::TradePageMode::modify;
  a.orderData = modifiedSell();
  TradePage* page = host(a);
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->isSubmitDisabled());
  page->press(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return texts().contains(QStringLiteral("改单确认")); }, 3000))
      << texts().toStdString();
  const QString shown = texts();
  for (const char* expected : {"确定修改", "80000001", "00700.HK", "320.200", "200", "HKD", "64,040.00", "当日有效"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << " in " << shown.toStdString();
  }
  EXPECT_TRUE(page->isSubmitting());
  page->press(true);
  page->press(false);
  qorvi::test::drainEvents();
  EXPECT_EQ(shown.count(QStringLiteral("改单确认")), texts().count(QStringLiteral("改单确认")))
      << "presses while it is open start nothing";
  const QImage image = window.grab().toImage();
  ASSERT_FALSE(image.isNull());
  // The page's own ground shows at the corner beside the dialog's veil.
  EXPECT_NE(image.pixelColor(2, image.height() - 2).rgb(), theme::AppTheme::instance().color().background.rgb())
      << "the barrier dims the page";
  // Escape: the submission ends with nothing sent, before the window goes.
  QWidget* ok = nullptr;
  for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("tipsOk"))) {
    if (w->isVisible()) ok = w;
  }
  ASSERT_NE(ok, nullptr);
  QTest::keyClick(ok, Qt::Key_Escape);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !page->isSubmitting(); }, 3000));
}

TEST_P(TradePageOverlaysRenderTest, TheCodeRowsDropdownOpensUnderItWhileTheFieldIsEdited) {
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  TradePage* page = host(a);
  ASSERT_NE(page, nullptr);
  QLineEdit* field = page->search()->field();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus(Qt::MouseFocusReason);
  qorvi::test::drainEvents();
  ASSERT_TRUE(field->hasFocus());
  EXPECT_TRUE(page->isSubmitDisabled()) << "the focused search holds the buttons back";
  // Typed: the searching card (or nothing found) replaces the positions.
  QTest::keyClicks(field, QStringLiteral("zz"));
  QPointer<QWidget> dropdown;
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        dropdown = nullptr;
        for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("tradePageSearchDropdown"))) {
          if (w->isVisible() && w->height() > 60) dropdown = w;
        }
        return dropdown != nullptr;
      },
      3000));
  const QPoint under = dropdown->mapTo(&window, QPoint(dropdown->width() - 30, dropdown->height() / 2));
  EXPECT_GT(under.y(), page->search()->mapTo(&window, QPoint(0, page->search()->height())).y() - 1);
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(under).rgb(), theme::AppTheme::instance().color().panelBackground.rgb());
  // A tap on the page ends the editing and the dropdown with it.
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 4, page->height() / 2));
  qorvi::test::drainEvents();
  EXPECT_FALSE(field->hasFocus());
  EXPECT_TRUE(!dropdown || !dropdown->isVisible());
  EXPECT_EQ(field->text(), QStringLiteral("ZZ.US")) << "the typed code completed";
  EXPECT_EQ(page->figures().symbol, QStringLiteral("00700.HK")) << "only a pick changes the security";
}

INSTANTIATE_TEST_SUITE_P(Themes, TradePageOverlaysRenderTest,
                         ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const testing::TestParamInfo<const theme::ThemeType*>& info) {
                           return info.index == 0 ? "light" : "dark";
                         });

}  // namespace
}  // namespace qorvi::module::main2::trade
