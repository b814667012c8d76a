// A shareable state object in the main window: registration, applying a
// received state, coalesced shares and the completion helpers.
#include "app/providers/l10n/asset_name_sharing.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "main_engine_fixture.h"
#include "probe_counter.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::window::wtest::await;
using qorvi::window::wtest::ProbeCounter;

class StartedCounter final : public ShareableChangeNotifier {
public:
  [[nodiscard]] QString handle() const override { return QStringLiteral("started"); }
  [[nodiscard]] Json sharedData() const override { return Json::object(); }
  void onDataShared(const Json&) override {}
  QCoro::Task<void> init() override {
    ++started;
    co_return;
  }
  int started = 0;
};

class ShareableChangeNotifierTest : public testing::Test {
protected:
  void SetUp() override { wtest::MainEngine::instance(); }

  static Json share(const QString& handle, const Json& state) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{"share", "ChangeNotifierShared", Json{{"handle", json::str(handle)}, {"sharedData", json::dump(state)}}},
        kMainWindowId));
  }
};

TEST_F(ShareableChangeNotifierTest, TheMainWindowStartsTheObjectAndAnswersItsState) {
  StartedCounter started;
  await(started.initChangeNotifier());
  EXPECT_EQ(started.started, 1);
  EXPECT_EQ(ChangeNotifierWMethod::handler(QStringLiteral("started")), &started);

  ProbeCounter counter(QStringLiteral("answering"));
  await(counter.initChangeNotifier());
  counter.setQuietly(12);
  const Json answer = await(WindowManager::instance().invokeMethod(
      WMethod{"init", "ChangeNotifierShared", Json{{"handle", "answering"}}}, kMainWindowId));
  EXPECT_EQ(answer, Json(R"({"value":12})"));
}

TEST_F(ShareableChangeNotifierTest, AReceivedStateIsAppliedNotifiedOnceAndNotSharedBack) {
  ProbeCounter counter(QStringLiteral("receiving"));
  await(counter.initChangeNotifier());
  int notified = 0;
  counter.listen(&counter, [&notified] { ++notified; });

  EXPECT_EQ(share(QStringLiteral("receiving"), Json{{"value", 5}}), Json());
  EXPECT_EQ(counter.value(), 5);
  EXPECT_EQ(counter.applied, 1);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(counter.pendingShares(), 0);

  // A handle nobody here holds, or a state that does not read as a map
  // (broken, too deeply nested, not a map): ignored, no error, and the state
  // this window has is kept.
  EXPECT_EQ(share(QStringLiteral("nobody"), Json{{"value", 1}}), Json());
  const std::string deep = "{\"value\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& text : {std::string("{oops"), deep, std::string("[1]")}) {
    EXPECT_EQ(await(WindowManager::instance().invokeMethod(
                  WMethod{"share", "ChangeNotifierShared", Json{{"handle", "receiving"}, {"sharedData", text}}},
                  kMainWindowId)),
              Json());
  }
  EXPECT_EQ(counter.value(), 5);
  EXPECT_EQ(counter.applied, 1);
}

TEST_F(ShareableChangeNotifierTest, ChangesOfOneTurnGoOutAsOneShare) {
  ProbeCounter counter(QStringLiteral("coalescing"));
  await(counter.initChangeNotifier());
  int notified = 0;
  counter.listen(&counter, [&notified] { ++notified; });
  counter.setValue(1);
  counter.setValue(2);
  counter.setValue(3);
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(counter.pendingShares(), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return counter.pendingShares() == 0; }));
  counter.setValue(4);
  EXPECT_EQ(counter.pendingShares(), 1);
}

TEST_F(ShareableChangeNotifierTest, EveryNotificationShares) {
  // A value written through a view model's store.
  wtest::ProbeViewModel viewModel;
  await(viewModel.initChangeNotifier());
  int notified = 0;
  viewModel.listen(&viewModel, [&notified] { ++notified; });
  viewModel.count = 5;
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(viewModel.pendingShares(), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return viewModel.pendingShares() == 0; }));

  // The base class's notification, called as such.
  ProbeCounter counter(QStringLiteral("through_base"));
  await(counter.initChangeNotifier());
  counter.setQuietly(6);
  static_cast<state::ChangeNotifier&>(counter).notifyListeners();
  EXPECT_EQ(counter.pendingShares(), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return counter.pendingShares() == 0; }));
}

