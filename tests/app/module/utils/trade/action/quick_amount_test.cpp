// Quick quantities: the whole and the fractions of cash, purchasing power and
// position in whole lots (exact decimals), when each may be used, the hot
// keys of each side, the lines' highlight and their drawing in both themes.
#include "app/module/utils/trade/action/buy_quick_amount_row.h"
#include "app/module/utils/trade/action/quick_amount_rows.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/action/quick_amount_widget.h"
#include "app/module/utils/trade/action/sell_quick_amount_row.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/order_entry_style.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using T = QuickAmountType;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QuickAmountViewModel::FiguresSource figures(double cash, double power, double position) {
  return [=](const QString&) { return QuickAmountViewModel::AccountFigures{cash, power, position}; };
}

TEST(QuickAmountFigures, BuyTextsInWholeLots) {
  struct Case {
    const char* what;
    double cash;
    double lot;
    double price;
    int n;
    QString text;
  };
  const Case cases[] = {
      {"whole", 25000, 100, 10, 1, QStringLiteral("2,500")},
      {"half: floor(12.5) lots", 25000, 100, 10, 2, QStringLiteral("1,200")},
      {"third", 25000, 100, 10, 3, QStringLiteral("800")},
      {"quarter", 25000, 100, 10, 4, QStringLiteral("600")},
      {"price field empty", 25000, 100, 0, 1, QStringLiteral("0")},
      {"lot unknown", 25000, kNaN, 10, 1, QStringLiteral("--")},
      {"less than one lot", 900, 100, 10, 1, QStringLiteral("0")},
      // 1000.2 / 3.334 is exactly 300; a binary division floors to 299.
      {"exact decimals", 1000.2, 1, 3.334, 1, QStringLiteral("300")},
      {"US, lot 1", 1000, 1, 3, 1, QStringLiteral("333")},
      {"US, half", 1000, 1, 3, 2, QStringLiteral("166")},
      {"grouping", 1.2e8, 100, 1, 1, QStringLiteral("120,000,000")},
  };
  for (const Case& c : cases) {
    QuickAmountViewModel vm(QStringLiteral("00700.HK"), figures(c.cash, c.cash, 0));
    const QuickAmount a{T::cashCanBuy, c.n};
    EXPECT_EQ(vm.calcCashToBuy(a, c.lot, c.price), c.text) << c.what;
    EXPECT_EQ(vm.calcMaxToBuy({T::maxCanBuy, c.n}, c.lot, c.price), c.text) << c.what;
    EXPECT_EQ(vm.calcCashToBuyAmount(a, c.lot, c.price), QuickAmountViewModel::readQuantity(c.text)) << c.what;
  }
  // Cash and purchasing power are read apart.
  QuickAmountViewModel vm(QStringLiteral("00700.HK"), figures(25000, 50, 0));
  EXPECT_EQ(vm.calcCashToBuy({T::cashCanBuy, 1}, 100, 10), QStringLiteral("2,500"));
  EXPECT_EQ(vm.calcMaxToBuy({T::maxCanBuy, 1}, 100, 10), QStringLiteral("0"));
  EXPECT_EQ(vm.calcMaxToBuyAmount({T::maxCanBuy, 1}, kNaN, 10), 0);
}

TEST(QuickAmountFigures, PositionToSell) {
  QuickAmountViewModel vm(QStringLiteral("00700.HK"), figures(0, 0, 1050));
  EXPECT_EQ(vm.calcPositionToSell({T::positionCanSell, 1}, 100), 1000);
  EXPECT_EQ(vm.calcPositionToSell({T::positionCanSell, 2}, 100), 500);
  EXPECT_EQ(vm.calcPositionToSell({T::positionCanSell, 3}, 100), 300);
  EXPECT_EQ(vm.calcPositionToSell({T::positionCanSell, 4}, 100), 200);
  // Lot unknown: the whole position unrounded; the fractions give nothing.
  EXPECT_EQ(vm.calcPositionToSell({T::positionCanSell, 1}, kNaN), 1050);
  EXPECT_EQ(vm.calcPositionToSell({T::positionCanSell, 2}, kNaN), 0);
  EXPECT_EQ(vm.formatAssetQuantity(), QStringLiteral("1,050"));
  // A fractional position keeps at most two decimals.
  QuickAmountViewModel odd(QStringLiteral("AAPL.US"), figures(0, 0, 10.555));
  EXPECT_EQ(odd.calcPositionToSell({T::positionCanSell, 1}, kNaN), 10.56);
  // No account: all zero.
  QuickAmountViewModel none(QStringLiteral("00700.HK"), figures(0, 0, 0));
  EXPECT_EQ(none.formatAssetQuantity(), QStringLiteral("0"));
  EXPECT_EQ(none.calcCashToBuy({T::cashCanBuy, 1}, 100, 10), QStringLiteral("0"));
}

