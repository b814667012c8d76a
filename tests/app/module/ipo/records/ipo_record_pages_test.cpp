// The records page and the record detail offscreen in both themes: every
// status with its colour and glyph, the pill only for "1", the date forms,
// the empty and failure views, a row's detail arguments; the cancellation
// (one at a time per record, outcome unknown reloads and says so); the
// detail's rows, principal and allotted row, and its cancel closing the page.
#include "app/core/events/events.h"
#include "app/module/ipo/pages/ipo_record/ipo_apply_status_widget.h"
#include "app/module/ipo/pages/ipo_record/ipo_order_cancel.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_detail.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_list.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_page.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "ipo_record_fake_source.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::countNear;

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;
using test::record;
using test::tradeAccount;
using test::records;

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

QString toastText() {
  const auto& content = ui::LoadingController::instance().content();
  return content && content->status ? *content->status : QString();
}

class IpoRecordPagesTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    account = tradeAccount(QStringLiteral("8800001"));
    AccountManager::shared().updateAccountList({account});
    AccountManager::shared().updateCurrentAccount(account);
    ui::QORVLoading::dismiss();
  }
  void TearDown() override {
    IpoOrderCancel::setStepsForTesting({});
    AccountManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    ui::QORVLoading::dismiss();
  }

  std::unique_ptr<IpoRecordPage> page() {
    auto p = std::make_unique<IpoRecordPage>(std::make_unique<IpoRecordViewModel>(fake.source()), nullptr);
    p->resize(380, 900);
    return p;
  }
  bool answer(std::size_t n, core::Result<std::vector<IpoRecordItem>, core::CError> r) {
    if (!qorvi::test::waitUntil([&] { return fake.calls.size() >= n; })) return false;
    fake.calls[n - 1].held->answer(std::move(r));
    return true;
  }

  AccountPtr account;
  test::RecordingSource fake;
};

TEST_P(IpoRecordPagesTest, EveryStatusWithItsColourAndGlyphAndThePillOnlyForOne) {
  struct Case {
    const char* status;
    const char* text;
    std::optional<QRgb> colour;
  };
  const Case cases[] = {
      {"Pending", "处理中", 0xFFF1922E},  {"Opening", "申购中", 0xFFF1922E}, {"Cancelled", "已取消", 0xFFEF6666},
      {"Allotted", "已中签", 0xFF69C276}, {"UnAllotted", "未中签", 0xFF999999}, {"R", "已拒绝", 0xFFEF6666},
      {"Reject", "已拒绝", 0xFFEF6666},   {"REJECT", "已拒绝", 0xFFEF6666},  {"reject", "reject", std::nullopt},
      {"", "--", std::nullopt},
  };
  std::vector<IpoRecordItem> items;
  for (const Case& c : cases) {
    items.push_back(record(QString::fromLatin1(c.status) + QStringLiteral("-no"), QStringLiteral("02476"),
                           QString::fromLatin1(c.status), c.status == std::string("Pending") ? "1" : "0"));
  }
  items[1].enableCancel.reset();
  items[2].appDateTime = QStringLiteral("20261218");
  items[3].appDateTime = QStringLiteral("2026-12-18 10:30:00");
  auto p = page();
  ASSERT_TRUE(answer(1, records(items)));
  IpoRecordList* list = p->list();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->count() == static_cast<int>(std::size(cases)); }));
  EXPECT_EQ(p->statusView()->status(), LoadStatus::success);
  p->show();
  qorvi::test::drainEvents();
  list->resize(380, list->height());

  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(list));
  EXPECT_EQ(texts.count(QStringLiteral("取消认购")), 1);  // only the "1" record
  EXPECT_TRUE(texts.contains(QStringLiteral("1,000")) && texts.contains(QStringLiteral("股")));
  EXPECT_EQ(list->row(0).quantity, QStringLiteral("1,000股"));
  EXPECT_TRUE(texts.contains(QStringLiteral("3,535.30 HKD")));
  EXPECT_EQ(list->row(0).date, QStringLiteral("2026-12-18"));  // 14 digits
  EXPECT_EQ(list->row(2).date, QStringLiteral("2026-12-18"));  // 8 digits
  EXPECT_EQ(list->row(3).date, QStringLiteral("--"));          // dashed
  EXPECT_FALSE(list->pillRect(0).isEmpty());
  EXPECT_TRUE(list->pillRect(1).isEmpty());

  // The whole page: the title, the account band, the rows.
  const QImage page = grab(*p);
  EXPECT_FALSE(page.isNull());
  const QStringList pageTexts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(p.get()));
  EXPECT_TRUE(pageTexts.contains(QStringLiteral("新股认购记录"))) << pageTexts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(pageTexts.contains(QStringLiteral("8800001"))) << pageTexts.join(QLatin1Char('|')).toStdString();

  QImage image(list->size(), QImage::Format_ARGB32);
  list->render(&image);
  const theme::CustomColor& palette = theme::AppTheme::of(nullptr).color();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(list->row(static_cast<int>(i)).status.text, QString::fromUtf8(c.text)) << c.status;
    const QRectF row = list->rowRect(static_cast<int>(i));
    // The status line is the third of the four under the heading.
    const QRect statusLine(static_cast<int>(row.width() / 2), static_cast<int>(row.bottom() - 10 - 2 * 28 - 1),
                           static_cast<int>(row.width() / 2 - 10), 28);
    if (c.colour) {
      EXPECT_GT(countNear(image, statusLine, QColor::fromRgba(*c.colour), 40), 10) << c.status;
      EXPECT_TRUE(list->row(static_cast<int>(i)).status.glyph.has_value()) << c.status;
    } else {
      EXPECT_FALSE(list->row(static_cast<int>(i)).status.glyph.has_value()) << c.status;
      EXPECT_EQ(countNear(image, statusLine, QColor::fromRgba(0xFFEF6666), 30), 0) << c.status;
      EXPECT_GT(countNear(image, statusLine, palette.primaryText, 120), 0) << c.status;
    }
  }
}

TEST_P(IpoRecordPagesTest, EmptyShowsTheEmptyViewAndAFailedFirstLoadRetriesOnATap) {
  {
    auto p = page();
    ASSERT_TRUE(answer(1, records({})));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->statusView()->status() == LoadStatus::noData; }));
    EXPECT_FALSE(p->statusView()->text().isEmpty());
  }
  fake.calls.clear();
  auto p = page();
  p->show();
  ASSERT_TRUE(answer(1, test::failed()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->statusView()->status() == LoadStatus::failed; }));
  EXPECT_EQ(p->statusView()->text(), QStringLiteral("加载失败，点击重试"));
  click(p->statusView(), QPointF(p->statusView()->width() / 2.0, p->statusView()->height() / 2.0));
  ASSERT_TRUE(answer(2, records({record("A", "02476")})));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->list()->count() == 1; }));
  EXPECT_EQ(p->statusView()->status(), LoadStatus::success);
}

TEST_P(IpoRecordPagesTest, ARowTapOpensTheDetailWithTheEmptyNameWhenNoneWasFound) {
  auto p = page();
  fake.names = {{QStringLiteral("02476.hk"), QStringLiteral("祥云科技")}};
  ASSERT_TRUE(answer(1, records({record("A", "02476"), record("B", "01519")})));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->list()->count() == 2 && p->list()->row(1).name == "--"; }));
  const int laidOut = p->list()->rowsLaidOut();
  EXPECT_EQ(laidOut, 2);  // the name step laid nothing out again
  EXPECT_EQ(p->list()->row(0).name, QStringLiteral("祥云科技"));
  p->show();
  QVariantMap opened;
  QObject::connect(p.get(), &IpoRecordPage::detailRequested, [&](const QVariantMap& a) { opened = a; });
  click(p->list(), p->list()->rowRect(1).center());
  EXPECT_EQ(opened.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("B"));
  EXPECT_EQ(opened.value(QStringLiteral("stockCode")).toString(), QStringLiteral("01519.hk"));
  EXPECT_TRUE(opened.contains(QStringLiteral("stockName")));
  EXPECT_EQ(opened.value(QStringLiteral("stockName")).toString(), QString());
}

