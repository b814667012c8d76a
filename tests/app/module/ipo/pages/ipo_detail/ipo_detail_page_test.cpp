// The IPO detail page offscreen in both themes over a recording source: the
// tabs embedded and by route, the title texts and flags, the bottom bar's
// values, labels and taps (the IPO window openers recorded, the trade login
// offered without one), the timeline's dates and reached steps, the cards'
// texts and lists, the prospectus link (web addresses only), the rebuild on
// a trade login without an IPO request, and what each part paints.
#include "app/core/events/events.h"
#include "app/module/ipo/config/routes.h"
#include "app/module/ipo/pages/ipo_detail/bottom_subscription_btn.h"
#include "app/module/ipo/pages/ipo_detail/company_profile.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_header.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_texts.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/ipo/step_widget.h"
#include "app/module/utils/profiles/profiles.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_detail_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "ipo_detail_fake_source.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using namespace test;
using providers::AccountManager;
using quote::ipo::AvailableItem;
using quote::ipo::CompanyProfileBean;
using quote::ipo::IPOList;
using quote::ipo::OfferingDetails;
namespace texts = detail_texts;

QImage grab(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

void click(QWidget* w, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QCoreApplication::sendEvent(w, &release);
}

QStringList paintedOf(QWidget* w) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w)); }
// Painted runs split where the script changes ("1,000 " and "股"): the whole text, joined.
QString joinedOf(QWidget* w) { return paintedOf(w).join(QString()); }

struct Opened {
  QStringList apply;
  QStringList record;
};

class IpoDetailPageTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    AccountManager::setHooks({});
    fake.answerAll();
  }
  void TearDown() override {
    page.reset();
    qorvi::test::drainEvents();
    AccountManager::setHooks({});
    AccountManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    ui::QORVLoading::dismiss();
  }

  void signIn(bool signedIn) {
    const providers::AccountPtr a = detailAccount(QStringLiteral("A1"), signedIn);
    AccountManager::shared().updateAccountList({a});
    AccountManager::shared().updateCurrentAccount(a);
  }

  IpoDetailPage& open(bool embedded, std::optional<AvailableItem> item = std::nullopt,
                      std::optional<QString> name = std::nullopt, CompanyProfile::Options profile = {}) {
    IpoDetailPage::Hooks hooks;
    hooks.showApply = [this](QString code, AvailableItem i) { opened.apply << code << i.stockName; };
    hooks.showRecodeDetail = [this](QString order, QString code, QString name) {
      opened.record << order << code << name;
    };
    hooks.profile = std::move(profile);
    hooks.source = fake.source();
    page = std::make_unique<IpoDetailPage>(QStringLiteral("02476.hk"), embedded, std::move(name), std::move(item),
                                           nullptr, std::move(hooks));
    page->resize(380, 900);
    page->show();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return fake.notice.calls.size() >= 1; }));
    qorvi::test::drainEvents();
    return *page;
  }

  DetailRecorder fake;
  Opened opened;
  std::unique_ptr<IpoDetailPage> page;
};

