// The records against the simulated broker over TLS: the signed-in account's
// applications with their names and raw statuses, the record detail, and
// the cancellation of a cash and a margin application byte for byte, signed
// by the account, once; a lost answer is never sent again.
#include "../ipo_sim_fixture.h"
#include "app/root/shell/layer_binding.h"
#include "app/core/events/events.h"
#include "app/module/ipo/fetch/ipo_record_fetch.h"
#include "app/module/ipo/pages/ipo_record/ipo_order_cancel.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/module/ipo/view_model/ipo_record_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/ipo_routes.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using providers::AccountManager;

const QString kMobile = QStringLiteral("86-13800000004");

class IpoRecordSim : public test::IpoSimFixture {
protected:
  IpoRecordSim() : IpoSimFixture(kMobile, QStringLiteral("u4"), 1004) {}
  void seed() override {
    trade->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 500'000.0);
    sim::seedDemoIpo(*book, QStringLiteral("A1"));
  }
  void TearDown() override {
    vm.reset();
    IpoSimFixture::TearDown();
  }

  // An application the book takes as the terminal would send it.
  QString apply(const QString& code, bool margin, qint64 shares) {
    const sim::IpoOffer* offer = book->offer(code);
    const sim::IpoShareRow* row = nullptr;
    const QList<sim::IpoShareRow> rows = sim::IpoBook::shareRows(*offer);
    for (const auto& r : rows) {
      if (r.shares == shares) row = &r;
    }
    Json body = Json::object();
    body["accountNo"] = "A1";
    body["applicationFee"] = margin ? 100.0 : 50.0;
    body["applicationType"] = margin ? "1" : "2";
    body["applyQuantity"] = shares;
    body["finType"] = margin ? "P" : "C";
    body["financeAmount"] = margin ? static_cast<double>(row->finCents) / 100.0 : 0.0;
    body["financeRatio"] = margin ? 90.0 : 0.0;
    body["stockCode"] = code.toStdString();
    const sim::IpoBook::Outcome out = book->submit(QStringLiteral("A1"), body, sim::IpoBook::now());
    EXPECT_EQ(out.kind, sim::IpoBook::Outcome::Kind::accepted) << out.msg.toStdString();
    return out.orderNumber;
  }

  const IpoRecordItem* find(const QString& order) const {
    for (const IpoRecordItem& r : vm->records()) {
      if (r.orderNumber == order) return &r;
    }
    return nullptr;
  }

  std::unique_ptr<IpoRecordViewModel> vm;
};

TEST_F(IpoRecordSim, TheAccountsApplicationsWithNamesRawStatusesAndTheirDetail) {
  const QString pending = apply(QStringLiteral("02476"), false, 1000);
  vm = std::make_unique<IpoRecordViewModel>();
  vm->initState();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(pending) && find(pending)->stockName != QString(); }, 15000));
  EXPECT_EQ(vm->loadStatus(), LoadStatus::success);
  const IpoRecordItem& mine = *find(pending);
  EXPECT_EQ(mine.stockCode, QStringLiteral("02476.hk"));
  EXPECT_EQ(mine.stockName, QStringLiteral("祥云科技"));
  EXPECT_TRUE(mine.cancelable());
  QStringList statuses;
  for (const IpoRecordItem& r : vm->records()) statuses << r.status;
  EXPECT_TRUE(statuses.contains(QStringLiteral("REJECT")));
  EXPECT_TRUE(statuses.contains(QStringLiteral("reject")));

  const auto detail = async::blockingWait(getIPOOrderDetail(QStringLiteral("A1"), pending, QStringLiteral("02476"),
                                                            AccountManager::shared().account()->tradeSession));
  ASSERT_TRUE(detail.isSuccess());
  ASSERT_TRUE(detail.success().has_value());
  EXPECT_EQ(detail.success()->orderNumber, pending);
  EXPECT_EQ(detail.success()->appliedQuantity, 1000);
  EXPECT_EQ(detail.success()->enableCancel, QStringLiteral("1"));
  EXPECT_GT(detail.success()->payableAmount, 3500.0);
}

TEST_F(IpoRecordSim, CashAndMarginCancellationsGoOutByteForByteOnceAndSigned) {
  const QString cash = apply(QStringLiteral("02476"), false, 1000);
  vm = std::make_unique<IpoRecordViewModel>();
  vm->initState();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(cash) != nullptr; }, 15000));
  const IpoRecordItem item = *find(cash);
  ipoRoutes->clearOrderPosts();
  const auto answer = async::blockingWait(
      cancelIpoOrder(QStringLiteral("A1"), item, AccountManager::shared().account()->tradeSession));
  ASSERT_TRUE(answer.isSuccess());
  ASSERT_TRUE(answer.success().has_value());
  EXPECT_TRUE(answer.success()->isSuccess());
  ASSERT_EQ(ipoRoutes->orderPosts().size(), 1);
  const sim::RecordedRequest& sent = ipoRoutes->orderPosts().front();
  EXPECT_EQ(sent.path, QStringLiteral("/account/cancelIPOOrder/v1"));
  EXPECT_EQ(sent.body.toStdString(), cancelIpoOrderBody(QStringLiteral("A1"), item).dump());
  EXPECT_NE(sent.body.indexOf("\"applicationType\":\"2\""), -1);
  EXPECT_FALSE(sent.header("X-Trade-Signature").isEmpty());

  // The margin application: way "1", the ratio and financed amount sent back.
  const QString margin = apply(QStringLiteral("02476"), true, 2000);
  vm->loadData();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(margin) != nullptr; }, 15000));
  const IpoRecordItem financed = *find(margin);
  ipoRoutes->clearOrderPosts();
  (void)async::blockingWait(cancelIpoOrder(QStringLiteral("A1"), financed, AccountManager::shared().account()->tradeSession));
  ASSERT_EQ(ipoRoutes->orderPosts().size(), 1);
  const Json body = Json::parse(ipoRoutes->orderPosts().front().body.toStdString());
  EXPECT_EQ(body["applicationType"], "1");
  EXPECT_EQ(body["finType"], "C");
  EXPECT_EQ(body["actionFlag"], "D");
  EXPECT_EQ(body["stockCode"], "02476");
  EXPECT_DOUBLE_EQ(body["financeRatio"].get<double>(), 90.0);
  EXPECT_GT(body["financeAmount"].get<double>(), 0.0);

  // After the accepted cancellation the record reads "Cancelled".
  vm->loadData();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(cash) && find(cash)->status == QStringLiteral("Cancelled"); }, 15000));
}

TEST_F(IpoRecordSim, ALostCancellationAnswerSaysSoReloadsAndIsNeverSentAgain) {
  IpoOrderCancel::setStepsForTesting({.confirm = [](QWidget*) -> QCoro::Task<bool> { co_return true; }});
  int events = 0;
  streams::Subscription heard =
      events::eventBus().on<events::IpoStatusChangeEvent>([&](const events::IpoStatusChangeEvent&) { ++events; });
  struct Case {
    const char* name;
    sim::OrderScript script;
  };
  const Case cases[] = {{"accept then drop", sim::OrderScript::acceptThenDrop()},
                        {"accept then 504", sim::OrderScript::acceptThenStatus(504)},
                        {"unreadable body", sim::OrderScript::acceptThenUnreadable()}};
  vm = std::make_unique<IpoRecordViewModel>();
  vm->initState();
  QWidget context;
  for (const Case& c : cases) {
    const QString order = apply(QStringLiteral("02476"), false, 1000);
    vm->loadData();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(order) != nullptr; }, 15000)) << c.name;
    const IpoRecordItem item = *find(order);
    ipoRoutes->clearOrderPosts();
    trade->script(QStringLiteral("/account/cancelIPOOrder/v1"), c.script);
    const int before = events;
    async::blockingWait(onOrderCancel(&context, item, {}, QStringLiteral("A1")));
    const auto& shown = ui::LoadingController::instance().content();
    ASSERT_TRUE(shown && shown->status) << c.name;
    EXPECT_EQ(*shown->status, QStringLiteral("取消结果未知，已刷新认购记录，请核对后再操作")) << c.name;
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return events == before + 1; })) << c.name;
    EXPECT_EQ(ipoRoutes->orderPosts(QStringLiteral("/account/cancelIPOOrder/v1")), 1) << c.name;
    // The reload the event started shows what the broker did.
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(order) && find(order)->status == QStringLiteral("Cancelled"); },
                                       15000))
        << c.name;
  }

  // A refusal by broker code: its message, no event, the record unchanged.
  const QString order = apply(QStringLiteral("02476"), false, 1000);
  vm->loadData();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return find(order) != nullptr; }, 15000));
  trade->script(QStringLiteral("/account/cancelIPOOrder/v1"), sim::OrderScript::refuse(QStringLiteral("30001"), QStringLiteral("已过取消时间")));
  const int before = events;
  async::blockingWait(onOrderCancel(&context, *find(order), {}, QStringLiteral("A1")));
  const auto& shown = ui::LoadingController::instance().content();
  ASSERT_TRUE(shown && shown->status);
  EXPECT_EQ(*shown->status, QStringLiteral("已过取消时间"));
  settle(200);
  EXPECT_EQ(events, before);
  IpoOrderCancel::setStepsForTesting({});
}

}  // namespace
}  // namespace qorvi::module::ipo
