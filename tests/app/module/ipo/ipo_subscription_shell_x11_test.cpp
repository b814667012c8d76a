// An IPO subscription in the signed-in shell (main/shell_x11_fixture.h) with
// the demo cash account signed in for trading, over TLS against the simulated
// broker's IPO book, everything after the form's push driven through xdotool:
// margin and a group-A quantity chosen on the form, the short HKD balance
// warned about and gone past, the risk statement ticked, a double click on
// the submit button sends one application and shows the success page; its
// link lists the application as pending, and its cancellation confirmed
// shows "认购已取消" and the cancelled state. A second application whose
// answer is lost says the outcome is unknown, shows the records, and is sent
// once.
#include "../main/shell_x11_fixture.h"
#include "ipo_shell_broker.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/ipo/pages/ipo_offering/bottom_next.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_result_view.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_success.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_confirm_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_submit_button.h"
#include "app/module/ipo/pages/ipo_offering/offering_sections.h"
#include "app/module/ipo/pages/ipo_offering/quantity_sheet.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_list.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_page.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/module/ipo/view_model/ipo_record_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/ipo/available_item.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/ipo_book.h"
#include "simulator/ipo_routes.h"
#include "simulator/trade_routes.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::waitUntil;
using sim::OrderScript;

const QString kAccount = QString::fromLatin1(sim::kDemoCashAccount);
const QString kNewIpoOrder = QString::fromLatin1(sim::kIpoNewOrderPath);
const QString kCancelIpoOrder = QString::fromLatin1(sim::kIpoCancelOrderPath);
constexpr int kWaitMs = 15000;