TEST_P(IpoDetailPageTest, EmbeddedShowsThreeTabsAndTheRouteFiveWithEveryPaneBuilt) {
  IpoDetailPage& embedded = open(true);
  EXPECT_EQ(embedded.tabs(), (QStringList{"认购", "财务", "简况"}));
  EXPECT_EQ(embedded.pane(IpoDetailPage::Pane::notice), nullptr);
  EXPECT_NE(qobject_cast<finance::Finance*>(embedded.pane(IpoDetailPage::Pane::finance)), nullptr);
  EXPECT_NE(qobject_cast<profiles::Profiles*>(embedded.pane(IpoDetailPage::Pane::briefing)), nullptr);
  EXPECT_TRUE(embedded.isPaneShown(IpoDetailPage::Pane::subscription));
  EXPECT_FALSE(embedded.isPaneShown(IpoDetailPage::Pane::finance));
  // Without an item: only the toggle.
  EXPECT_TRUE(embedded.bottomBar()->buttonRect().isEmpty());
  EXPECT_FALSE(paintedOf(embedded.bottomBar()).contains(QStringLiteral("立即认购")));

  IpoDetailPage& routed = open(false, offer(QStringLiteral("02476"), QStringLiteral("祥云科技")));
  EXPECT_EQ(routed.tabs(), (QStringList{"认购", "财务", "公告", "新闻", "简况"}));
  for (IpoDetailPage::Pane p : routed.panes()) EXPECT_NE(routed.pane(p), nullptr);
  routed.tabController()->setIndex(2);
  qorvi::test::drainEvents();
  EXPECT_EQ(routed.tabIndex(), 2);
  EXPECT_TRUE(routed.isPaneShown(IpoDetailPage::Pane::notice));
  EXPECT_FALSE(routed.isPaneShown(IpoDetailPage::Pane::subscription));
  // The header, the tab bar and the subscription pane are registered for capture.
  QStringList labels;
  for (const ui::CaptureKey& k : routed.captureController()->keys()) labels << k.key->label();
  for (const char* l : {"0", "100", "10000"}) EXPECT_TRUE(labels.contains(QString::fromLatin1(l))) << l;
  // The selected tab in medium weight.
  EXPECT_EQ(routed.tabBar()->options().selectedWeight, QFont::Medium);
  const QStringList bar = paintedOf(routed.tabBar());
  for (const char* t : {"认购", "财务", "公告", "新闻", "简况"}) EXPECT_TRUE(bar.contains(QString::fromUtf8(t))) << t;
}

TEST_P(IpoDetailPageTest, TitleTextsFlagsAndNameFallbacks) {
  struct PriceCase {
    std::optional<OfferingDetails> details;
    const char* price;
    const char* card;
  };
  const PriceCase prices[] = {
      {details(3.2, 3.6), "3.200 ~ 3.600", "3.200 ~ 3.600 HKD"}, {details(0, 3.6), "3.600", "3.600 HKD"},
      {details(3.5, 0), "3.500", "3.500 HKD"},                   {details(0, 0), "--", "-- HKD"},
      {details(1234.5, 0), "1,234.500", "1,234.500 HKD"},        {std::nullopt, "--", "-- HKD"},
  };
  for (const PriceCase& c : prices) {
    EXPECT_EQ(texts::offerPrice(c.details), QString::fromUtf8(c.price));
    EXPECT_EQ(texts::cardPrice(c.details), QString::fromUtf8(c.card));
  }
  struct FlagCase {
    const char* asset;
    const char* code;
    const char* flag;
  };
  for (const FlagCase& c : {FlagCase{"02476.hk", "02476", "assets/icons/flag_hk.png"},
                            FlagCase{"600000.sh", "600000", "assets/icons/flag_cn.png"},
                            FlagCase{"000001.sz", "000001", "assets/icons/flag_cn.png"},
                            FlagCase{"BRK.B.us", "BRK", "assets/icons/flag_us.png"},
                            FlagCase{"02476", "02476", "assets/icons/flag_hk.png"}}) {
    EXPECT_EQ(texts::code(QString::fromUtf8(c.asset)), QString::fromUtf8(c.code));
    EXPECT_EQ(texts::flagPath(QString::fromUtf8(c.asset)), QString::fromUtf8(c.flag));
  }
  // The flags come from the shared pictures.
  for (const char* f : {"flag_hk", "flag_cn", "flag_us"}) {
    EXPECT_FALSE(QPixmap(QStringLiteral(":/assets/icons/%1.png").arg(QString::fromUtf8(f))).isNull()) << f;
  }

  OfferingDetails named = details(3.2, 3.6);
  named.stockBaseInfo.stockName = QStringLiteral("ＡＢＣ科技");
  EXPECT_EQ(texts::stockName(named, QStringLiteral("页面名")), QStringLiteral("ABC科技"));
  EXPECT_EQ(texts::stockName(details(1, 1), QStringLiteral("页面名")), QStringLiteral("页面名"));
  EXPECT_EQ(texts::stockName(std::nullopt, QString()), QString());

  // On the page: the details arrive after the first frame.
  fake.offering.automatic = OfferingAnswer(core::Success(named));
  IpoDetailPage& p = open(false, std::nullopt, QStringLiteral("页面名"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p.header()->priceText() == QStringLiteral("3.200 ~ 3.600"); }));
  EXPECT_EQ(p.header()->codeText(), QStringLiteral("02476"));
  EXPECT_EQ(p.header()->nameText(), QStringLiteral("ABC科技"));
  EXPECT_EQ(p.header()->flagPath(), QStringLiteral("assets/icons/flag_hk.png"));
  const QStringList painted = paintedOf(p.header());
  EXPECT_TRUE(painted.contains(QStringLiteral("3.200 ~ 3.600")));
  EXPECT_TRUE(painted.contains(QStringLiteral("HKD")));
  EXPECT_TRUE(painted.contains(QStringLiteral("市盈率")));
}

TEST_P(IpoDetailPageTest, KeyFiguresWithAndWithoutDetails) {
  EXPECT_EQ(texts::expectMarketValue(std::nullopt), QStringLiteral("-- HKD"));
  EXPECT_EQ(texts::totalShare(std::nullopt), QStringLiteral("--"));
  EXPECT_EQ(texts::industry(std::nullopt), QStringLiteral("--"));
  OfferingDetails d;
  d.publishedData.expectMarketVal = QStringLiteral("1,234,500,000");
  d.publishedData.totalShare = 500000000;
  d.publishedData.industryName = QString();
  EXPECT_EQ(texts::expectMarketValue(d), QStringLiteral("12.35亿 HKD"));
  EXPECT_EQ(texts::totalShare(d), QStringLiteral("5.00亿"));
  EXPECT_EQ(texts::industry(d), QString());  // shown as it comes
}

TEST_P(IpoDetailPageTest, TheBarsValuesLabelsAndTaps) {
  struct ValueCase {
    const char* status;
    const char* isEffect;
    const char* order;
    BottomSubscriptionBtn::Values values;
  };
  for (const ValueCase& c : {ValueCase{"", "1", "", {true, 1, true, false}}, ValueCase{"3", "0", "N1", {true, 3, false, true}},
                             ValueCase{"x", "1", "", {true, 1, true, false}}}) {
    EXPECT_EQ(IpoDetailPage::barValues(offer("02476", "n", c.status, c.isEffect, c.order)), c.values) << c.status;
  }
  EXPECT_EQ(IpoDetailPage::barValues(std::nullopt), BottomSubscriptionBtn::Values{});

  struct LabelCase {
    bool login;
    bool order;
    int status;
    const char* label;
    bool enabled;
  };
  for (const LabelCase& c : {LabelCase{false, true, 3, "立即认购", true}, LabelCase{true, true, 3, "认购详情", true},
                             LabelCase{true, false, 1, "立即认购", true}, LabelCase{true, false, 3, "认购已截止", false}}) {
    const BottomSubscriptionBtn::Button b = BottomSubscriptionBtn::buttonFor(c.login, c.order, c.status);
    EXPECT_EQ(b.label, QString::fromUtf8(c.label));
    EXPECT_EQ(b.enabled, c.enabled);
  }

  // Taps with a trade login: isEffect alone decides.
  signIn(true);
  struct TapCase {
    const char* isEffect;
    const char* order;
    const char* status;
    const char* label;
    bool apply;
    bool record;
  };
  for (const TapCase& c : {TapCase{"1", "N9", "1", "认购详情", true, false}, TapCase{"0", "N9", "2", "认购详情", false, true},
                           TapCase{"1", "", "1", "立即认购", true, false}, TapCase{"0", "", "3", "认购已截止", false, false}}) {
    SCOPED_TRACE(c.label);
    opened = {};
    fake.ipo.automatic = IpoAnswer(core::Success(IPOList{{offer("02476", "祥云科技", c.status, c.isEffect, c.order)}}));
    IpoDetailPage& p = open(false);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return p.bottomBar()->values().hasAvailableItem; }));
    BottomSubscriptionBtn* bar = p.bottomBar();
    EXPECT_TRUE(paintedOf(bar).contains(QString::fromUtf8(c.label)));
    click(bar, bar->buttonRect().center());
    qorvi::test::drainEvents();
    EXPECT_EQ(!opened.apply.isEmpty(), c.apply);
    EXPECT_EQ(!opened.record.isEmpty(), c.record);
    if (c.apply) EXPECT_EQ(opened.apply, (QStringList{"02476", "祥云科技"}));
    if (c.record) EXPECT_EQ(opened.record, (QStringList{"N9", "02476", "祥云科技"}));
  }
}