TEST_P(IpoRecordPagesTest, OneCancellationPerRecordAndAnUnknownOutcomeReloadsWithoutResending) {
  int sent = 0;
  int events = 0;
  streams::Subscription heard =
      events::eventBus().on<events::IpoStatusChangeEvent>([&](const events::IpoStatusChangeEvent&) { ++events; });
  bool release = false;
  core::Result<std::optional<IpoApplyResult>, core::CError> outcome =
      core::Failure<core::CError>{core::CError{.type = core::ErrorType::network, .msg = QStringLiteral("timeout"),
                                               .delivery = core::Delivery::unknown}};
  IpoRecordItem cancelled;
  IpoOrderCancel::setStepsForTesting(
      {.confirm = [](QWidget*) -> QCoro::Task<bool> { co_return true; },
       .secondFactor = {},
       .send = [&](QString, IpoRecordItem item, std::optional<QString>)
           -> QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> {
         ++sent;
         cancelled = item;
         while (!release) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
         co_return outcome;
       }});
  auto p = page();
  ASSERT_TRUE(answer(1, records({record("A", "02476", "Pending", "1")})));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->list()->count() == 1; }));
  p->show();
  p->list()->resize(380, p->list()->height());
  const QPointF pill = p->list()->pillRect(0).center();
  click(p->list(), pill);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sent == 1; }));
  EXPECT_TRUE(IpoOrderCancel::isRunning(QStringLiteral("A")));
  click(p->list(), pill);  // inert while the first runs
  qorvi::test::drainEvents(10);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(cancelled.stockCode, QStringLiteral("02476.hk"));

  release = true;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !IpoOrderCancel::isRunning(QStringLiteral("A")); }));
  EXPECT_EQ(toastText(), QStringLiteral("取消结果未知，已刷新认购记录，请核对后再操作"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return events == 1 && fake.calls.size() == 2; }));  // the list reloads
  EXPECT_EQ(sent, 1);

  // An accepted cancellation: the toast and the event.
  release = true;
  outcome = core::Success<std::optional<IpoApplyResult>>{IpoApplyResult::fromJson(Json{{"result", "Y"}})};
  click(p->list(), pill);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sent == 2 && !IpoOrderCancel::isRunning(QStringLiteral("A")); }));
  EXPECT_EQ(toastText(), QStringLiteral("认购已取消"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return events == 2; }));

  // Refused: the English reason whatever the language; no event.
  outcome = core::Success<std::optional<IpoApplyResult>>{IpoApplyResult::fromJson(
      Json{{"result", "N"}, {"errorMessageCN", "已截止"}, {"errorMessageEN", "Closed"}})};
  click(p->list(), pill);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sent == 3 && !IpoOrderCancel::isRunning(QStringLiteral("A")); }));
  EXPECT_EQ(toastText(), QStringLiteral("Closed"));
  qorvi::test::drainEvents(5);
  EXPECT_EQ(events, 2);
}