TEST_F(ShareableChangeNotifierTest, CompletionHelpers) {
  ProbeCounter counter(QStringLiteral("completing"));
  await(counter.initChangeNotifier());
  // No share pending: the callback runs at once.
  bool ran = false;
  QCoro::Task<void> none = counter.onShareCompleted([&ran] { ran = true; });
  EXPECT_TRUE(ran);
  await(std::move(none));

  int notified = 0;
  counter.listen(&counter, [&notified] { ++notified; });
  counter.setQuietly(8);
  QCoro::Task<void> after = counter.notifyAfterSharedData();
  EXPECT_EQ(notified, 0);  // not before the share is over
  EXPECT_EQ(counter.pendingShares(), 1);
  bool completed = false;
  QCoro::Task<void> waiting = counter.onShareCompleted([&completed] { completed = true; });
  EXPECT_FALSE(completed);
  await(std::move(after));
  EXPECT_EQ(notified, 1);
  await(std::move(waiting));
  EXPECT_TRUE(completed);
  EXPECT_EQ(counter.pendingShares(), 0);

  bool inMain = false;
  await(ProbeCounter::runOnlyInMain([&inMain]() -> QCoro::Task<void> {
    inMain = true;
    co_return;
  }));
  EXPECT_TRUE(inMain);
  EXPECT_EQ(await(ProbeCounter::runOnlyInMain([]() -> QCoro::Task<int> { co_return 7; })), std::optional<int>(7));
}

// A state given as its text travels as the same call WMethod writes, the
// text as "sharedData".
TEST(ChangeNotifierSharePayload, ATextStateIsTheCallWMethodWrites) {
  const std::string text = R"({"data":"{\"tabList\":[]}","showGridBg":true})";
  const WMethod method{ChangeNotifierWMethod::kShare, ChangeNotifierWMethod::kGroup,
                       Json{{"handle", "custom_manager"}, {"sharedData", text}}};
  EXPECT_EQ(ChangeNotifierWMethod::sharePayload(QStringLiteral("custom_manager"), text),
            wc::Payload::encode(windowCallPayload(QStringLiteral("method"), method.toJson())));
}

TEST_F(ShareableChangeNotifierTest, OneObjectPerHandle) {
  const QString handle = QStringLiteral("replaced");
  auto first = std::make_unique<ProbeCounter>(handle);
  await(first->initChangeNotifier());
  {
    ProbeCounter second(handle);
    await(second.initChangeNotifier());
    EXPECT_EQ(ChangeNotifierWMethod::handler(handle), &second);
    // Disposing either removes the handle.
    first->dispose();
    EXPECT_EQ(ChangeNotifierWMethod::handler(handle), nullptr);
    ChangeNotifierWMethod::registerHandler(handle, &second);
  }
  // Destroyed while registered: it leaves the registry.
  EXPECT_EQ(ChangeNotifierWMethod::handler(handle), nullptr);
  ProbeCounter third(handle);
  await(third.initChangeNotifier());
  first.reset();  // destroying an object that is no longer registered leaves the newer one
  EXPECT_EQ(ChangeNotifierWMethod::handler(handle), &third);
  // A disposed object neither notifies nor shares.
  third.dispose();
  third.setValue(3);
  EXPECT_EQ(third.pendingShares(), 0);
}

TEST_F(ShareableChangeNotifierTest, TheSecurityNamesAreBoundToTheWindowChannel) {
  const QString handle = l10n::AssetNameProvider::kHandle;
  {
    l10n::AssetNameProvider provider;
    l10n::bindAssetNameProvider(provider);
    ASSERT_NE(ChangeNotifierWMethod::handler(handle), nullptr);
    EXPECT_TRUE(static_cast<bool>(provider.share));
    EXPECT_TRUE(static_cast<bool>(provider.callMainWindow));
    // The main window answers the sign-out's clean-up of grey-release names.
    provider.clearTempGreyConfig();
    EXPECT_EQ(await(WindowManager::instance().invokeMethod(WMethod{"cleanI18nGrayConfig", "main", nullptr}, kMainWindowId)),
              Json());
    const Json answer = await(WindowManager::instance().invokeMethod(
        WMethod{"init", "ChangeNotifierShared", Json{{"handle", json::str(handle)}}}, kMainWindowId));
    EXPECT_EQ(answer, Json(json::dump(provider.sharedData())));
    EXPECT_TRUE(provider.sharedData().contains("temp_layer"));
  }
  EXPECT_EQ(ChangeNotifierWMethod::handler(handle), nullptr);
}

}  // namespace