TEST(QuickAmountFigures, EnableRule) {
  EXPECT_TRUE(QuickAmountViewModel::enable(1, QStringLiteral("1,200"), T::cashCanBuy, 100));
  EXPECT_FALSE(QuickAmountViewModel::enable(1, QStringLiteral("0"), T::cashCanBuy, 100));
  EXPECT_FALSE(QuickAmountViewModel::enable(2, QStringLiteral("--"), T::maxCanBuy, kNaN));
  EXPECT_TRUE(QuickAmountViewModel::enable(1, QStringLiteral("1,050"), T::positionCanSell, kNaN));
  EXPECT_FALSE(QuickAmountViewModel::enable(3, QStringLiteral("1,050"), T::positionCanSell, kNaN));
  EXPECT_TRUE(QuickAmountViewModel::enable(3, QStringLiteral("1,050"), T::positionCanSell, 100));
  EXPECT_EQ(QuickAmountViewModel::hotKeyTable().size(), 12u);
  EXPECT_EQ(QuickAmountViewModel::hotKeyTable().at(QStringLiteral("tradeFillThirdMaxBuy")),
            (QuickAmount{T::maxCanBuy, 3}));
}

class QuickAmountRowsTest : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    window.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST_P(QuickAmountRowsTest, BuyRowTextsClicksAndItsOwnHotKeysOnly) {
  QuickAmountViewModel vm(QStringLiteral("00700.HK"), figures(25000, 50000, 1050));
  QList<double> written;
  QWidget* built = buildQuickAmountRow(&vm, core::TradeBuySellDirection::buy,
                                       {.price = 10, .lotSize = 100, .hotKeyEnable = true,
                                        .onAmountChange = [&](double q) { written << q; }},
                                       window.get());
  auto* row = qobject_cast<BuyQuickAmountRow*>(built);
  ASSERT_NE(row, nullptr);
  row->setGeometry(0, 0, 360, row->height());
  window->resize(360, 60);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(row->height(), 56);
  EXPECT_EQ(row->cashLine()->quantityText(), QStringLiteral("2,500"));
  EXPECT_EQ(row->maxLine()->quantityText(), QStringLiteral("5,000"));
  EXPECT_EQ(row->maxLine()->geometry().top() - row->cashLine()->geometry().bottom() - 1, 8);
  EXPECT_EQ(row->cashLine()->buttonRect(1).width() * 4, 195);
  EXPECT_EQ(QuickAmountWidget::buttonText(1), QStringLiteral("全仓"));

  QTest::mouseClick(row->cashLine(), Qt::LeftButton, {}, row->cashLine()->buttonRect(2).center().toPoint());
  EXPECT_EQ(written, QList<double>{1200});
  EXPECT_TRUE(row->cashLine()->isButtonSelected(2));
  EXPECT_FALSE(row->maxLine()->isButtonSelected(2));