TEST_P(IpoRecordPagesTest, AnAccountGoneOrSwitchedBeforeTheCancelSendsNothing) {
  int sent = 0;
  IpoOrderCancel::setStepsForTesting(
      {.confirm = [&](QWidget*) -> QCoro::Task<bool> {
         AccountManager::shared().updateCurrentAccount(tradeAccount(QStringLiteral("8800009")));
         co_return true;
       },
       .secondFactor = {},
       .send = [&](QString, IpoRecordItem, std::optional<QString>)
           -> QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> {
         ++sent;
         co_return core::Success<std::optional<IpoApplyResult>>{std::nullopt};
       }});
  QWidget context;
  QCoro::Task<void> flow = onOrderCancel(&context, record("A", "02476.hk", "Pending", "1"), {}, account->accountNo);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !IpoOrderCancel::isRunning(QStringLiteral("A")); }));
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(toastText(), QStringLiteral("交易登录已失效"));
}

IpoRecordDetailBean detailBean(const char* type, const char* status, std::optional<QString> enableCancel) {
  IpoRecordDetailBean b;
  b.appFinancialType = QString::fromLatin1(type);
  b.status = QString::fromLatin1(status);
  b.payableAmount = 100000;
  b.financeAmount = QString::fromLatin1(type) == QStringLiteral("P") ? 90000 : 0;
  b.financePercent = 90;
  b.financeInterestFee = 65.59;
  b.applicationFee = 100;
  b.appliedQuantity = 20000;
  b.quantityAllotted = 1000;
  b.currency = QStringLiteral("HKD");
  b.orderNumber = QStringLiteral("IPO-1");
  b.stockCode = QStringLiteral("02476");
  b.applicationType = QStringLiteral("MARGIN");
  b.enableCancel = std::move(enableCancel);
  return b;
}

IpoRecordDetail::Fetch answering(IpoRecordDetailBean bean, int* asked = nullptr) {
  return [bean, asked](QString, QString, QString code, std::optional<QString>)
             -> QCoro::Task<core::Result<std::optional<IpoRecordDetailBean>, core::CError>> {
    if (asked) ++*asked;
    EXPECT_EQ(code, QStringLiteral("02476"));
    co_return core::Success<std::optional<IpoRecordDetailBean>>{bean};
  };
}

QString valueOf(const IpoRecordDetail& d, const QString& label) {
  for (const auto& [l, v] : d.rows()) {
    if (l == label) return v;
  }
  return QStringLiteral("<absent>");
}

TEST_P(IpoRecordPagesTest, TheDetailShowsItsRowsWithTheExactPrincipalAndTheAllottedRowOnlyWhenAllotted) {
  IpoRecordDetail margin(QStringLiteral("IPO-1"), QStringLiteral("02476.hk"), QStringLiteral("祥云科技"), true,
                         answering(detailBean("P", "Allotted", std::nullopt)), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return margin.bean().has_value(); }));
  EXPECT_EQ(valueOf(margin, QStringLiteral("新股名称")), QStringLiteral("祥云科技  02476"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("认购方式")), QStringLiteral("融资认购"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("认购状态")), QStringLiteral("已中签"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("分配数量")), QStringLiteral("1,000"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("认购股数")), QStringLiteral("20,000 股"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("认购金额")), QStringLiteral("100,000.00 HKD"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("本金")), QStringLiteral("10,000.00 HKD"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("融资金额")), QStringLiteral("90,000.00 HKD"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("融资比率")), QStringLiteral("90.00%"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("融资利息")), QStringLiteral("65.59 HKD"));
  EXPECT_EQ(valueOf(margin, QStringLiteral("认购手续费")), QStringLiteral("100.00 HKD"));
  EXPECT_FALSE(margin.cancelButton()->isVisibleTo(&margin));
  margin.resize(380, 800);
  EXPECT_FALSE(grab(margin).isNull());

  IpoRecordDetail cash(QStringLiteral("IPO-1"), QStringLiteral("02476.hk"), QStringLiteral("祥云科技"), false,
                       answering(detailBean("C", "UnAllotted", QStringLiteral("0"))), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cash.bean().has_value(); }));
  EXPECT_EQ(valueOf(cash, QStringLiteral("分配数量")), QStringLiteral("<absent>"));
  EXPECT_EQ(valueOf(cash, QStringLiteral("融资金额")), QStringLiteral("<absent>"));
  EXPECT_EQ(valueOf(cash, QStringLiteral("认购方式")), QStringLiteral("现金认购"));
  EXPECT_EQ(valueOf(cash, QStringLiteral("本金")), QStringLiteral("100,000.00 HKD"));
  EXPECT_EQ(valueOf(cash, QStringLiteral("认购状态")), QStringLiteral("未中签"));
  cash.resize(380, 800);
  cash.show();
  qorvi::test::drainEvents();
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&cash));
  EXPECT_FALSE(painted.contains(QStringLiteral("认购详情")));  // no title bar as the window's entry
  EXPECT_TRUE(painted.contains(QStringLiteral("未中签")));
}

