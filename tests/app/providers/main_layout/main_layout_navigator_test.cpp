#include "app/providers/main_layout/main_layout_navigator.h"

#include "app/core/controller/page_jump_controller.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::main_layout {
namespace {

class MainLayoutNavigatorTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    nav = std::make_unique<MainLayoutNavigator>();
    sub = nav->barKeySubject().listen([this](const QString& key) { published << key; });
    nav->listen(nav.get(), [this] { ++notified; });
  }

  std::unique_ptr<MainLayoutNavigator> nav;
  streams::Subscription sub;
  QStringList published;
  int notified = 0;
};

TEST_F(MainLayoutNavigatorTest, ANewKeyIsPublishedAndNotifiedOnceAndTheSameKeyAgainIsNot) {
  EXPECT_EQ(nav->activeBarKey(), QStringLiteral("asset"));
  EXPECT_TRUE(nav->isAsset());
  nav->setActiveBarKey(QStringLiteral("trade"));
  nav->setActiveBarKey(QStringLiteral("trade"));
  EXPECT_EQ(published, QStringList{QStringLiteral("trade")});
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(nav->isTrade());
  EXPECT_EQ(nav->sharedData(), Json({{"activeBarKey", "trade"}}));

  nav->setActiveBarKey(QStringLiteral("home"), false);
  EXPECT_EQ(published.size(), 2);
  EXPECT_EQ(notified, 1);
}

TEST_F(MainLayoutNavigatorTest, NextAndPreviousKeysCycleAndAKeyOutsideTheBarFallsBackToTheEnds) {
  struct Case {
    const char* active;
    const char* next;
    const char* pre;
  };
  const Case cases[] = {
      {"asset", "home", "custom"},
      {"custom", "asset", "function"},
      {"market", "trade", "home"},
      {"elsewhere", "asset", "custom"},
  };
  for (const Case& c : cases) {
    nav->setActiveBarKey(QString::fromLatin1(c.active), false);
    EXPECT_EQ(nav->activeBarKey(), QString::fromLatin1(c.active));
    EXPECT_EQ(nav->nextBarKey(), QString::fromLatin1(c.next)) << c.active;
    EXPECT_EQ(nav->preBarKey(), QString::fromLatin1(c.pre)) << c.active;
  }
}

TEST_F(MainLayoutNavigatorTest, AReceivedStateIsPublishedWhileOneWithoutTheKeyChangesNothing) {
  nav->applySharedData(Json::object());
  nav->applySharedData(Json({{"activeBarKey", 3}}));
  EXPECT_EQ(nav->activeBarKey(), QStringLiteral("asset"));
  EXPECT_TRUE(published.isEmpty());
  nav->applySharedData(Json({{"activeBarKey", "info"}}));
  EXPECT_EQ(nav->activeBarKey(), QStringLiteral("info"));
  EXPECT_EQ(published, QStringList{QStringLiteral("info")});
}

TEST_F(MainLayoutNavigatorTest, AFundQuoteJumpSwitchesToTheMarketPage) {
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::FundQuotePageEvent>());
  EXPECT_TRUE(test::waitUntil([&] { return nav->isQuote(); }));
  EXPECT_EQ(published.back(), QStringLiteral("market"));
}

}  // namespace
}  // namespace qorvi::main_layout