  // Through the key manager; the sell keys do nothing on the buy row.
  EXPECT_TRUE(row->listensToHotKeys());
  for (const char* id : {"tradeFillFourthMaxBuy", "tradeFillHalfMaxSell"}) {
    (void)QCoro::waitFor(hot_keys::HotKeysManager::instance().register_(
        hot_keys::HotKey(QString::fromLatin1(id), hot_keys::KeyCode::keyF, hot_keys::KeyModifiers{hot_keys::KeyModifier::alt},
                         hot_keys::HotKeyScope::system)));
  }
  platform.press(QStringLiteral("tradeFillFourthMaxBuy"));
  EXPECT_EQ(written, (QList<double>{1200, 1200}));
  EXPECT_TRUE(row->maxLine()->isButtonSelected(4));
  platform.press(QStringLiteral("tradeFillHalfMaxSell"));
  EXPECT_EQ(written.size(), 2);
  vm.removeHighlight();
  EXPECT_FALSE(row->maxLine()->isButtonSelected(4));
}

TEST_P(QuickAmountRowsTest, DisabledButtonsIgnoreTapsAndKeysAndHotKeysFollowTheFlag) {
  QuickAmountViewModel vm(QStringLiteral("00700.HK"), figures(25000, 50000, 1050));
  QList<double> written;
  auto* sell = new SellQuickAmountRow(&vm, [&](const QuickAmount& a) { written << vm.calcPositionToSell(a, kNaN); },
                                      kNaN, false, window.get());
  sell->setGeometry(0, 0, 360, 24);
  window->resize(360, 30);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_FALSE(sell->listensToHotKeys());
  EXPECT_EQ(sell->positionLine()->quantityText(), QStringLiteral("1,050"));
  EXPECT_TRUE(sell->positionLine()->isButtonEnabled(1));
  EXPECT_FALSE(sell->positionLine()->isButtonEnabled(2));
  QTest::mouseClick(sell->positionLine(), Qt::LeftButton, {}, sell->positionLine()->buttonRect(3).center().toPoint());
  sell->onHotKey(QStringLiteral("tradeFillHalfMaxSell"));
  EXPECT_TRUE(written.isEmpty());
  EXPECT_FALSE(vm.highlight().has_value());
  sell->onHotKey(QStringLiteral("tradeFillMaxSell"));
  EXPECT_EQ(written, QList<double>{1050});
}

// Selected in gold over a 5 % gold fill, disabled faded, in both themes.
TEST_P(QuickAmountRowsTest, RendersSelectedEnabledAndDisabledButtons) {
  const theme::QuickAmountStyle s;
  QuickAmountViewModel vm(QStringLiteral("00700.HK"), figures(25000, 0, 0));
  QuickAmountWidget line(T::cashCanBuy, QStringLiteral("现金可买："), QStringLiteral("2,500"), &vm, 100, {});
  QuickAmountWidget off(T::maxCanBuy, QStringLiteral("最大可买："), QStringLiteral("0"), &vm, 100, {});
  for (QuickAmountWidget* w : {&line, &off}) w->resize(360, 24);
  vm.setHighlight({T::cashCanBuy, 2});
  const QImage shot = line.grab().toImage();
  const QImage dim = off.grab().toImage();
  // The selected button's left border is gold; its inside is tinted by the fill.
  const QRectF selected = line.buttonRect(2);
  int gold = 0;
  for (int x = int(selected.left()); x < int(selected.right()); ++x) {
    const QColor c = shot.pixelColor(x, 0);
    gold += std::abs(c.red() - s.selected.red()) < 40 && std::abs(c.green() - s.selected.green()) < 40 ? 1 : 0;
  }
  EXPECT_GT(gold, int(selected.width()) / 2);
  // Text ink: enabled buttons carry more contrast than the disabled line's.
  auto ink = [&](const QImage& img, const QRectF& box) {
    int n = 0;
    const QRgb bg = img.pixel(int(box.left()) + 3, 3);
    for (int x = int(box.left()) + 4; x < int(box.right()) - 4; ++x)
      for (int y = 6; y < 18; ++y) {
        const QColor c = img.pixelColor(x, y);
        n += std::abs(c.lightness() - QColor(bg).lightness());
      }
    return n;
  };
  EXPECT_GT(ink(shot, line.buttonRect(3)), ink(dim, off.buttonRect(3)));
}

INSTANTIATE_TEST_SUITE_P(Themes, QuickAmountRowsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade
