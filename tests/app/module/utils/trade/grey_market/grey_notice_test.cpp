// The grey-market notice in the main window: shown until opted out for the
// account and the local day, the tick stored only with "我知道了", one notice
// per window at a time, the tips document as its header and text.
#include "../../../../providers/session_test_support.h"
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <QLabel>
#include <QScrollArea>

namespace qorvi::module::trade {
namespace {

using qorvi::test::start;

class GreyNotice : public qorvi::test::DialogWindowTest {
protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    stores = std::make_unique<providers::test::SessionStores>();
    clock::setDefaultClock(&fake);
    signIn(QStringLiteral("80000001"));
  }
  void TearDown() override {
    clock::setDefaultClock(nullptr);
    providers::AccountManager::shared().updateCurrentAccount(nullptr);
    providers::AccountManager::shared().updateAccountList({});
    stores.reset();
  }

  void signIn(const QString& accountNo) {
    auto account = std::make_shared<providers::Account>();
    account->accountNo = accountNo;
    providers::AccountManager::shared().updateAccountList({account});
    providers::AccountManager::shared().updateCurrentAccount(account);
  }
  [[nodiscard]] TradeGreyMarketDialog* notice() const {
    for (auto* n : window.findChildren<TradeGreyMarketDialog*>()) {
      if (ui::DialogContext::of(n).isActive()) return n;
    }
    return nullptr;
  }
  [[nodiscard]] std::optional<QString> stored() const {
    return async::blockingWait(function::TradeGreyWindowMethods::read());
  }
  void submit() {
    auto* button = notice()->findChild<ui::QORVButton*>(QStringLiteral("greyNoticeSubmit"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void tick() {
    auto* tick = notice()->findChild<QWidget*>(QStringLiteral("greyNoticeTick"));
    ASSERT_NE(tick, nullptr);
    QTest::mouseClick(tick, Qt::LeftButton, Qt::NoModifier, QPoint(4, tick->height() / 2));
  }
  // Asks and, when a notice comes up, answers it with `answer`.
  bool ask(const std::function<void()>& answer = {}) {
    auto out = start(TradeGreyMarketDialog::toastGreyMarketTips(home));
    if (out->done) return *out->value;
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return notice() != nullptr || out->done; }));
    if (answer && notice()) answer();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return out->done; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out->value.value_or(false);
  }
  // Whether a request shows the notice (answered with the button, no tick).
  bool shows() {
    bool shown = false;
    ask([&] {
      shown = true;
      submit();
    });
    return shown;
  }

  // 5 March 2024, 23:59 local time.
  clock::FakeClock fake{QDateTime(QDate(2024, 3, 5), QTime(23, 59), Qt::LocalTime).toUTC()};
  std::unique_ptr<providers::test::SessionStores> stores;
};

TEST_F(GreyNotice, TheOptOutKeyHasNoLeadingZeros) {
  EXPECT_EQ(TradeGreyMarketDialog::optOutKey(QDate(2024, 3, 5), QStringLiteral("80000001")),
            QStringLiteral("2024-3-5-80000001"));
  EXPECT_EQ(TradeGreyMarketDialog::optOutKey(QDate(2024, 12, 25), QString()), QStringLiteral("2024-12-25-"));
}

TEST_F(GreyNotice, TheButtonWithoutTheTickStoresNothingSoItShowsAgain) {
  EXPECT_TRUE(ask([&] { submit(); }));
  EXPECT_FALSE(stored().has_value());
  EXPECT_TRUE(shows());
}

TEST_F(GreyNotice, TickAndButtonOptOutForTheDayUntilMidnight) {
  EXPECT_TRUE(ask([&] {
    tick();
    EXPECT_TRUE(notice()->ticked());
    submit();
  }));
  EXPECT_EQ(stored(), QStringLiteral("2024-3-5-80000001"));
  EXPECT_FALSE(shows());
  EXPECT_TRUE(ask()) << "opted out: true without a notice";
  fake.advance(std::chrono::minutes(2));  // past local midnight
  EXPECT_TRUE(shows());
}

TEST_F(GreyNotice, TickThenEscapeGivesFalseAndStoresNothing) {
  EXPECT_FALSE(ask([&] {
    tick();
    EXPECT_TRUE(waitFocus(window.findChild<QWidget*>(QStringLiteral("pcPopTipsDialog"))));
    press(Qt::Key_Escape);
  }));
  EXPECT_FALSE(stored().has_value());
  // Ticking twice is no opt-out either.
  EXPECT_TRUE(ask([&] {
    tick();
    tick();
    submit();
  }));
  EXPECT_FALSE(stored().has_value());
}

TEST_F(GreyNotice, AnotherAccountsOptOutReplacesTheFirst) {
  ask([&] {
    tick();
    submit();
  });
  signIn(QStringLiteral("80000002"));
  ask([&] {
    tick();
    submit();
  });
  EXPECT_EQ(stored(), QStringLiteral("2024-3-5-80000002"));
  signIn(QStringLiteral("80000001"));
  EXPECT_TRUE(shows());
}

TEST_F(GreyNotice, ASecondRequestWhileOneIsUpGivesTrueAtOnce) {
  auto first = start(TradeGreyMarketDialog::toastGreyMarketTips(home));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return notice() != nullptr; }));
  EXPECT_TRUE(TradeGreyMarketDialog::showing());
  auto second = start(TradeGreyMarketDialog::toastGreyMarketTips(home));
  ASSERT_TRUE(second->done);
  EXPECT_TRUE(*second->value);
  EXPECT_EQ(window.findChildren<TradeGreyMarketDialog*>().size(), 1);
  submit();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return first->done; }));
  EXPECT_FALSE(TradeGreyMarketDialog::showing());
}