TEST_P(IpoDetailPageTest, WithoutATradeLoginATapOffersItThenReloadsForTheAccount) {
  signIn(false);
  int dialogs = 0;
  bool signInOnDialog = false;
  AccountManager::Hooks hooks;
  hooks.showModalTradeLogin = [&](QWidget*, providers::AccountPtr a) -> QCoro::Task<bool> {
    ++dialogs;
    if (signInOnDialog && a) a->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("fresh"));
    co_return true;
  };
  AccountManager::setHooks(hooks);
  IpoDetailPage& p = open(false, offer("02476", "祥云科技", "3", "1"));
  EXPECT_EQ(p.bottomBar()->button().label, QStringLiteral("立即认购"));  // enabled without a login
  EXPECT_TRUE(p.bottomBar()->button().enabled);

  // Declined: nothing reloads, nothing opens.
  click(p.bottomBar(), p.bottomBar()->buttonRect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs == 1; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(fake.offering.calls.size(), 1u);
  EXPECT_TRUE(opened.apply.isEmpty());

  // Signed in by the dialog: the detail reloads; the form waits for the next tap.
  signInOnDialog = true;
  click(p.bottomBar(), p.bottomBar()->buttonRect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fake.offering.calls.size() == 2u; }));
  EXPECT_EQ(fake.ipo.calls.back().asked.at(2), QStringLiteral("fresh"));
  qorvi::test::drainEvents();
  EXPECT_TRUE(opened.apply.isEmpty());
  EXPECT_FALSE(ui::QORVLoading::isShow());
  // Now signed in: the status 3 item without an order reads "认购已截止".
  EXPECT_EQ(p.bottomBar()->button().label, QStringLiteral("认购已截止"));
}

TEST_P(IpoDetailPageTest, ATradeLoginWhileOpenRebuildsTheBarWithoutAnIpoRequest) {
  signIn(false);
  IpoDetailPage& p = open(false, offer("02476", "祥云科技", "2", "0", "N1"));
  EXPECT_EQ(p.bottomBar()->button().label, QStringLiteral("立即认购"));
  const std::size_t asked = fake.requests();
  signIn(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return paintedOf(p.bottomBar()).contains(QStringLiteral("认购详情")); }));
  EXPECT_EQ(fake.requests(), asked);

  // A status change in the same window reloads all five.
  events::eventBus().fire(events::IpoStatusChangeEvent{});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fake.notice.calls.size() == 2u; }));
  EXPECT_EQ(fake.ipo.calls.size(), 2u);
  EXPECT_EQ(fake.offering.calls.size(), 2u);
  EXPECT_EQ(fake.profile.calls.size(), 2u);
  EXPECT_EQ(fake.follow.calls.size(), 2u);
}

TEST_P(IpoDetailPageTest, TheToggleChangesItsIconOnlyAfterATrueAnswer) {
  fake.add.automatic.reset();
  IpoDetailPage& p = open(true);
  BottomSubscriptionBtn* bar = p.bottomBar();
  const theme::IpoDetailStyle s = theme::IpoDetailStyle::build(theme::AppTheme::of(bar).color());
  EXPECT_FALSE(bar->followed());
  EXPECT_TRUE(paintedOf(bar).contains(QStringLiteral("自选")));
  const QRect toggle = bar->toggleRect().toAlignedRect();
  EXPECT_EQ(qorvi::test::countNear(grab(*bar), toggle, s.accent, 20), 0);
  click(bar, bar->toggleRect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fake.add.calls.size() == 1u; }));
  qorvi::test::drainEvents();
  EXPECT_FALSE(bar->followed());
  fake.add.answer(1, true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bar->followed(); }));
  EXPECT_GT(qorvi::test::countNear(grab(*bar), toggle, s.accent, 20), 0);
}

TEST_P(IpoDetailPageTest, TimelineDatesAndReachedSteps) {
  using Dates = std::array<QString, StepWidget::kSteps>;
  const AvailableItem item = offer("02476", "n", "3");
  EXPECT_EQ(StepWidget::dates(item, std::nullopt),
            (Dates{"01-02", "01-05 12:00", "01-10", "01-10 16:15~18:30", "01-12"}));
  AvailableItem extended = item;
  extended.allotDate = QStringLiteral("2024-01-10");
  extended.appDealine2.clear();
  extended.tradeDate = QStringLiteral("garbage");
  EXPECT_EQ(StepWidget::dates(extended, std::nullopt), (Dates{"01-02", "--", "01-10", "01-10 16:15~18:30", "--"}));
  OfferingDetails calendar;
  calendar.newCalendar.subStartDate = QStringLiteral("20240102");
  calendar.newCalendar.subEndDate = QStringLiteral("2024-01-05 12:00:00");
  calendar.newCalendar.pubResultDate = QStringLiteral("20240110");
  calendar.newCalendar.listedDate = QStringLiteral("20240112");
  // The calendar only without an item; step 2 then as MM-dd.
  EXPECT_EQ(StepWidget::dates(std::nullopt, calendar),
            (Dates{"01-02", "01-05", "01-10", "01-10 16:15~18:30", "01-12"}));
  EXPECT_EQ(StepWidget::dates(std::nullopt, std::nullopt), (Dates{"--", "--", "--", "-- 16:15~18:30", "--"}));
  EXPECT_EQ(StepWidget::status(std::nullopt), 1);
  EXPECT_EQ(StepWidget::status(offer("1", "n", "")), 1);
  EXPECT_EQ(StepWidget::status(offer("1", "n", "4")), 4);

  StepWidget steps(item, calendar);
  steps.resize(380, steps.sizeHint().height());
  std::vector<bool> reached;
  for (const StepWidget::Step& st : steps.steps()) reached.push_back(st.reached);
  EXPECT_EQ(reached, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(steps.steps()[0].title, QStringLiteral("开始认购"));
  EXPECT_EQ(steps.steps()[4].title, QStringLiteral("上市"));
  // The grey-market step is the wider one.
  const auto rects = steps.stepRects();
  EXPECT_NEAR(rects[3].width() / rects[0].width(), 1.5, 0.01);
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTexts(&steps));
  EXPECT_TRUE(painted.contains(QStringLiteral("01-05 12:00")));
  EXPECT_TRUE(painted.contains(QStringLiteral("暗盘交易")));
  // Reached markers in the accent colour, the others only outlined.
  const theme::IpoDetailStyle s = theme::IpoDetailStyle::build(theme::AppTheme::of(&steps).color());
  const QImage image = grab(steps);
  EXPECT_GT(qorvi::test::countNear(image, rects[2].toAlignedRect(), s.accent, 20), 8);
  EXPECT_EQ(qorvi::test::countNear(image, rects[4].toAlignedRect(), s.accent, 20), 0);
  // On the page ground in either theme.
  EXPECT_GT(qorvi::test::countNear(image, steps.rect(), s.background, 4), steps.width() * steps.height() / 2);

  // Embedded without an item: the calendar; the item arriving switches to its dates.
  fake.offering.automatic = OfferingAnswer(core::Success(calendar));
  fake.ipo.automatic.reset();
  IpoDetailPage& p = open(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p.steps()->steps()[1].date == QStringLiteral("01-05"); }));
  fake.ipo.answer(1, IpoAnswer(core::Success(IPOList{{item}})));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p.steps()->steps()[1].date == QStringLiteral("01-05 12:00"); }));
  EXPECT_FALSE(p.bottomBar()->buttonRect().isEmpty());
}

