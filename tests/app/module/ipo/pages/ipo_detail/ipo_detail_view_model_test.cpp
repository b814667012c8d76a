// The IPO detail view model over a recording source: the five requests with
// the asset id unchanged and the item's name, the IPO information replacing
// the given item (with the basic data's name) or keeping it, failures
// clearing their values, loadData's answer and the viewed-security
// announcement, overlapping loads (only the latest request of a kind writes),
// the status-change reload, the account listener that only notifies, and the
// follow toggle that changes only on a true answer.
#include "app/core/events/events.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/account_manager.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "ipo_detail_fake_source.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using namespace test;
using providers::AccountManager;
using quote::ipo::AvailableItem;
using quote::ipo::CompanyProfileBean;
using quote::ipo::IPOList;
using quote::ipo::IpoStockBaseInfo;
using quote::ipo::OfferingDetails;

class IpoDetailViewModelTest : public ::testing::Test {
protected:
  void SetUp() override { AccountManager::shared().resetForTesting(); }
  void TearDown() override {
    vm.reset();
    qorvi::test::drainEvents();
    AccountManager::shared().resetForTesting();
  }

  IPODetailViewModel& make() {
    vm = std::make_unique<IPODetailViewModel>(fake.source());
    return *vm;
  }
  // Waits for the n-th request of a kind.
  template <class R>
  bool asked(const Calls<R>& calls, std::size_t n) {
    return qorvi::test::waitUntil([&] { return calls.calls.size() >= n; });
  }

  DetailRecorder fake;
  std::unique_ptr<IPODetailViewModel> vm;
};

TEST_F(IpoDetailViewModelTest, TheFiveRequestsAskWithTheAssetIdUnchangedAndTheItemsName) {
  fake.answerAll();
  // Without a current trade account the IPO request names none.
  make().initState(QStringLiteral("02476.hk"), offer(QStringLiteral("02476"), QStringLiteral("祥云科技")));
  ASSERT_TRUE(asked(fake.notice, 1));
  EXPECT_EQ(fake.ipo.calls[0].asked, (QStringList{"<none>", "02476", "<none>"}));
  EXPECT_EQ(fake.base.calls[0].asked, QStringList{"02476.hk"});
  EXPECT_EQ(fake.offering.calls[0].asked, (QStringList{"02476.hk", "祥云科技"}));
  EXPECT_EQ(fake.profile.calls[0].asked, QStringList{"02476.hk"});
  EXPECT_EQ(fake.notice.calls[0].asked, QStringList{"02476.hk"});
  EXPECT_EQ(fake.follow.calls[0].asked, QStringList{"02476.hk"});
  // The store holds the given item from the start.
  ASSERT_TRUE(vm->store().availableItem.value().has_value());
  EXPECT_EQ(vm->store().availableItem.value()->stockName, QStringLiteral("祥云科技"));

  // A bare code, no item, a signed-in account: ".hk" for the basic data only,
  // an empty name, the account's number and session.
  DetailRecorder second;
  second.answerAll();
  const providers::AccountPtr a = detailAccount(QStringLiteral("A1"), true);
  AccountManager::shared().updateAccountList({a});
  AccountManager::shared().updateCurrentAccount(a);
  IPODetailViewModel bare(second.source());
  bare.initState(QStringLiteral("02476"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return second.notice.calls.size() == 1; }));
  EXPECT_EQ(second.ipo.calls[0].asked, (QStringList{"A1", "02476", "session-A1"}));
  EXPECT_EQ(second.base.calls[0].asked, QStringList{"02476.hk"});
  EXPECT_EQ(second.offering.calls[0].asked, (QStringList{"02476", ""}));
  EXPECT_FALSE(bare.store().availableItem.value().has_value());
}

TEST_F(IpoDetailViewModelTest, TheIpoInformationReplacesTheItemWithTheBasicName) {
  fake.answerAll();
  IpoStockBaseInfo named;
  named.name = QStringLiteral("祥雲科技有限公司");
  fake.ipo.automatic.reset();
  fake.base.automatic.reset();
  make().initState(QStringLiteral("02476.hk"), offer(QStringLiteral("02476"), QStringLiteral("旧名")));

  struct Case {
    const char* name;
    std::optional<IpoAnswer> ipo;
    std::optional<BaseAnswer> base;
    QString expectedName;
    QString expectedStatus;
  };
  const AvailableItem fresh = offer(QStringLiteral("02476"), QStringLiteral("列表名"), QStringLiteral("2"));
  IpoStockBaseInfo empty;
  const Case cases[] = {
      {"an item and a name", IpoAnswer(core::Success(IPOList{{fresh}})),
       BaseAnswer(core::Success(std::vector<IpoStockBaseInfo>{named})), QStringLiteral("祥雲科技有限公司"), "2"},
      {"an empty basic name counts", IpoAnswer(core::Success(IPOList{{fresh}})),
       BaseAnswer(core::Success(std::vector<IpoStockBaseInfo>{empty})), QString(), "2"},
      {"no basic data keeps the list's name", IpoAnswer(core::Success(IPOList{{fresh}})),
       BaseAnswer(app_core::Failure(quoteFailure())), QStringLiteral("列表名"), "2"},
      {"an empty list keeps the item", IpoAnswer(core::Success(IPOList{})),
       BaseAnswer(core::Success(std::vector<IpoStockBaseInfo>{named})), QStringLiteral("列表名"), "2"},
      {"a failure keeps the item", IpoAnswer(app_core::Failure(core::CError{})),
       BaseAnswer(core::Success(std::vector<IpoStockBaseInfo>{named})), QStringLiteral("列表名"), "2"},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (n > 0) async::spawn(vm->loadData());
    ++n;
    ASSERT_TRUE(asked(fake.ipo, n));
    ASSERT_TRUE(asked(fake.base, n));
    fake.ipo.answer(n, *c.ipo);
    fake.base.answer(n, *c.base);
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      const auto& item = vm->store().availableItem.value();
      return item && item->stockName == c.expectedName;
    })) << vm->store().availableItem.value()->stockName.toStdString();
    EXPECT_EQ(vm->store().availableItem.value()->ipoStatus, c.expectedStatus);
  }
}

TEST_F(IpoDetailViewModelTest, FailuresClearTheirValuesAndLoadDataAnswersFalseButStillAnnounces) {
  fake.answerAll();
  OfferingDetails d = details(3.2, 3.6);
  CompanyProfileBean p;
  p.symbol = QStringLiteral("02476.hk");
  fake.offering.automatic = OfferingAnswer(core::Success(d));
  fake.profile.automatic = ProfileAnswer(core::Success(p));
  fake.notice.automatic = NoticeAnswer(core::Success(std::optional<QString>(QStringLiteral("https://web/p.pdf"))));
  fake.follow.automatic = true;
  QStringList viewed;
  auto sub = CurrentStockManager::instance().detailLoadedStream().stream().listen(
      [&](const QString& id) { viewed << id; });
  make().initState(QStringLiteral("02476.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return viewed.size() == 1; }));
  EXPECT_EQ(viewed, QStringList{"02476.hk"});
  EXPECT_EQ(vm->store().offeringDetails.value(), d);
  EXPECT_EQ(vm->store().companyProfile.value(), p);
  EXPECT_EQ(vm->store().noticeUrl.value(), QStringLiteral("https://web/p.pdf"));
  EXPECT_TRUE(vm->store().isFollow.value());

  // Only the notice fails: false, the address cleared, the rest kept, announced again.
  fake.notice.automatic = NoticeAnswer(app_core::Failure(quoteFailure()));
  EXPECT_FALSE(async::blockingWait(vm->loadData()));
  EXPECT_FALSE(vm->store().noticeUrl.value().has_value());
  EXPECT_EQ(vm->store().companyProfile.value(), p);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return viewed.size() == 2; }));

  // A profile and details failure after a success clear them; a failed
  // follow state reads as not followed and still counts as true.
  fake.notice.automatic = NoticeAnswer(core::Success(std::optional<QString>()));
  fake.profile.automatic = ProfileAnswer(app_core::Failure(quoteFailure()));
  fake.offering.automatic = OfferingAnswer(app_core::Failure(quoteFailure()));
  fake.follow.automatic = false;
  EXPECT_FALSE(async::blockingWait(vm->loadData()));
  EXPECT_FALSE(vm->store().companyProfile.value().has_value());
  EXPECT_FALSE(vm->store().offeringDetails.value().has_value());
  EXPECT_FALSE(vm->store().isFollow.value());

  fake.profile.automatic = ProfileAnswer(core::Success(p));
  fake.offering.automatic = OfferingAnswer(core::Success(d));
  EXPECT_TRUE(async::blockingWait(vm->loadData()));
}