TEST_F(GreyNotice, TheTipsDocumentIsTheHeaderAndThePlainText) {
  const l10n::AppLocale locale = l10n::L10nProvider::shared().locale();
  const providers::GreyMarketPopTips& tips = providers::DocumentConfigManager::shared().popTips();
  ask([&] {
    auto* text = notice()->findChild<QLabel*>(QStringLiteral("greyNoticeText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), tips.contentMd(locale));
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    bool header = false;
    for (auto* label : window.findChildren<QLabel*>()) header = header || label->text() == tips.title(locale);
    EXPECT_TRUE(header);
    // The text scrolls rather than grow past 70 % of the window.
    auto* scroll = notice()->findChild<QScrollArea*>(QStringLiteral("greyNoticeScroll"));
    EXPECT_LE(scroll->height(), static_cast<int>(window.height() * 0.7));
    auto* button = notice()->findChild<ui::QORVButton*>(QStringLiteral("greyNoticeSubmit"));
    EXPECT_EQ(button->size(), QSize(100, 32));
    EXPECT_EQ(button->options().text, QStringLiteral("我知道了"));
    submit();
  });
}

// The notice drawn in both desktop themes: the panel, the primary button
// with its white label, the unticked then ticked box.
class GreyNoticeRender : public GreyNotice, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    GreyNotice::SetUp();
  }
  void TearDown() override {
    GreyNotice::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
};

TEST_P(GreyNoticeRender, PanelButtonAndTick) {
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  ask([&] {
    TradeGreyMarketDialog* n = notice();
    QTest::qWait(500);  // past the dialog's entrance
    auto* button = n->findChild<ui::QORVButton*>(QStringLiteral("greyNoticeSubmit"));
    auto* tickRow = n->findChild<QWidget*>(QStringLiteral("greyNoticeTick"));
    QImage shot = window.grab().toImage();
    const QPoint buttonAt = button->mapTo(&window, QPoint(6, 4));
    EXPECT_EQ(shot.pixelColor(buttonAt), c.primary);
    const QPoint panelAt = tickRow->mapTo(&window, QPoint(-12, tickRow->height() / 2));
    EXPECT_EQ(shot.pixelColor(panelAt), c.panelBackground);
    // The box: an outline before the tick, filled after.
    const QPoint boxCentre = tickRow->mapTo(&window, QPoint(8, tickRow->height() / 2));
    EXPECT_EQ(shot.pixelColor(boxCentre), c.panelBackground);
    tick();
    QTest::qWait(50);
    shot = window.grab().toImage();
    EXPECT_NE(shot.pixelColor(boxCentre), c.panelBackground);
    submit();
  });
}

INSTANTIATE_TEST_SUITE_P(Themes, GreyNoticeRender, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade
