// The card frame and its small parts in the light and the dark desktop
// theme: the title bar's lines, the per-frame amounts switch, the currency
// menu with its flags and check mark, the empty view and the right-hand
// detail that follows the current security.
#include "app/config/statistic/assets_event.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/module/utils/tables/common_card/flag_icon.h"
#include "app/module/utils/tables/common_card/right_detail.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/tables_style.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QPointer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class CardFrameRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }

  static QColor at(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }
  static const theme::TablesStyles& styles(QWidget* w) { return theme::tablesStyles(w); }
};

TEST_P(CardFrameRender, TitleBarLinesBeforeAndBetweenActionsAndAFlagPerFrame) {
  QWidget window;
  window.resize(400, 240);
  int built = 0;
  auto* container = new CommonCardContainer(
      {.title = QStringLiteral("持仓"),
       .actionsBuilder =
           [&built](QWidget* context) -> std::optional<QList<QWidget*>> {
             // The actions are built below the frame's view model.
             EXPECT_NE(state::maybeRead<CommonCardViewModel>(context), nullptr);
             ++built;
             auto* eye = new QLabel(QStringLiteral("眼"));
             eye->setFixedWidth(40);
             auto* refresh = new QLabel(QStringLiteral("刷新"));
             refresh->setFixedWidth(48);
             return QList<QWidget*>{eye, refresh};
           },
       .childBuilder = [](QWidget*) { return new EmptyWidget; }},
      &window);
  container->setGeometry(window.rect());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(built, 1);
  CommonCardTitleBar* bar = container->card()->titleBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->height(), 32);
  ASSERT_EQ(bar->dividerCount(), 2);
  EXPECT_EQ(bar->dividers()[0]->height(), 32 - 1);
  EXPECT_LT(bar->dividers()[0]->x(), bar->dividers()[1]->x());

  const QImage shot = window.grab().toImage();
  const theme::CommonCardStyle& st = styles(bar).commonCard;
  const QPoint barOrigin = bar->mapTo(&window, QPoint());
  EXPECT_EQ(at(shot, QPointF(barOrigin) + QPointF(200, 4)), st.titleBarBg);
  EXPECT_EQ(at(shot, QPointF(bar->dividers()[0]->mapTo(&window, QPoint(0, 10)))), st.divider);
  EXPECT_EQ(at(shot, QPointF(barOrigin) + QPointF(200, 31)), st.divider) << "the bottom border";
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTexts(bar)).contains(QStringLiteral("持仓")));
  // The body: the empty view with its text.
  auto* empty = qobject_cast<EmptyWidget*>(container->card()->body());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(at(shot, QPointF(empty->mapTo(&window, QPoint(5, 5)))), styles(empty).emptyWidget.background);
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTexts(empty)).contains(QStringLiteral("暂无数据")));

  // Hiding amounts belongs to this frame alone.
  CommonCardContainer other({.title = QStringLiteral("订单"), .showTitleBar = false});
  EXPECT_EQ(other.card()->titleBar(), nullptr);
  container->viewModel().toggleAmountsHidden();
  EXPECT_TRUE(container->viewModel().amountsHidden.value());
  EXPECT_FALSE(other.viewModel().amountsHidden.value());
}

TEST_P(CardFrameRender, NoActionsNoLines) {
  for (const std::optional<QList<QWidget*>>& actions : {std::optional<QList<QWidget*>>(), std::optional(QList<QWidget*>{})}) {
    CommonCardContainer card({.title = QStringLiteral("资产"), .actionsBuilder = [actions](QWidget*) { return actions; }});
    ASSERT_NE(card.card()->titleBar(), nullptr);
    EXPECT_EQ(card.card()->titleBar()->dividerCount(), 0);
  }
}

