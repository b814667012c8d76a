// The large-order split confirmation: the rule by market with the largest
// lots in both places, the child orders and the whole order's quantity, the
// scrolling body, the buttons and Escape; both themes.
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/module/utils/trade/dialogs/hk_order_split_dialog.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_form_style.h"
#include "error_guard/error_guard.h"
#include "support/painted_texts.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using qorvi::test::start;
using qorvi::test::waitUntil;

std::vector<SplitOrderItem> children(std::initializer_list<double> quantities) {
  std::vector<SplitOrderItem> out;
  for (double q : quantities) out.push_back({QStringLiteral("00700.HK"), QStringLiteral("L"), q});
  return out;
}

class SplitDialogTest : public qorvi::test::DialogWindowTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    DialogWindowTest::SetUp();
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }

  [[nodiscard]] HkOrderSplitDialog* content() const { return window.findChild<HkOrderSplitDialog*>(); }
  [[nodiscard]] QWidget* named(const char* name) const { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
  const theme::AppTheme& theme = theme::AppTheme::of(nullptr);
};

TEST_P(SplitDialogTest, TheRuleFollowsTheMarketWithTheLargestLotsTwice) {
  struct Case {
    QString symbol;
    QString rule;
  };
  for (const Case& c : {Case{QStringLiteral("00700.HK"), QStringLiteral("香港交易所单笔最大委托数量为3000手，系统将自动将您的大额订单拆分成多笔不大于3000手的订单。")},
                        Case{QStringLiteral("600519.SH"), QStringLiteral("根据中华通交易规则单笔最大委托数量为3000手，系统将自动将您的大额订单拆分成多笔不大于3000手的订单。")},
                        Case{QStringLiteral("000001.SZ"), QStringLiteral("根据中华通交易规则单笔最大委托数量为3000手，系统将自动将您的大额订单拆分成多笔不大于3000手的订单。")}}) {
    SCOPED_TRACE(c.symbol.toStdString());
    HkOrderSplitDialog dialog(children({300000}), 3000, c.symbol, 300000);
    EXPECT_EQ(dialog.ruleLabel()->text(), c.rule);
  }
}

TEST_P(SplitDialogTest, TheFooterShowsTheWholeOrderAndFiveOrdersScroll) {
  // The proposal covers less than the order: the footer still shows the order.
  auto out = start(HkOrderSplitDialog::show(home, children({3000000, 3000000, 3000000, 3000000, 1000}), 3000,
                                            QStringLiteral("00700.HK"), theme, 12500000));
  ASSERT_TRUE(waitUntil([&] { return content() != nullptr; }));
  QTest::qWait(50);
  // Runs of one script are painted apart: read joined with a mark between calls.
  const QString texts = test::textsOf(test::paintedTextsOfTree(content())).join(u'|');
  for (const char* t : {"订单|1", "订单|5", "3,000,000", "|1,000|", "12,500,000", "合计", "股数"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.toStdString();
  }
  EXPECT_FALSE(texts.contains(QStringLiteral("12,001,000")));
  // Five rows of 28 with their lines pass 140: the body stops there and scrolls.
  QScrollArea* body = content()->body();
  EXPECT_EQ(body->height(), 140);
  EXPECT_GT(body->verticalScrollBar()->maximum(), 0);
  // The header row on the header background.
  const auto& st = theme::tradeFormStyles(content()).hkSplit;
  const QImage shot = content()->table()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2 - 20, 4), st.headerBg);
  auto* ok = qobject_cast<ui::QORVDialogAction*>(named("tipsOk"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok->button(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_EQ(out->value, true);
}

TEST_P(SplitDialogTest, CancelEscapeAndTheCloseButtonGiveFalse) {
  auto cancelled = start(HkOrderSplitDialog::show(home, children({1000}), 3000, QStringLiteral("00700.HK"), theme, 1000));
  ASSERT_TRUE(waitUntil([&] { return content() != nullptr; }));
  // One row fits: no scrolling.
  EXPECT_LT(content()->body()->height(), 140);
  auto* cancel = qobject_cast<ui::QORVDialogAction*>(named("tipsCancel"));
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel->button(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return cancelled->done; }));
  EXPECT_EQ(cancelled->value, false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto escaped = start(HkOrderSplitDialog::show(home, children({1000}), 3000, QStringLiteral("00700.HK"), theme, 1000));
  ASSERT_TRUE(waitFocus(named("pcPopTipsDialog")));
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return escaped->done; }));
  EXPECT_EQ(escaped->value, false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto closed = start(HkOrderSplitDialog::show(home, children({1000}), 3000, QStringLiteral("00700.HK"), theme, 1000));
  ASSERT_TRUE(waitUntil([&] { return content() != nullptr; }));
  QTest::mouseClick(named("tipsClose"), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
  ASSERT_TRUE(waitUntil([&] { return closed->done; }));
  EXPECT_EQ(closed->value, false);
}

TEST(SplitOrderItemTest, QuantitiesReadLenientlyAndShowWholeAndGrouped) {
  EXPECT_EQ(SplitOrderItem::fromJson(Json{{"stockCode", "00700.HK"}, {"hKEXOrderType", "L"}, {"orderQty", 300000}}),
            (SplitOrderItem{QStringLiteral("00700.HK"), QStringLiteral("L"), 300000}));
  EXPECT_EQ(SplitOrderItem::fromJson(Json{{"orderQty", "1500"}}).orderQty, 1500);
  EXPECT_EQ(SplitOrderItem::fromJson(Json{{"orderQty", "x"}}).orderQty, 0);
  EXPECT_EQ(SplitOrderItem::fromJson(Json::array()).orderQty, 0);
  EXPECT_EQ(HkOrderSplitDialog::formatQuantity(3000000), QStringLiteral("3,000,000"));
  EXPECT_EQ(HkOrderSplitDialog::formatQuantity(0), QStringLiteral("0"));
  EXPECT_EQ(HkOrderSplitDialog::formatQuantity(999.6), QStringLiteral("1,000"));
}

INSTANTIATE_TEST_SUITE_P(Themes, SplitDialogTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::trade
