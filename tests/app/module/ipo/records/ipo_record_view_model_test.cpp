// The records view model over a recording source: the list with ".hk" and
// its names in a second step, the empty and failure states (a first load
// that fails shows the failure view, a failed reload keeps the list), the
// reloads on an account change and on an IPO status change, and loads that
// overlap: only the newest one for the account still current applies.
#include "app/core/events/events.h"
#include "app/module/ipo/view_model/ipo_record_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "ipo_record_fake_source.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;
using test::failed;
using test::record;
using test::tradeAccount;
using test::records;

class IpoRecordViewModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    first = tradeAccount(QStringLiteral("8800001"));
    second = tradeAccount(QStringLiteral("8800002"));
    AccountManager::shared().updateAccountList({first, second});
    AccountManager::shared().updateCurrentAccount(first);
  }
  void TearDown() override { AccountManager::shared().resetForTesting(); }

  // Waits for the request number `n` (1-based) to be asked.
  bool asked(std::size_t n) { return qorvi::test::waitUntil([&] { return fake.calls.size() >= n; }); }

  AccountPtr first;
  AccountPtr second;
  test::RecordingSource fake;
};

TEST_F(IpoRecordViewModelTest, TheListComesInTheServersOrderWithHkSymbolsThenItsNames) {
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  ASSERT_TRUE(asked(1));
  EXPECT_EQ(fake.calls[0].accountNo, QStringLiteral("8800001"));
  EXPECT_EQ(fake.calls[0].session, QStringLiteral("session-8800001"));
  EXPECT_EQ(vm.loadStatus(), LoadStatus::loading);

  fake.names = {{QStringLiteral("02476.hk"), QStringLiteral("祥云科技")}, {QStringLiteral("09860.hk"), QStringLiteral("明川医疗-B")}};
  int notified = 0;
  vm.listen(&vm, [&] { ++notified; });
  fake.calls[0].held->answer(records({record("A", "02476"), record("B", "01519"), record("C", "09860")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm.records().empty() && vm.records()[0].stockName != QString(); }));
  EXPECT_EQ(vm.loadStatus(), LoadStatus::success);
  ASSERT_EQ(fake.quoteAsks.size(), 1u);
  EXPECT_EQ(fake.quoteAsks[0], (QStringList{"02476.hk", "01519.hk", "09860.hk"}));
  ASSERT_EQ(vm.records().size(), 3u);
  EXPECT_EQ(vm.records()[0].orderNumber, QStringLiteral("A"));
  EXPECT_EQ(vm.records()[2].orderNumber, QStringLiteral("C"));
  EXPECT_EQ(vm.records()[0].stockName, QStringLiteral("祥云科技"));
  EXPECT_EQ(vm.records()[1].stockName, std::nullopt);  // no quote: none, shown "--"
  EXPECT_EQ(vm.records()[2].stockCode, QStringLiteral("09860.hk"));
  EXPECT_GE(notified, 2);  // the list, then its names
  EXPECT_EQ(vm.loadedAccountNo(), QStringLiteral("8800001"));
}

TEST_F(IpoRecordViewModelTest, AnEmptyAnswerIsNoDataAndFailedNamesKeepTheList) {
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  ASSERT_TRUE(asked(1));
  fake.calls[0].held->answer(records({}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.loadStatus() == LoadStatus::noData; }));
  EXPECT_TRUE(fake.quoteAsks.empty());

  fake.quotesFail = true;
  vm.loadData();
  ASSERT_TRUE(asked(2));
  fake.calls[1].held->answer(records({record("A", "02476")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !fake.quoteAsks.empty(); }));
  qorvi::test::drainEvents();
  ASSERT_EQ(vm.records().size(), 1u);
  EXPECT_EQ(vm.loadStatus(), LoadStatus::success);
  EXPECT_EQ(vm.records()[0].stockName, QString());  // the empty name it was read with
}

TEST_F(IpoRecordViewModelTest, AFailedFirstLoadShowsTheFailureAndAFailedReloadKeepsTheList) {
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  ASSERT_TRUE(asked(1));
  fake.calls[0].held->answer(failed());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.loadStatus() == LoadStatus::failed; }));

  vm.loadData();  // the failure view's retry
  ASSERT_TRUE(asked(2));
  fake.calls[1].held->answer(records({record("A", "02476")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.loadStatus() == LoadStatus::success; }));

  vm.loadData();
  ASSERT_TRUE(asked(3));
  fake.calls[2].held->answer(failed());
  qorvi::test::drainEvents(10);
  EXPECT_EQ(vm.loadStatus(), LoadStatus::success);
  ASSERT_EQ(vm.records().size(), 1u);
}

TEST_F(IpoRecordViewModelTest, WithoutATradeSessionNothingIsAskedAndTheFirstLoadFails) {
  AccountManager::shared().updateCurrentAccount(tradeAccount(QStringLiteral("8800003"), false));
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  qorvi::test::drainEvents();
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(vm.loadStatus(), LoadStatus::failed);
}

TEST_F(IpoRecordViewModelTest, AnAccountSwitchAndAStatusChangeReload) {
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  ASSERT_TRUE(asked(1));
  fake.calls[0].held->answer(records({record("A", "02476")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.loadStatus() == LoadStatus::success; }));

  AccountManager::shared().updateCurrentAccount(second);
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return std::any_of(fake.calls.begin(), fake.calls.end(), [](const auto& c) { return c.accountNo == "8800002"; });
  }));
  for (auto& c : fake.calls) {
    if (!c.held->answered) c.held->answer(records({record("B1", "09860"), record("B2", "02476")}));
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.records().size() == 2; }));
  EXPECT_EQ(vm.records()[0].orderNumber, QStringLiteral("B1"));
  EXPECT_EQ(vm.loadedAccountNo(), QStringLiteral("8800002"));

  const std::size_t before = fake.calls.size();
  events::eventBus().fire(events::IpoStatusChangeEvent{});
  ASSERT_TRUE(asked(before + 1));
  fake.calls.back().held->answer(records({}));

  vm.dispose();
  const std::size_t afterDispose = fake.calls.size();
  events::eventBus().fire(events::IpoStatusChangeEvent{});
  AccountManager::shared().updateCurrentAccount(first);
  qorvi::test::drainEvents(10);
  EXPECT_EQ(fake.calls.size(), afterDispose);
}

TEST_F(IpoRecordViewModelTest, OnlyTheNewestLoadForTheCurrentAccountApplies) {
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  ASSERT_TRUE(asked(1));
  vm.loadData();
  ASSERT_TRUE(asked(2));
  // The newer answer first, then the older one: the older is dropped.
  fake.calls[1].held->answer(records({record("NEW", "02476")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.records().size() == 1; }));
  fake.calls[0].held->answer(records({record("OLD1", "02476"), record("OLD2", "09860")}));
  qorvi::test::drainEvents(10);
  ASSERT_EQ(vm.records().size(), 1u);
  EXPECT_EQ(vm.records()[0].orderNumber, QStringLiteral("NEW"));

  // The first account's answer held back while the client switches: dropped,
  // and the second account's list is the one shown.
  vm.loadData();
  const std::size_t held = fake.calls.size();
  ASSERT_TRUE(asked(held));
  AccountManager::shared().updateCurrentAccount(second);
  ASSERT_TRUE(asked(held + 1));
  fake.calls[held - 1].held->answer(records({record("FIRST-ACCOUNT", "02476")}));
  qorvi::test::drainEvents(10);
  EXPECT_EQ(vm.records()[0].orderNumber, QStringLiteral("NEW"));
  for (std::size_t i = held; i < fake.calls.size(); ++i) {
    if (!fake.calls[i].held->answered) fake.calls[i].held->answer(records({record("SECOND", "09860")}));
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.records()[0].orderNumber == QStringLiteral("SECOND"); }));
  EXPECT_EQ(vm.loadedAccountNo(), QStringLiteral("8800002"));
}

TEST_F(IpoRecordViewModelTest, AFailedLoadForAnotherAccountNeverLeavesTheOldAccountsList) {
  IpoRecordViewModel vm(fake.source());
  vm.initState();
  ASSERT_TRUE(asked(1));
  fake.calls[0].held->answer(records({record("A", "02476")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.loadStatus() == LoadStatus::success; }));
  AccountManager::shared().updateCurrentAccount(second);
  ASSERT_TRUE(asked(2));
  for (auto& c : fake.calls) {
    if (!c.held->answered) c.held->answer(failed());
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.loadStatus() == LoadStatus::failed; }));
  EXPECT_TRUE(vm.records().empty());
}

}  // namespace
}  // namespace qorvi::module::ipo