TEST_P(IpoDetailPageTest, TheCardsTextsAndLists) {
  OfferingDetails d = details(3.5, 4.2);
  d.financingOverviewB.subMultiple = 12.5;
  d.publishedData.oneLotShare = 1000;
  d.publishedData.admissionFee = 3535.27;
  d.publishedData.placingShares = 50000000;
  EXPECT_EQ(texts::subMultiple(d), QStringLiteral("12.50倍 "));
  d.financingOverviewA.subMultiple = 0.0;  // present, so it wins
  EXPECT_EQ(texts::subMultiple(d), QStringLiteral("0.00倍 "));
  EXPECT_EQ(texts::oneLotShare(d), QStringLiteral("1,000 股"));
  EXPECT_EQ(texts::admissionFee(d), QStringLiteral("3,535.27 HKD"));
  EXPECT_EQ(texts::placingShares(d), QStringLiteral("5000.00万股"));
  EXPECT_EQ(texts::subMultiple(std::nullopt), QStringLiteral("--倍 "));
  EXPECT_EQ(texts::oneLotShare(std::nullopt), QStringLiteral("-- 股"));
  EXPECT_EQ(texts::admissionFee(std::nullopt), QStringLiteral("-- HKD"));
  EXPECT_EQ(texts::proportion(5.5), QStringLiteral("5.50%"));
  EXPECT_EQ(texts::proportion(std::nullopt), QStringLiteral("--%"));
  EXPECT_EQ(texts::releaseDate(QStringLiteral("20240705")), QStringLiteral("2024-07-05"));
  EXPECT_EQ(texts::releaseDate(QStringLiteral("2024-07-05")), QStringLiteral("2024-07-05"));
  EXPECT_EQ(texts::releaseDate(QStringLiteral("soon")), QStringLiteral("--"));
  EXPECT_EQ(texts::releaseDate(std::nullopt), QStringLiteral("--"));
  EXPECT_EQ(texts::participations(7), QStringLiteral("7"));
  EXPECT_EQ(texts::participations(std::nullopt), QStringLiteral("--"));

  CompanyProfileBean profile;
  profile.cornerstoneInvestor.push_back({.investor = QStringLiteral("高瓴资本"), .proportion = 5.5,
                                         .restrictedEndDate = QStringLiteral("20240705")});
  profile.cornerstoneInvestor.push_back({});
  profile.sponsor.push_back({.sponsor = QStringLiteral("中金公司"), .nearlyYearNum = 7});
  profile.sponsor.push_back({.sponsor = QStringLiteral("华泰国际")});
  fake.offering.automatic = OfferingAnswer(core::Success(d));
  fake.profile.automatic = ProfileAnswer(core::Success(profile));
  IpoDetailPage& p = open(false);
  CompanyProfile* cards = p.companyProfile();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cards->sponsors()->rows().size() == 2u; }));
  EXPECT_EQ(cards->cornerstoneInvestors()->rows(),
            (std::vector<QStringList>{{"高瓴资本", "5.50%", "2024-07-05"}, {"--", "--%", "--"}}));
  EXPECT_EQ(cards->sponsors()->rows(), (std::vector<QStringList>{{"中金公司", "7"}, {"华泰国际", "--"}}));
  // An empty underwriter list keeps its header and title row.
  EXPECT_TRUE(cards->underwriters()->rows().empty());
  const QString painted = joinedOf(cards);
  for (const char* t : {"认购信息", "招股书", "认购价格", "3.500 ~ 4.200 HKD", "发行股本", "认购倍数", "0.00倍", "每手股数",
                        "1,000 股", "最小认购金额", "3,535.27 HKD", "基石投资者", "计划认购数(股)占比", "解禁日期",
                        "保荐人", "近一年参与次数", "承销商", "名称", "高瓴资本", "5.50%"}) {
    EXPECT_TRUE(painted.contains(QString::fromUtf8(t))) << t << " in " << painted.toStdString();
  }
  EXPECT_EQ(paintedOf(cards).count(QStringLiteral("名称")), 3);
}

