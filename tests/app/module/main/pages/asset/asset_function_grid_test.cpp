// The assets page's function grid: the fifteen tiles in their order with
// their captions, glyphs or pictures and colours; which tiles wait for the
// trade login; a tile whose window is not in this build opens nothing; and
// the grid's geometry and clicks.
#include "app/module/main/pages/asset/asset_function_page.h"
#include "app/module/main/pages/asset/asset_function_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

class FunctionGridTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    providers::AccountManager::shared().resetForTesting();
    AssetFunctionViewModel::setGuardForTesting([this](QWidget*, std::function<QCoro::Task<void>(QWidget*)> action) {
      guarded.push_back(std::move(action));
    });
  }
  void TearDown() override {
    AssetFunctionViewModel::setGuardForTesting({});
    AssetFunctionViewModel::setOpeners({});
    providers::AccountManager::hooks().showModalTradeLogin = {};
  }
  std::vector<std::function<QCoro::Task<void>(QWidget*)>> guarded;
};

TEST_F(FunctionGridTest, FifteenTilesInOrderWithTheirCaptionsMarksAndColours) {
  AssetFunctionContainer container;
  const auto& items = container.viewModel().items();
  ASSERT_EQ(items.size(), 15u);
  const QStringList titles{"快捷交易", "历史订单", "提款", "存款", "我的结单", "风险测评", "新股中心", "转仓记录",
                           "个人资料", "账户设置", "今日订单", "出入金记录", "eDDA", "参考汇率", "货币兑换"};
  const std::optional<char32_t> glyphs[] = {59079, 59071, {}, {}, 59074, 59075, 59080, 59078,
                                            59067, 59072, 59073, 59070, 59081, 59069, {}};
  const QRgb colours[] = {0xFFD2A257, 0xFF00C0CC, 0xFF69C276, 0xFFEF6666, 0xFF69C276, 0xFFF1922E, 0xFFEF6666, 0xFFB884E6,
                          0xFF5A86DC, 0xFFA18A8A, 0xFF7594D0, 0xFFF1922E, 0xFF5A86DC, 0xFF00C0CC, 0xFFD2A257};
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[std::size_t(i)].title(&container), titles[i]);
    EXPECT_EQ(items[std::size_t(i)].icon, glyphs[i]);
    EXPECT_EQ(items[std::size_t(i)].color.rgba(), colours[i]);
  }
  EXPECT_EQ(items[2].picture, QStringLiteral("assets/images/function_cash_out.svg"));
  EXPECT_EQ(items[3].picture, QStringLiteral("assets/images/function_cash_in.svg"));
  EXPECT_EQ(items[14].picture, QStringLiteral("assets/images/currency_exchange.svg"));
  // Every picture is in the resources.
  for (const auto& item : items) {
    if (!item.picture.isEmpty()) EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + item.picture)) << item.picture.toStdString();
  }
  // 494 wide, five square cells a row, three rows.
  AssetFunctionPage* page = container.page();
  EXPECT_EQ(page->width(), 494);
  EXPECT_NEAR(page->cellRect(5).top(), 494.0 / 5, 0.01);
  EXPECT_NEAR(page->cellRect(4).left(), 4 * 494.0 / 5, 0.01);
  EXPECT_GE(page->height(), int(3 * 494.0 / 5));
}

TEST_F(FunctionGridTest, TilesBehindTheTradeLoginWaitForItAndTheOthersRunAtOnce) {
  AssetFunctionContainer container;
  AssetFunctionPage* page = container.page();
  // History order, my statement, rollover, profile, settings, today's orders,
  // money records, eDDA, currency exchange and fast trade check the login.
  for (int tile : {0, 1, 4, 7, 8, 9, 10, 11, 12, 14}) {
    guarded.clear();
    page->activate(tile);
    EXPECT_EQ(guarded.size(), 1u) << tile;
  }
  // The exchange rates and the questionnaire do not.
  for (int tile : {5, 13}) {
    guarded.clear();
    page->activate(tile);
    test::drainEvents();
    EXPECT_TRUE(guarded.empty()) << tile;
  }
}

TEST_F(FunctionGridTest, TheRealCheckRunsNothingWhenTheTradeLoginIsCancelled) {
  AssetFunctionViewModel::setGuardForTesting({});
  int dialogs = 0;
  providers::AccountManager::hooks().showModalTradeLogin = [&](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
    ++dialogs;
    co_return true;  // closed without signing in
  };
  int opened = 0;
  AssetFunctionViewModel::setOpeners({.fastTrade = [&](std::optional<QString>) -> QCoro::Task<void> {
    ++opened;
    co_return;
  }});
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("80000001");
  providers::AccountManager::shared().updateAccountList({account});
  providers::AccountManager::shared().updateCurrentAccount(account);
  AssetFunctionContainer container;
  container.page()->activate(0);
  ASSERT_TRUE(test::waitUntil([&] { return dialogs == 1; }));
  test::drainEvents();
  EXPECT_EQ(opened, 0);
  // Signed in, the tile opens the window at once.
  account->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("session"));
  container.page()->activate(0);
  ASSERT_TRUE(test::waitUntil([&] { return opened == 1; }));
  EXPECT_EQ(dialogs, 1);
}

TEST_F(FunctionGridTest, AWindowNotInThisBuildOpensNothing) {
  AssetFunctionContainer container;
  // The IPO centre has no opener: nothing runs, nothing is guarded.
  container.page()->activate(6);
  test::drainEvents();
  EXPECT_TRUE(guarded.empty());
  // Fast trade without its window: the guarded step ends without a window.
  container.page()->activate(0);
  ASSERT_EQ(guarded.size(), 1u);
  QCoro::Task<void> step = guarded[0](&container);
  QCoro::waitFor(std::move(step));
  int ipo = 0;
  AssetFunctionViewModel::setOpeners({.ipoCenter = [&](QWidget*) -> QCoro::Task<void> {
    ++ipo;
    co_return;
  }});
  container.page()->activate(6);
  ASSERT_TRUE(test::waitUntil([&] { return ipo == 1; }));
}

TEST_F(FunctionGridTest, HoverAndAClickFollowThePointerAndLongCaptionsAreElided) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::enUS());
  AssetFunctionContainer container;
  container.show();
  AssetFunctionPage* page = container.page();
  const QPoint history = page->cellRect(1).center().toPoint();
  QTest::mouseMove(page, history);
  EXPECT_EQ(page->hoveredCell(), 1);
  QTest::mouseClick(page, Qt::LeftButton, {}, history);
  // An impatient second click within the tap interval opens nothing more.
  QTest::mouseClick(page, Qt::LeftButton, {}, history);
  EXPECT_EQ(guarded.size(), 1u);
  for (int i = 0; i < page->cellCount(); ++i) {
    const QString shown = page->shownTitle(i);
    QFont f = page->font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance(shown), page->cellRect(i).width()) << shown.toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::main