TEST_P(IpoRecordPagesTest, TheDetailBeforeItsRecordAndOnAFailureShowsPlaceholders) {
  IpoRecordDetail d(QStringLiteral("IPO-1"), QStringLiteral("02476.hk"), QStringLiteral("祥云科技"), true,
                    [](QString, QString, QString, std::optional<QString>)
                        -> QCoro::Task<core::Result<std::optional<IpoRecordDetailBean>, core::CError>> {
                      co_return core::Failure<core::CError>{core::CError{.type = core::ErrorType::biz}};
                    },
                    nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toastText() == QStringLiteral("未知异常"); }));
  EXPECT_EQ(valueOf(d, QStringLiteral("新股名称")), QStringLiteral("祥云科技  --"));
  EXPECT_EQ(valueOf(d, QStringLiteral("认购金额")), QStringLiteral("-- --"));
  EXPECT_EQ(valueOf(d, QStringLiteral("本金")), QStringLiteral("-- "));
  EXPECT_EQ(valueOf(d, QStringLiteral("认购状态")), QStringLiteral("--"));
}

TEST_P(IpoRecordPagesTest, AnAcceptedCancelFromTheDetailClosesItAndTheButtonIsInertMeanwhile) {
  int asked = 0;
  int sent = 0;
  bool release = false;
  IpoOrderCancel::setStepsForTesting(
      {.confirm = [](QWidget*) -> QCoro::Task<bool> { co_return true; },
       .secondFactor = {},
       .send = [&](QString, IpoRecordItem item, std::optional<QString>)
           -> QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> {
         ++sent;
         EXPECT_EQ(item.applicationType, QStringLiteral("MARGIN"));
         while (!release) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
         co_return core::Success<std::optional<IpoApplyResult>>{IpoApplyResult::fromJson(Json{{"result", "Y"}})};
       }});
  IpoRecordDetail d(QStringLiteral("IPO-1"), QStringLiteral("02476.hk"), QString(), true,
                    answering(detailBean("P", "Pending", QStringLiteral("1")), &asked), nullptr);
  d.resize(380, 800);
  d.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return d.bean().has_value(); }));
  ASSERT_TRUE(d.cancelButton()->isVisible());
  bool closed = false;
  QObject::connect(&d, &IpoRecordDetail::closed, [&] { closed = true; });
  QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sent == 1; }));
  EXPECT_TRUE(IpoOrderCancel::isRunning(QStringLiteral("IPO-1")));
  EXPECT_FALSE(d.cancelButton()->options().enabled);
  QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
  qorvi::test::drainEvents(10);
  EXPECT_EQ(sent, 1);
  release = true;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return closed; }));
  EXPECT_EQ(sent, 1);

  // An account switch reloads the detail for the new account; an account
  // without a trade session shows no other account's application.
  AccountManager::shared().updateCurrentAccount(tradeAccount(QStringLiteral("8800002")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return asked >= 2; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return d.bean().has_value(); }));
  AccountManager::shared().updateCurrentAccount(tradeAccount(QStringLiteral("8800003"), false));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !d.bean().has_value(); }));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(d.cancelButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoRecordPagesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::ipo