TEST_P(IpoDetailPageTest, TheProspectusOpensOnlyWebAddresses) {
  QList<QUrl> openedUrls;
  bool systemCanOpen = true;
  CompanyProfile::Options options;
  options.canOpen = [&](QUrl) -> QCoro::Task<bool> { co_return systemCanOpen; };
  options.open = [&](QUrl url) -> QCoro::Task<bool> {
    openedUrls << url;
    co_return true;
  };
  IpoDetailPage& p = open(false, std::nullopt, std::nullopt, options);
  CompanyProfile* cards = p.companyProfile();
  struct Case {
    std::optional<QString> address;
    bool opens;
  };
  for (const Case& c : {Case{QStringLiteral("https://web.example/static/ipo/02476_prospectus.pdf"), true},
                        Case{QStringLiteral("http://web.example/p.pdf"), true}, Case{QStringLiteral("file:///etc/passwd"), false},
                        Case{QStringLiteral("javascript:alert(1)"), false}, Case{QStringLiteral("https:///no-host"), false},
                        Case{QStringLiteral("/static/p.pdf"), false}, Case{QString(), false}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(c.address.value_or(QStringLiteral("<none>")).toStdString());
    openedUrls.clear();
    cards->setNoticeUrl(c.address);
    EXPECT_EQ(async::blockingWait(cards->openProspectus()), c.opens);
    EXPECT_EQ(openedUrls.size(), c.opens ? 1 : 0);
  }
  // An address the system cannot open is ignored.
  systemCanOpen = false;
  openedUrls.clear();
  cards->setNoticeUrl(QStringLiteral("https://web.example/p.pdf"));
  EXPECT_FALSE(async::blockingWait(cards->openProspectus()));
  EXPECT_TRUE(openedUrls.isEmpty());

  // A click on the link goes the same way; the address comes from the store.
  systemCanOpen = true;
  fake.notice.automatic = NoticeAnswer(core::Success(std::optional<QString>(QStringLiteral("https://web.example/n.pdf"))));
  async::blockingWait(p.viewModel().loadData());
  qorvi::test::drainEvents();
  OfferingInfoCard* info = cards->offeringInfo();
  click(info->childAt(info->prospectusRect().center()), info->childAt(info->prospectusRect().center())
                                                            ->mapFrom(info, QPointF(info->prospectusRect().center())));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return openedUrls.size() == 1; }));
  EXPECT_EQ(openedUrls[0], QUrl(QStringLiteral("https://web.example/n.pdf")));
}

TEST_P(IpoDetailPageTest, RendersEmbeddedAndRoutedWithEveryBarState) {
  const theme::IpoDetailStyle s = theme::IpoDetailStyle::build(theme::AppTheme::of(nullptr).color());
  // Embedded, no details: "--" everywhere, the calendar's dashes, the toggle alone.
  fake.offering.automatic = OfferingAnswer(app_core::Failure(quoteFailure()));
  IpoDetailPage& bare = open(true);
  QImage image = grab(bare);
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, 0, 380, 60), s.background, 4), 380 * 20);
  QString painted = joinedOf(&bare);
  for (const char* t : {"02476", "--", "HKD", "预计市值", "-- HKD", "总股本", "所属行业", "开始认购", "-- 16:15~18:30", "认购",
                        "财务", "简况", "自选", "认购信息", "-- HKD", "--倍"}) {
    EXPECT_TRUE(painted.contains(QString::fromUtf8(t))) << t << " in " << painted.toStdString();
  }
  EXPECT_FALSE(painted.contains(QStringLiteral("公告")));

  // By route with an open offer, signed in: the enabled accent button.
  signIn(true);
  fake.offering.automatic = OfferingAnswer(core::Success(details(3.2, 3.6)));
  fake.ipo.automatic = IpoAnswer(core::Success(IPOList{{offer("02476", "祥云科技", "1", "1")}}));
  IpoDetailPage& routed = open(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routed.bottomBar()->values().hasAvailableItem; }));
  qorvi::test::drainEvents();
  painted = joinedOf(&routed);
  for (const char* t : {"3.200 ~ 3.600", "公告", "新闻", "立即认购", "01-05 12:00"}) {
    EXPECT_TRUE(painted.contains(QString::fromUtf8(t))) << t;
  }
  // Under a short pane the page's ground shows, not the scroll area's.
  routed.resize(380, 2400);
  qorvi::test::drainEvents(30);
  const QImage tall = grab(routed);
  EXPECT_GT(qorvi::test::countNear(tall, QRect(0, 2400 - 64 - 300, 380, 200), s.background, 4), 380 * 190);
  BottomSubscriptionBtn* bar = routed.bottomBar();
  EXPECT_EQ(bar->height(), 64);
  EXPECT_EQ(bar->buttonRect().size(), QSizeF(280, 40));
  EXPECT_GT(qorvi::test::countNear(grab(*bar), bar->buttonRect().toAlignedRect(), s.accent, 10), 280 * 30);

  // Closed: the disabled colour.
  bar->setValues({true, 3, false, false});
  EXPECT_GT(qorvi::test::countNear(grab(*bar), bar->buttonRect().toAlignedRect(), s.disabled, 10), 280 * 30);
  EXPECT_TRUE(paintedOf(bar).contains(QStringLiteral("认购已截止")));
  // A tap on the disabled button does nothing.
  opened = {};
  click(bar, bar->buttonRect().center());
  qorvi::test::drainEvents();
  EXPECT_TRUE(opened.apply.isEmpty() && opened.record.isEmpty());
}

// "/ipo/ipo_detail" as the bridge's stock_detail pushes it ({"assetId", "name"}),
// with an in-process item, and the arguments it refuses.
TEST(IpoDetailRoute, BuildsTheRoutedPageAndRefusesWhatItCannotRead) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  RouterList routes;
  const navigator::RouteHandler build = routes.ipoDetail->handler();
  QWidget parent;
  auto* page = qobject_cast<IpoDetailPage*>(
      build(&parent, QVariantMap{{QStringLiteral("assetId"), QStringLiteral("02476.hk")},
                                 {QStringLiteral("name"), QStringLiteral("祥云科技")}}));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->isEmbedded());
  EXPECT_EQ(page->tabs().size(), 5);
  EXPECT_EQ(page->header()->nameText(), QStringLiteral("祥云科技"));

  const AvailableItem item = offer("02476", "祥云科技", "1", "1");
  auto* withItem = qobject_cast<IpoDetailPage*>(
      build(&parent, QVariantMap{{QStringLiteral("assetId"), QStringLiteral("02476.hk")},
                                 {QStringLiteral("availableItem"), QVariant::fromValue(item)}}));
  ASSERT_NE(withItem, nullptr);

  EXPECT_THROW((void)build(&parent, QVariantMap{}), navigator::RouteArgumentError);
  EXPECT_THROW((void)build(&parent, navigator::RouteArguments()), navigator::RouteArgumentError);
  // An item handed in as a map (a link, a page's bridge) is not converted.
  EXPECT_THROW((void)build(&parent, QVariantMap{{QStringLiteral("assetId"), QStringLiteral("02476.hk")},
                                                {QStringLiteral("availableItem"), QVariantMap{}}}),
               navigator::RouteArgumentError);
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoDetailPageTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::ipo