class IpoSubscriptionShellX11Test : public main::test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, [](sim::Simulator& s, sim::UserBook& users) {
                  const test::IpoShellBroker broker = test::IpoShellBroker::install(s, users, kAccount);
                  trade = broker.trade;
                  tradeRoutes = broker.tradeRoutes;
                  book = broker.book;
                  ipoRoutes = broker.ipoRoutes;
                  s.setStrictSignatures(true);
                }});
    if (!started()) return;
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    providers::AccountManager& accounts = providers::AccountManager::shared();
    ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; },
                          qorvi::test::MainWindowApp::kStartTimeoutMs));
    ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
    ASSERT_TRUE(waitUntil([&] { return accounts.account() && accounts.account()->accountNo == kAccount; }, kWaitMs));
    // 200 HKD free beside what the earlier applications hold: short of any
    // principal, while the IPO credit line keeps the purchasing power.
    trade->setCash(kAccount, QStringLiteral("HKD"), double(book->heldCents(kAccount)) / 100.0 + 200.0);
    // Every toast and error the window shows, as it shows it.
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, [] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) {
        shownTexts.append(*content->status);
      }
    });
  }
  static void TearDownTestSuite() {
    if (navigator()) navigator()->popUntil([](const navigator::Route&) { return false; });
    stopShell();
  }

  static navigator::Navigator* navigator() {
    return qobject_cast<navigator::Navigator*>(controller::globalNavigatorKey().currentState());
  }
  template <class W>
  static W* top() {
    navigator::Navigator* nav = navigator();
    if (nav == nullptr || nav->isAnimating()) return nullptr;
    const auto route = nav->topRoute();
    auto* page = route ? qobject_cast<W*>(route->widget()) : nullptr;
    return page && page->isVisible() ? page : nullptr;
  }
  static void settle(int ms) {
    QTest::qWait(ms);
    qorvi::test::drainEvents();
  }
  static void clickAt(const QWidget* widget, const QRectF& local, int times = 1) {
    ASSERT_FALSE(local.isEmpty());
    ASSERT_TRUE(widget->rect().contains(local.center().toPoint()))
        << "outside the widget: " << local.center().x() << "," << local.center().y();
    ASSERT_TRUE(qorvi::test::clickWidget(widget, local.center().toPoint(), times));
  }
  // The visible dialog's button with that text.
  static ui::QORVButton* dialogButton(const QString& text) {
    for (ui::QORVDialog* dialog : view().findChildren<ui::QORVDialog*>()) {
      if (!dialog->isVisible()) continue;
      for (ui::QORVButton* button : dialog->findChildren<ui::QORVButton*>()) {
        if (button->isVisible() && button->options().text == text) return button;
      }
    }
    return nullptr;
  }
  [[nodiscard]] static bool shown(const QString& text) { return shownTexts.contains(text); }
  [[nodiscard]] static int posts(const QString& path) { return ipoRoutes->orderPosts(path); }

  // The form pushed as the IPO centre pushes it, with the broker's item.
  static IpoOfferingPage* openForm() {
    const quote::ipo::AvailableItem item = quote::ipo::AvailableItem::fromJson(
        book->availableItem(*book->offer(QStringLiteral("02476")), kAccount, sim::IpoBook::now()));
    async::spawn(controller::AppController::instance()->push(
        QStringLiteral("/ipo/ipo_apply"), QVariantMap{{QStringLiteral("stockCode"), QStringLiteral("02476.hk")},
                                                      {QStringLiteral("availableItem"), QVariant::fromValue(item)}}));
    IpoOfferingPage* form = nullptr;
    waitUntil([&] { return (form = top<IpoOfferingPage>()) != nullptr; }, kWaitMs);
    if (form) {
      waitUntil([&] { return form->viewModel().store().applyDetail->has_value(); }, kWaitMs);
      settle(300);
    }
    return form;
  }

  // On the form: "融资认购", the quantity row, the second group-A row of the
  // sheet; "下一步" and "继续" in the balance warning. Gives the confirmation.
  static void applyOnForm(IpoOfferingPage* form, IpoOfferingConfirmPage** confirm) {
    const l10n::L10n t = l10n::L10n::of(nullptr);
    OfferInfoSection* ways = form->offerInfo();
    ASSERT_TRUE(waitUntil([&] { return !ways->marginRowRect().isEmpty(); }, kWaitMs)) << "no margin row";
    clickAt(ways, ways->marginRowRect());
    ASSERT_TRUE(waitUntil([&] { return form->viewModel().store().offerType.value() == OfferType::SF; }, kWaitMs));

    IntentSelectorSection* quantity = form->intentSelector();
    clickAt(quantity, quantity->chosenRowRect());
    QuantitySheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
          sheet = view().findChild<QuantitySheet*>();
          return sheet && sheet->isVisible();
        },
        kWaitMs));
    settle(400);  // the sheet has slid in
    EXPECT_EQ(sheet->currentTab(), 0);
    QuantityList* groupA = sheet->list(0);
    ASSERT_NE(groupA, nullptr);
    ASSERT_GE(groupA->items().size(), 2u);
    ASSERT_TRUE(groupA->isSelectable(1));
    const ShareBoundsItem picked = groupA->items()[1];
    EXPECT_EQ(groupA->rowText(1).left(4), QStringLiteral("2手2,"));
    clickAt(groupA->viewport(), groupA->rowRect(1));
    ASSERT_TRUE(
        waitUntil([&] { return view().findChild<QuantitySheet*>() == nullptr || !sheet->isVisible(); }, kWaitMs))
        << "the sheet stayed open";
    ASSERT_TRUE(waitUntil(
        [&] {
          const auto& chosen = form->viewModel().store().selectedItem.value();
          return chosen && chosen->shareQty == picked.shareQty;
        },
        kWaitMs));
    EXPECT_TRUE(form->intentSelector()->chosenText().startsWith(QStringLiteral("2手")))
        << form->intentSelector()->chosenText().toStdString();
    settle(200);

    ui::QORVButton* next = form->bottomNext()->nextButton();
    ASSERT_TRUE(waitUntil([&] { return next->options().enabled; }, kWaitMs)) << "下一步 stayed disabled";
    clickAt(next, next->rect());
    ui::QORVButton* goOn = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (goOn = dialogButton(t.ipo_balance_confirm_continue())) != nullptr; }, kWaitMs))
        << "no balance warning";
    settle(400);
    clickAt(goOn, goOn->rect());
    ASSERT_TRUE(waitUntil([&] { return (*confirm = top<IpoOfferingConfirmPage>()) != nullptr; }, kWaitMs));
    EXPECT_EQ((*confirm)->offeringInfo().applicationType, QStringLiteral("1"));
    EXPECT_EQ((*confirm)->offeringInfo().applyQuantity, picked.shareQty);
    EXPECT_EQ((*confirm)->offeringInfo().accountNo, kAccount);
    settle(300);
  }

  // The tick box, then the submit button clicked `times` times.
  static void submit(IpoOfferingConfirmPage* confirm, int times) {
    ui::Checker* box = confirm->checker();
    clickAt(box, box->rect());
    ASSERT_TRUE(waitUntil([&] { return confirm->agreed(); }, kWaitMs)) << "the tick box did not take the click";
    settle(250);  // the button's colour has come on
    IpoSubmitButton* button = confirm->submitButton();
    clickAt(button, button->rect(), times);
  }

  // The records page's row of the latest 02476 application.
  static int rowOf02476(IpoRecordPage* records) {
    IpoRecordList* list = records->list();
    for (int i = 0; i < list->count(); ++i) {
      if (list->row(i).symbol.startsWith(QStringLiteral("02476"))) return i;
    }
    return -1;
  }

  static inline sim::TradeBook* trade = nullptr;
  static inline sim::TradeRoutes* tradeRoutes = nullptr;
  static inline sim::IpoBook* book = nullptr;
  static inline sim::IpoRoutes* ipoRoutes = nullptr;
  static inline QStringList shownTexts;
};