TEST_P(CardFrameRender, TheCurrencyMenuChecksTheCurrentOneAndReportsEveryPick) {
  for (core::CurrencyType c : SwitchCurrencyContainer::kCurrencies) {
    const QPixmap flag = buildFlagIcon(c);
    ASSERT_FALSE(flag.isNull()) << flagIconPath(c).toStdString();
    EXPECT_EQ(flag.size(), QSize(14, 14));
  }
  overlay::OverlayHost window;
  window.resize(300, 300);
  auto* page = new QWidget;
  window.setContent(page);
  std::vector<core::CurrencyType> picked;
  auto* label = new QLabel(QStringLiteral("港币"));
  auto* currency = new SwitchCurrencyContainer(
      label, core::CurrencyType::CNY, [&picked](core::CurrencyType c) { picked.push_back(c); }, page);
  currency->setGeometry(20, 20, 80, 24);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  CurrencyMenuPanel panel(core::CurrencyType::CNY, [](core::CurrencyType) {});
  EXPECT_EQ(panel.size(), QSize(120, 105));
  const QImage shot = panel.grab().toImage();
  const theme::CurrencyMenuStyle& st = styles(&panel).currencyMenu;
  EXPECT_EQ(at(shot, QPointF(60, 2)), st.panelBg);
  // The check mark in the CNY row only; the flag right of its slot.
  const auto inked = [&](QRectF r) {
    for (int x = int(r.left()); x < int(r.right()); ++x) {
      for (int y = int(r.top()); y < int(r.bottom()); ++y) {
        if (shot.pixelColor(x, y) != st.panelBg) return true;
      }
    }
    return false;
  };
  const auto checkSlot = [&](int row) {
    const QRectF r = panel.rowRect(row);
    return QRectF(r.left() + st.rowLeading, r.center().y() - 7, 14, 14);
  };
  EXPECT_FALSE(inked(checkSlot(0)));
  EXPECT_TRUE(inked(checkSlot(1)));
  EXPECT_FALSE(inked(checkSlot(2)));
  const QRectF hkFlag(panel.rowRect(0).left() + st.rowLeading + 18, panel.rowRect(0).center().y() - 7, 14, 14);
  EXPECT_TRUE(inked(hkFlag));
  EXPECT_EQ(qorvi::test::textsOf(qorvi::test::paintedTexts(&panel)), (QStringList{"HKD", "CNY", "USD"}));

  // The menu opens under the switch; the current currency again still counts.
  currency->showSwitchView();
  CurrencyMenuPanel* shown = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (shown = window.findChild<CurrencyMenuPanel*>()) != nullptr; }, 2000));
  EXPECT_EQ(shown->mapTo(&window, QPoint()).y(), 44);
  QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rowRect(1).center().toPoint());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !picked.empty(); }, 2000));
  EXPECT_EQ(picked, std::vector<core::CurrencyType>{core::CurrencyType::CNY});
  const QPointer<CurrencyMenuPanel> closing(shown);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !closing || !closing->isVisible(); }, 2000));
}

TEST_P(CardFrameRender, TheRightDetailFollowsTheCurrentSecurity) {
  CurrentStockManager& current = CurrentStockManager::instance();
  current.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
  RightDetail::setStockDetailBuilder(nullptr);
  RightDetail detail;
  EXPECT_FALSE(detail.showsFund());
  EXPECT_NE(qobject_cast<EmptyWidget*>(detail.content()), nullptr);

  current.updateSelectedStock(QStringLiteral("HK0000447943"), {.addToRecentlyViewed = false});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return detail.showsFund(); }, 2000));
  auto* page = qobject_cast<webview::DesktopWebView*>(detail.content());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->url().value_or(QString()).endsWith(QStringLiteral("/detail/HK0000447943?earning=off")))
      << page->url().value_or(QString()).toStdString();

  int columns = 0;
  RightDetail::setStockDetailBuilder([&columns](QWidget* parent) {
    ++columns;
    return new QLabel(QStringLiteral("个股"), parent);
  });
  current.updateSelectedStock(QStringLiteral("00005.HK"), {.addToRecentlyViewed = false});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !detail.showsFund(); }, 2000));
  EXPECT_EQ(columns, 1);
  // Another stock keeps the column: it follows the security itself.
  current.updateSelectedStock(QStringLiteral("00388.HK"), {.addToRecentlyViewed = false});
  qorvi::test::drainEvents();
  EXPECT_EQ(columns, 1);
  RightDetail::setStockDetailBuilder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Themes, CardFrameRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module