TEST_F(IpoDetailViewModelTest, AnOlderAnswerArrivingLateNeverOverwritesANewerOne) {
  // Two loads overlap (a status change during the first); each kind answers
  // the second load first, then the first one.
  make().initState(QStringLiteral("02476.hk"));
  ASSERT_TRUE(asked(fake.offering, 1));
  events::eventBus().fire(events::IpoStatusChangeEvent{});
  ASSERT_TRUE(asked(fake.offering, 2));
  ASSERT_TRUE(asked(fake.notice, 2));
  ASSERT_TRUE(asked(fake.follow, 2));
  ASSERT_TRUE(asked(fake.ipo, 2));
  CompanyProfileBean newer;
  newer.symbol = QStringLiteral("newer");
  CompanyProfileBean older;
  older.symbol = QStringLiteral("older");
  fake.offering.answer(2, OfferingAnswer(core::Success(details(3.5, 4.2))));
  fake.profile.answer(2, ProfileAnswer(core::Success(newer)));
  fake.notice.answer(2, NoticeAnswer(core::Success(std::optional<QString>(QStringLiteral("https://web/new.pdf")))));
  fake.follow.answer(2, true);
  fake.ipo.answer(2, IpoAnswer(core::Success(IPOList{{offer(QStringLiteral("02476"), QStringLiteral("新"), "3")}})));
  fake.base.answer(2, BaseAnswer(app_core::Failure(quoteFailure())));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm->store().availableItem.value().has_value(); }));

  fake.offering.answer(1, OfferingAnswer(core::Success(details(1, 2))));
  fake.profile.answer(1, ProfileAnswer(app_core::Failure(quoteFailure())));
  fake.notice.answer(1, NoticeAnswer(core::Success(std::optional<QString>(QStringLiteral("https://web/old.pdf")))));
  fake.follow.answer(1, false);
  fake.ipo.answer(1, IpoAnswer(core::Success(IPOList{{offer(QStringLiteral("02476"), QStringLiteral("旧"), "1")}})));
  fake.base.answer(1, BaseAnswer(app_core::Failure(quoteFailure())));
  qorvi::test::drainEvents(20);
  QCoreApplication::processEvents();
  EXPECT_EQ(vm->store().offeringDetails.value(), details(3.5, 4.2));
  EXPECT_EQ(vm->store().companyProfile.value(), newer);
  EXPECT_EQ(vm->store().noticeUrl.value(), QStringLiteral("https://web/new.pdf"));
  EXPECT_TRUE(vm->store().isFollow.value());
  EXPECT_EQ(vm->store().availableItem.value()->stockName, QStringLiteral("新"));
}

TEST_F(IpoDetailViewModelTest, AStatusChangeReloadsAllFiveAndATradeLoginOnlyNotifies) {
  fake.answerAll();
  make().initState(QStringLiteral("02476.hk"));
  ASSERT_TRUE(asked(fake.notice, 1));
  qorvi::test::drainEvents();
  const std::size_t before = fake.requests();
  int notified = 0;
  vm->listen(vm.get(), [&] { ++notified; });
  const providers::AccountPtr a = detailAccount(QStringLiteral("A1"), true);
  AccountManager::shared().updateAccountList({a});
  AccountManager::shared().updateCurrentAccount(a);
  qorvi::test::drainEvents();
  EXPECT_GT(notified, 0);
  EXPECT_EQ(fake.requests(), before);

  events::eventBus().fire(events::IpoStatusChangeEvent{});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fake.requests() == before + 6; }));
  EXPECT_EQ(fake.offering.calls.size(), 2u);
  EXPECT_EQ(fake.profile.calls.size(), 2u);
  EXPECT_EQ(fake.notice.calls.size(), 2u);
  EXPECT_EQ(fake.follow.calls.size(), 2u);
  EXPECT_EQ(fake.ipo.calls.size(), 2u);

  // Disposed: no reload, no notification.
  vm->dispose();
  events::eventBus().fire(events::IpoStatusChangeEvent{});
  qorvi::test::drainEvents();
  EXPECT_EQ(fake.offering.calls.size(), 2u);
}

TEST_F(IpoDetailViewModelTest, TheFollowStateChangesOnlyOnATrueAnswer) {
  fake.answerAll();
  fake.add.automatic.reset();
  fake.remove.automatic.reset();
  make().initState(QStringLiteral("02476.hk"));
  ASSERT_TRUE(asked(fake.follow, 1));
  qorvi::test::drainEvents();
  ASSERT_FALSE(vm->store().isFollow.value());

  async::spawn(vm->changeFollow(nullptr));
  ASSERT_TRUE(asked(fake.add, 1));
  // A second tap while the first is asked sends nothing.
  async::spawn(vm->changeFollow(nullptr));
  EXPECT_FALSE(vm->store().isFollow.value());  // not before the answer
  fake.add.answer(1, false);
  QTest::qWait(30);
  EXPECT_EQ(fake.add.calls.size(), 1u);
  EXPECT_FALSE(vm->store().isFollow.value());

  async::spawn(vm->changeFollow(nullptr));
  ASSERT_TRUE(asked(fake.add, 2));
  EXPECT_EQ(fake.add.calls[1].asked, QStringList{"02476.hk"});
  fake.add.answer(2, true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm->store().isFollow.value(); }));

  async::spawn(vm->changeFollow(nullptr));
  ASSERT_TRUE(asked(fake.remove, 1));
  fake.remove.answer(1, true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm->store().isFollow.value(); }));
  EXPECT_EQ(fake.add.calls.size(), 2u);
}

}  // namespace
}  // namespace qorvi::module::ipo
