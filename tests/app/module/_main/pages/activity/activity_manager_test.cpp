// The activity walk over fake services: server order, each id once per run
// (across reloads and repeats), flagged ids never, a change of the sign-in
// state between pop-ups reloads the list, and the pop-up address is a plain
// concatenation.
#include "app/config/settings.h"
#include "app/module/_main/pages/activity/activity_api.h"
#include "app/module/_main/pages/activity/activity_manager.h"
#include "async/blocking_wait.h"

#include <QSet>
#include <deque>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

PopActivityModel entry(const char* id, const char* url = nullptr) {
  return {QString::fromUtf8(id), QString::fromUtf8(url ? url : "/ghost/a")};
}

class ActivityManagerTest : public ::testing::Test {
protected:
  ActivityManager make() {
    ActivityManager::Services s;
    s.request = [this]() -> QCoro::Task<QList<PopActivityModel>> {
      ++requests;
      QList<PopActivityModel> list = lists.empty() ? QList<PopActivityModel>() : lists.front();
      if (!lists.empty()) lists.pop_front();
      co_return list;
    };
    s.loggedIn = [this] { return loggedIn; };
    s.flag = [this](const QString& key) {
      flagsRead << key;
      return flagged.contains(key);
    };
    s.open = [this](QWidget*, QString url) -> QCoro::Task<void> {
      opened << url;
      co_return;
    };
    return ActivityManager(std::move(s));
  }
  // The id of each pop-up opened so far (the address ends with "?aid=<id>").
  QStringList openedIds() const {
    QStringList ids;
    for (const QString& url : opened) ids << url.section(QStringLiteral("?aid="), 1);
    return ids;
  }
  void load(ActivityManager& m) { async::blockingWait(m.updatePopupActivities()); }
  void next(ActivityManager& m) { async::blockingWait(m.next(nullptr)); }

  std::deque<QList<PopActivityModel>> lists;
  bool loggedIn = false;
  QSet<QString> flagged;
  QStringList flagsRead;
  QStringList opened;
  int requests = 0;
};

TEST_F(ActivityManagerTest, NoListShowsNothingAndNothingRemains) {
  ActivityManager m = make();
  load(m);
  EXPECT_FALSE(m.hasRemaining());
  next(m);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(requests, 1);
}

TEST_F(ActivityManagerTest, AFlaggedActivityIsPassedOverAndCountsAsTakenUp) {
  lists = {{entry("A"), entry("B"), entry("C")}};
  flagged = {QStringLiteral("activity_A")};
  ActivityManager m = make();
  load(m);
  next(m);
  EXPECT_EQ(openedIds(), QStringList({QStringLiteral("B")}));
  next(m);
  EXPECT_EQ(openedIds(), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_FALSE(m.hasRemaining());
  EXPECT_TRUE(m.shown().contains(QStringLiteral("A")));
}

TEST_F(ActivityManagerTest, ARepeatedIdIsPassedOverWithoutConsumingTheNext) {
  lists = {{entry("A"), entry("A"), entry("B")}};
  ActivityManager m = make();
  load(m);
  next(m);
  next(m);
  EXPECT_EQ(openedIds(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_FALSE(m.hasRemaining());
}

TEST_F(ActivityManagerTest, SigningInBetweenPopUpsReloadsAndKeepsShownIdsOut) {
  lists = {{entry("A"), entry("D")}, {entry("A"), entry("B"), entry("C")}};
  ActivityManager m = make();
  load(m);
  next(m);
  ASSERT_EQ(openedIds(), QStringList({QStringLiteral("A")}));
  loggedIn = true;
  next(m);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(openedIds(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
  next(m);
  EXPECT_EQ(openedIds(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_FALSE(m.hasRemaining());
  EXPECT_TRUE(m.loginAtLastLoad());
}

TEST_F(ActivityManagerTest, NothingLeftMeansNoReloadOnSignIn) {
  lists = {{entry("A")}, {entry("B")}};
  ActivityManager m = make();
  load(m);
  next(m);
  loggedIn = true;
  EXPECT_FALSE(m.hasRemaining());
  next(m);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(ActivityManagerTest, TwoEmptyIdsOnlyTheFirstIsConsideredUnderTheBareKey) {
  lists = {{entry(""), entry(""), entry("B")}};
  ActivityManager m = make();
  load(m);
  next(m);
  next(m);
  EXPECT_EQ(openedIds(), QStringList({QString(), QStringLiteral("B")}));
  EXPECT_EQ(flagsRead, QStringList({QStringLiteral("activity_"), QStringLiteral("activity_B")}));
}

TEST_F(ActivityManagerTest, GetNextAdvancesAndStopsAtTheEnd) {
  lists = {{entry("A")}};
  ActivityManager m = make();
  load(m);
  EXPECT_EQ(m.getNextPopActivityModel(), entry("A"));
  EXPECT_EQ(m.position(), 1);
  EXPECT_EQ(m.getNextPopActivityModel(), std::nullopt);
  EXPECT_EQ(m.position(), 1);
}

TEST_F(ActivityManagerTest, AnAddressTheWebPopUpRefusesShowsNothingAndCountsAsTakenUp) {
  lists = {{entry("A", "/not-ghost/a"), entry("B")}};
  ActivityManager::Services s;
  s.request = [this]() -> QCoro::Task<QList<PopActivityModel>> { co_return lists.front(); };
  s.loggedIn = [] { return false; };
  s.flag = [](const QString&) { return false; };
  ActivityManager m(std::move(s));  // the real web pop-up
  load(m);
  next(m);
  EXPECT_TRUE(m.shown().contains(QStringLiteral("A")));
  EXPECT_EQ(m.position(), 1) << "one entry per call, refused or not";
}

TEST(ActivityPopUpAddress, IsAPlainConcatenationWithoutEncoding) {
  EXPECT_EQ(ActivityManager::popUpAddress(QStringLiteral("/ghost/x.html"), QStringLiteral("a b&c")),
            config::Settings::generalWebUrl() + QStringLiteral("/ghost/x.html?aid=a b&c"));
  EXPECT_EQ(ActivityManager::popUpAddress(QString(), QString()), config::Settings::generalWebUrl() + QStringLiteral("?aid="));
}

TEST(ActivityAnswer, ReadsTolerantlyAndTreatsMalformedAnswersAsEmpty) {
  struct Case {
    const char* name;
    Json payload;
    QList<PopActivityModel> expected;
  };
  const std::vector<Case> cases = {
      {"list", Json::parse(R"({"activityPopUpResultList":[{"activityId":"7","popUpUrl":"/ghost/7","actionUrl":"/x"}]})"),
       {entry("7", "/ghost/7")}},
      {"numbers and nulls", Json::parse(R"({"activityPopUpResultList":[{"activityId":12,"popUpUrl":null}]})"),
       {{QStringLiteral("12"), QString()}}},
      {"no list", Json::parse(R"({"other":[]})"), {}},
      {"list not a list", Json::parse(R"({"activityPopUpResultList":"x"})"), {}},
      {"payload a list", Json::parse(R"([{"activityId":"7"}])"), {}},
      {"payload null", Json(), {}},
      {"element not an object", Json::parse(R"({"activityPopUpResultList":[{"activityId":"7"},"x"]})"), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ActivityApi::fromPayload(c.payload), c.expected) << c.name;
}

}  // namespace
}  // namespace qorvi::module::main2
