// The launch queue over the real pop-ups and small test hosts: the order of a
// run, pending dialogs under a covering page, one activity per trigger, the
// finished signal, and failures that must not wedge the queue.
#include "app/module/launch_manager/launch_popup_hosts.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/module/launch_manager/launch_popups.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "error_guard/error_guard.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::module {
namespace {

class TestLanding final : public LandingGuideHost {
public:
  bool seen = false;
  std::function<void()> finish;
  [[nodiscard]] bool hasLanding() const override { return seen; }
  QWidget* buildGuide(QWidget* parent, std::function<void()> done) override {
    finish = std::move(done);
    return new QWidget(parent);
  }
};

class TestUpgrade final : public UpgradePromptHost {
public:
  bool need = true;
  bool throwInHandler = false;
  int prompts = 0;
  QList<QWidget*> promptedOn;
  // Set: the check waits until the test answers it.
  std::optional<async::Completer<bool>> answer;
  QCoro::Task<bool> checkNeedUpgrade() override {
    if (answer) co_return co_await answer->future();
    co_return need;
  }
  QCoro::Task<void> handleFoundUpgrade(QWidget* context) override {
    if (throwInHandler) throw std::runtime_error("prompt failed");
    ++prompts;
    promptedOn << context;
    co_return;
  }
};

class TestActivities final : public ActivityList {
public:
  explicit TestActivities(int count) : count(count) {}
  int count;
  int at = 0;
  QCoro::Task<void> loaded() override { co_return; }
  QCoro::Task<void> next(QWidget*) override {
    if (at < count) ++at;
    co_return;
  }
  [[nodiscard]] int index() const override { return at; }
  [[nodiscard]] int length() const override { return count; }
};

class LaunchPopupManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    LaunchPopupManager::resetInstance();
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) { reports << r.message(); });
    landing = std::make_shared<TestLanding>();
    upgrade = std::make_shared<TestUpgrade>();
    activities = std::make_shared<TestActivities>(3);
    install();
  }
  void TearDown() override {
    LaunchPopupManager::resetInstance();
    LaunchPopupHosts::set({});
    ErrorGuard::instance().clearReporter();
  }
  void install() {
    LaunchPopupHosts hosts;
    hosts.landing = landing;
    hosts.upgrade = upgrade;
    hosts.activities = [this] { return activities; };
    hosts.splashPage = [](QWidget* parent, async::Completer<void>) { return new QWidget(parent); };
    hosts.homeOnTop = [this] { return homeOnTop; };
    hosts.splashReady = [this] { return splashReady; };
    LaunchPopupHosts::set(hosts);
  }
  LaunchPopupManager& manager() { return LaunchPopupManager::instance(); }
  std::shared_ptr<LaunchPopup> popup(const QString& type) {
    for (const auto& p : manager().queue()) {
      if (p->type() == type) return p;
    }
    return nullptr;
  }
  // One visibility trigger; true when showPopup returned (not held by a page).
  bool trigger() {
    QCoro::Task<void> showing = manager().onNavigationBarVisibilityChanged(&host, true);
    QCoreApplication::processEvents();
    if (!manager().isShowing()) {
      async::blockingWait(std::move(showing));
      return true;
    }
    pending = std::move(showing);
    return false;
  }
  QString currentType() {
    const auto& current = manager().currentPopup().value();
    return current ? current->type() : QString();
  }

  QWidget host;
  std::shared_ptr<TestLanding> landing;
  std::shared_ptr<TestUpgrade> upgrade;
  std::shared_ptr<TestActivities> activities;
  bool homeOnTop = true;
  bool splashReady = true;
  std::optional<QCoro::Task<void>> pending;
  QStringList reports;
};

TEST_F(LaunchPopupManagerTest, QueueIsSortedByPriorityWithTheirTypes) {
  QStringList order;
  QList<int> priorities;
  for (const auto& p : manager().queue()) {
    order << p->type();
    priorities << p->priority();
  }
  EXPECT_EQ(order, (QStringList{"landing", "splash", "upgrade", "activity"}));
  EXPECT_EQ(priorities, (QList<int>{1000, 900, 800, 700}));
  EXPECT_TRUE(popup("landing")->isPage());
  EXPECT_FALSE(popup("upgrade")->isPage());
}

TEST_F(LaunchPopupManagerTest, FirstLaunchRunsGuideSplashUpgradeThenActivitiesOnePerTrigger) {
  QStringList shown;
  auto sub = manager().shown().listen([&](const LaunchPopupManager::PopupPtr& p) { shown << p->type(); });
  async::blockingWait(manager().initCurrentPopup());
  EXPECT_EQ(currentType(), "landing");

  // The guide's page holds the queue until it finishes.
  QWidget* guide = popup("landing")->buildPage(&host);
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(trigger());
  EXPECT_TRUE(manager().isShowing());
  EXPECT_FALSE(trigger()) << "a second trigger while showing returns at once";
  landing->finish();
  async::blockingWait(std::move(*pending));
  QCoreApplication::processEvents();
  EXPECT_EQ(currentType(), "");

  // The host reacts to the published page pop-up: the splash follows.
  EXPECT_FALSE(trigger());
  EXPECT_EQ(currentType(), "splash");
  popup("splash")->complete();
  async::blockingWait(std::move(*pending));

  EXPECT_TRUE(trigger());
  EXPECT_EQ(upgrade->prompts, 1);
  EXPECT_TRUE(popup("upgrade")->isCompleted());

  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(trigger());
    EXPECT_EQ(activities->at, i);
    EXPECT_EQ(popup("activity")->isCompleted(), i == 3);
  }
  EXPECT_FALSE(manager().finished().isCompleted());
  EXPECT_TRUE(trigger());
  EXPECT_TRUE(manager().finished().isCompleted());
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, (QStringList{"landing", "splash", "upgrade", "activity", "activity", "activity"}));
}