TEST_F(IpoSubscriptionShellX11Test, AppliedOnceCancelledAndALostAnswerShowsTheRecords) {
  const l10n::L10n t = l10n::L10n::of(nullptr);
  ASSERT_EQ(t.marketTab_subscription_cancelled(), QStringLiteral("认购已取消"));
  ipoRoutes->clearOrderPosts();

  IpoOfferingPage* form = openForm();
  ASSERT_NE(form, nullptr);
  IpoOfferingConfirmPage* confirm = nullptr;
  ASSERT_NO_FATAL_FAILURE(applyOnForm(form, &confirm));

  // A double click on the submit button: one application, the success page.
  ASSERT_NO_FATAL_FAILURE(submit(confirm, 2));
  IpoCommitSuccess* success = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (success = top<IpoCommitSuccess>()) != nullptr; }, kWaitMs))
      << "no success page; posts " << posts(kNewIpoOrder);
  settle(600);
  EXPECT_EQ(posts(kNewIpoOrder), 1);
  const Json sent = Json::parse(ipoRoutes->orderPosts().front().body.toStdString());
  EXPECT_EQ(sent.value("applicationType", Json()), "1") << sent.dump();
  EXPECT_EQ(sent.value("stockCode", Json()), "02476") << sent.dump();
  EXPECT_EQ(sent.value("applyQuantity", Json()), 2000) << sent.dump();
  const sim::IpoApplication* live = book->liveApplication(kAccount, QStringLiteral("02476"));
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->margin);
  const QString applied = live->orderNumber;

  // "查看认购记录": the application, pending.
  IpoCommitResultView* body = success->body();
  clickAt(body, body->linkRect());
  IpoRecordPage* records = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (records = top<IpoRecordPage>()) != nullptr; }, kWaitMs));
  int row = -1;
  ASSERT_TRUE(waitUntil([&] { return (row = rowOf02476(records)) >= 0; }, kWaitMs)) << "the records never listed it";
  EXPECT_EQ(records->list()->row(row).status.text, QStringLiteral("处理中"));
  EXPECT_TRUE(records->list()->row(row).cancelable);
  EXPECT_EQ(records->viewModel().store().records.value().at(std::size_t(row)).orderNumber, applied);
  settle(400);

  // "取消认购" on its row, confirmed: the toast and the cancelled state.
  IpoRecordList* list = records->list();
  const QRectF pill = list->pillRect(row);
  ASSERT_FALSE(pill.isEmpty());
  ASSERT_TRUE(list->visibleRegion().contains(pill.center().toPoint())) << "the pill is not in view";
  clickAt(list, pill);
  ui::QORVButton* yes = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (yes = dialogButton(t.marketTab_cancel_subscription())) != nullptr; }, kWaitMs))
      << "no question dialog";
  settle(400);
  clickAt(yes, yes->rect());
  ASSERT_TRUE(waitUntil([] { return posts(kCancelIpoOrder) == 1; }, kWaitMs));
  ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("认购已取消")); }, kWaitMs))
      << shownTexts.join(u'|').toStdString();
  ASSERT_TRUE(waitUntil(
      [&] {
        row = rowOf02476(records);
        return row >= 0 && records->list()->row(row).status.text == QStringLiteral("已取消");
      },
      kWaitMs))
      << "the row never showed the cancellation";
  EXPECT_FALSE(records->list()->row(row).cancelable);
  EXPECT_EQ(book->application(kAccount, applied)->status, QStringLiteral("Cancelled"));
  settle(500);
  EXPECT_EQ(posts(kCancelIpoOrder), 1);

  // Applied again, its answer lost after the broker took it: the unknown
  // outcome and the records, one application.
  ipoRoutes->clearOrderPosts();
  trade->script(kNewIpoOrder, OrderScript::acceptThenDrop());
  form = openForm();
  ASSERT_NE(form, nullptr);
  confirm = nullptr;
  ASSERT_NO_FATAL_FAILURE(applyOnForm(form, &confirm));
  const QPointer<IpoOfferingConfirmPage> lostOn(confirm);
  ASSERT_NO_FATAL_FAILURE(submit(confirm, 1));
  ASSERT_TRUE(waitUntil([] { return shown(l10n::L10n::of(nullptr).ipo_tips_apply_result_unknown()); }, kWaitMs))
      << shownTexts.join(u'|').toStdString();
  EXPECT_EQ(t.ipo_tips_apply_result_unknown(), QStringLiteral("认购结果未知，已刷新认购记录，请核对后再操作"));
  ASSERT_TRUE(waitUntil([&] { return (records = top<IpoRecordPage>()) != nullptr; }, kWaitMs)) << "no records page";
  const sim::IpoApplication* taken = book->liveApplication(kAccount, QStringLiteral("02476"));
  ASSERT_NE(taken, nullptr);
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto& rows = records->viewModel().store().records.value();
        row = rowOf02476(records);
        return row >= 0 && rows.at(std::size_t(row)).orderNumber == taken->orderNumber;
      },
      kWaitMs))
      << "the records never listed the application the broker took";
  EXPECT_EQ(records->list()->row(row).status.text, QStringLiteral("处理中"));
  // The confirmation below stays disabled; nothing went out again.
  ASSERT_TRUE(lostOn);
  EXPECT_TRUE(lostOn->outcomeUnknown());
  settle(800);
  EXPECT_EQ(posts(kNewIpoOrder), 1);
}

}  // namespace
}  // namespace qorvi::module::ipo
