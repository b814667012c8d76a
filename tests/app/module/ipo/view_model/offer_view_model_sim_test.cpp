// The form's view model against the simulated broker over TLS: the signed-in
// account's apply detail with the 40-row share table, its marks and pools,
// the base info's name, the costs of both ways, and an account switch while
// the first answer is still on its way.
#include "../ipo_sim_fixture.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/shell/layer_binding.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/ipo_routes.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using providers::AccountManager;

const QString kMobile = QStringLiteral("86-13800000003");

class IpoOfferSim : public test::IpoSimFixture {
protected:
  IpoOfferSim() : IpoSimFixture(kMobile, QStringLiteral("u3"), 1003) {}
  void seed() override {
    trade->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 10'000.0);
    trade->setCash(QStringLiteral("A2"), QStringLiteral("HKD"), 250'000.0);
  }
  void TearDown() override {
    vm.reset();
    IpoSimFixture::TearDown();
  }

  // The open item of 02476 as the broker lists it for the account.
  [[nodiscard]] quote::ipo::AvailableItem item(const QString& accountNo) const {
    return quote::ipo::AvailableItem::fromJson(
        book->availableItem(*book->offer(QStringLiteral("02476")), accountNo, sim::IpoBook::now()));
  }

  IpoOfferViewModel& start(const QString& accountNo) {
    vm = std::make_unique<IpoOfferViewModel>();
    vm->initState(QStringLiteral("02476.hk"), item(accountNo));
    return *vm;
  }

  bool waitForDetailOf(const QString& accountNo) {
    return qorvi::test::waitUntil(
        [&] { return vm->store().applyDetail->has_value() && vm->loadedAccountNo() == accountNo; }, 10000);
  }

  std::unique_ptr<IpoOfferViewModel> vm;
};

TEST_F(IpoOfferSim, LoadsTheLimitsMarksThePoolsAndCostsTheFirstQuantityBothWays) {
  IpoOfferViewModel& m = start(QStringLiteral("A1"));
  ASSERT_TRUE(waitForDetailOf(QStringLiteral("A1")));
  const IpoApplyDetail& d = **m.store().applyDetail;
  ASSERT_TRUE(d.shareBounds.has_value());
  const std::vector<ShareBoundsItem>& rows = *d.shareBounds;
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(d.stockName, QStringLiteral("祥云科技"));
  EXPECT_EQ(d.availableBalance, 10'000.0);

  // The cash mark ends cash selection after its own row; the margin mark likewise.
  const auto markAt = [&](const char* mark) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].highmark == QString::fromLatin1(mark)) return static_cast<int>(i);
    }
    return -1;
  };
  const int c = markAt("C");
  const int mm = markAt("M");
  ASSERT_GE(c, 0);
  ASSERT_GE(mm, 0);
  for (int i = 0; i < 40; ++i) {
    const ShareBoundsItem& r = rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.cashSelectable, r.isEffective() && i <= c) << i;
    EXPECT_EQ(r.finSelectable, r.isEffective() && i <= mm) << i;
  }
  // Group A below the split, group B from it, in the broker's order.
  const std::vector<ShareBoundsItem>& a = *m.store().groupAItems;
  const std::vector<ShareBoundsItem>& b = *m.store().groupBItems;
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(a.size() + b.size(), 40u);
  EXPECT_LT(a.back().priceMultiQty.value(), kGroupBThreshold);
  EXPECT_GE(b.front().priceMultiQty.value(), kGroupBThreshold);
  EXPECT_EQ(a.front(), rows.front());

  // The first quantity, cash: 1 lot at the top price with the fee rule.
  ASSERT_TRUE(m.store().selectedItem->has_value());
  const IpoOfferingInfo cash = **m.store().offeringInfo;
  EXPECT_EQ(cash.accountNo, QStringLiteral("A1"));
  EXPECT_EQ(cash.amount, 3535.30);
  EXPECT_EQ(cash.applicationType, QStringLiteral("2"));
  EXPECT_EQ(cash.applicationFee, 50.0);
  EXPECT_EQ(cash.totalCost, Decimal::parse("3585.3"));
  EXPECT_TRUE(m.canGoNext());

  // Margin: the first row again, the financed part costed exactly over the
  // offer's days from payment to allotment.
  m.changeOfferingType(OfferType::SF);
  const IpoOfferingInfo margin = **m.store().offeringInfo;
  EXPECT_EQ(margin.applicationType, QStringLiteral("1"));
  EXPECT_EQ(**m.store().selectedItem, rows.front());
  const qint64 days = IpoOfferViewModel::financingDays(m.availableItem()).value();
  EXPECT_EQ(days, 7);
  const Decimal financed = Decimal::fromDouble(rows.front().calFinAmount.value()).value();
  EXPECT_EQ(margin.interest, Decimal(days) * *Decimal::parse("3.8") * financed / Decimal(36500));
  EXPECT_EQ(margin.totalCost, *Decimal::parse("3535.3") + Decimal(100) + *margin.interest);
  EXPECT_EQ(m.canGoNext(), rows.front().finSelectable);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(IpoOfferSim, AnAccountSwitchDropsTheAnswerOfTheAccountLeft) {
  std::vector<QString> shown;
  vm = std::make_unique<IpoOfferViewModel>();
  vm->listen(vm.get(), [&] {
    if (vm->store().applyDetail->has_value()) shown.push_back(vm->loadedAccountNo());
  });
  vm->initState(QStringLiteral("02476.hk"), item(QStringLiteral("A1")));
  // A1's answer is still on its way when the client switches.
  ASSERT_EQ(AccountManager::shared().switchToAccount(QStringLiteral("A2")), providers::AccountSwitchResult::didLogin);
  ASSERT_TRUE(waitForDetailOf(QStringLiteral("A2")));
  settle(500);
  EXPECT_EQ(vm->loadedAccountNo(), QStringLiteral("A2"));
  EXPECT_EQ((*vm->store().applyDetail)->availableBalance, 250'000.0);
  EXPECT_EQ((*vm->store().offeringInfo)->accountNo, QStringLiteral("A2"));
  for (const QString& account : shown) EXPECT_EQ(account, QStringLiteral("A2"));

  // Switching back shows nothing of A2 while A1 loads, then A1's own limits.
  (void)AccountManager::shared().switchToAccount(QStringLiteral("A1"));
  EXPECT_FALSE(vm->store().applyDetail->has_value());
  EXPECT_FALSE(vm->canGoNext());
  ASSERT_TRUE(waitForDetailOf(QStringLiteral("A1")));
  EXPECT_EQ((*vm->store().applyDetail)->availableBalance, 10'000.0);
}

TEST_F(IpoOfferSim, WithoutATradeSessionNothingIsAsked) {
  AccountManager::shared().clearAllAccountLoginInfo();
  vm = std::make_unique<IpoOfferViewModel>();
  EXPECT_FALSE(async::blockingWait(vm->requestApplyDetail()));
  EXPECT_FALSE(vm->store().applyDetail->has_value());
}

}  // namespace
}  // namespace qorvi::module::ipo