TEST_F(LaunchPopupManagerTest, StartUpAsksOnlyPagePopUps) {
  landing->seen = true;
  splashReady = false;
  async::blockingWait(manager().initCurrentPopup());
  EXPECT_EQ(currentType(), "") << "upgrade and activity wait for the home page";
  EXPECT_EQ(upgrade->prompts, 0);
}

TEST_F(LaunchPopupManagerTest, UpgradeUnderACoveringPageShowsAfterThePop) {
  landing->seen = true;
  splashReady = false;
  homeOnTop = false;
  EXPECT_TRUE(trigger());
  EXPECT_EQ(currentType(), "upgrade");
  EXPECT_EQ(upgrade->prompts, 0);
  EXPECT_FALSE(popup("upgrade")->isCompleted());
  EXPECT_FALSE(manager().isShowing());

  homeOnTop = true;  // the covering page was popped
  EXPECT_TRUE(trigger());
  EXPECT_EQ(upgrade->prompts, 1);
  EXPECT_TRUE(popup("upgrade")->isCompleted());
  EXPECT_EQ(currentType(), "");
}

TEST_F(LaunchPopupManagerTest, AHostDestroyedWhileNeedShowWaitsEndsThatPopUpWithoutItsHandler) {
  landing->seen = true;
  splashReady = false;
  upgrade->answer.emplace();
  auto* gone = new QWidget();
  QCoro::Task<void> showing = manager().showPopup(gone);
  QCoreApplication::processEvents();
  ASSERT_TRUE(manager().isShowing());
  delete gone;
  upgrade->answer->complete(true);
  async::blockingWait(std::move(showing));
  EXPECT_EQ(upgrade->prompts, 0);
  EXPECT_FALSE(manager().isShowing());
  EXPECT_FALSE(popup("upgrade")->isCompleted()) << "it waits for the next host";

  // The next host shows it.
  EXPECT_TRUE(trigger());
  EXPECT_EQ(upgrade->prompts, 1);
  EXPECT_EQ(upgrade->promptedOn, QList<QWidget*>{&host});
}

TEST_F(LaunchPopupManagerTest, NothingToShowCompletesTheFinishedSignal) {
  landing->seen = true;
  splashReady = false;
  upgrade->need = false;
  activities = std::make_shared<TestActivities>(0);
  install();
  EXPECT_TRUE(trigger());
  EXPECT_TRUE(manager().finished().isCompleted());
  EXPECT_FALSE(manager().isShowing());
  EXPECT_TRUE(trigger()) << "returns at once once finished";
}

TEST_F(LaunchPopupManagerTest, NoHostsRegisteredMeansNothingShows) {
  LaunchPopupHosts hosts;
  hosts.homeOnTop = [] { return true; };
  hosts.splashReady = [] { return true; };  // but no page to draw it
  LaunchPopupHosts::set(hosts);
  async::blockingWait(manager().initCurrentPopup());
  EXPECT_EQ(currentType(), "");
  EXPECT_TRUE(trigger());
  EXPECT_TRUE(manager().finished().isCompleted());
}

TEST_F(LaunchPopupManagerTest, FailingHandlerOrNeedShowDoesNotWedgeTheQueue) {
  landing->seen = true;
  splashReady = false;
  upgrade->throwInHandler = true;
  EXPECT_TRUE(trigger());
  EXPECT_FALSE(manager().isShowing());
  EXPECT_TRUE(popup("upgrade")->isCompleted()) << "given up for this run";
  EXPECT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports.value(0).contains("prompt failed"));

  EXPECT_TRUE(trigger());
  EXPECT_EQ(activities->at, 1) << "the queue moved on";

  // A needShow that throws counts as false.
  auto failing = std::make_shared<LaunchPopupManager>();
  class Throwing final : public LaunchPopup {
  public:
    Throwing() : LaunchPopup(QStringLiteral("activity"), Kind::dialog) {}
    QCoro::Task<bool> needShow() override {
      throw std::runtime_error("needShow failed");
      co_return true;
    }
  };
  failing->registeLaunchPopup(std::make_shared<Throwing>());
  async::blockingWait(failing->showPopup(&host));
  EXPECT_FALSE(failing->isShowing());
  EXPECT_TRUE(failing->finished().isCompleted());
  EXPECT_EQ(reports.size(), 2);
}

}  // namespace
}  // namespace qorvi::module
