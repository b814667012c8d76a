// The activity list request against the simulated broker: a POST without a
// body and without an error toast; a failure and a payload that is not an
// object both read as an empty list.
#include "app/module/_main/pages/activity/activity_api.h"
#include "app/module/utils/broker_sim_fixture.h"
#include "async/blocking_wait.h"
#include "simulator/activity_routes.h"
#include "simulator/user_book.h"

#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

class ActivityApiSimTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    users = std::make_unique<sim::UserBook>(*sim);
    routes = std::make_unique<sim::ActivityRoutes>(*sim, *users);
  }
  void TearDown() override {
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }
  QList<PopActivityModel> list() { return async::blockingWait(ActivityApi::requestPopupActivity()); }

  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::ActivityRoutes> routes;
};

TEST_F(ActivityApiSimTest, ASignedOutCallerGetsTheThreeEntriesInServerOrder) {
  const QList<PopActivityModel> list = this->list();
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0], (PopActivityModel{QStringLiteral("1001"), QStringLiteral("/ghost/activity_1")}));
  EXPECT_EQ(list[1].activityId, QStringLiteral("1002"));
  EXPECT_EQ(list[2].activityId, QStringLiteral("1001"));
  const QList<sim::RecordedRequest> seen = sim->requests(QLatin1String(sim::kActivityPopUpPath));
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].method, QByteArray("POST"));
  const std::optional<Json> body = seen[0].json();
  EXPECT_TRUE(!body || body->is_null() || body->empty()) << seen[0].body.toStdString();
}

TEST_F(ActivityApiSimTest, AFailureAndANonObjectPayloadReadAsEmptyWithoutAToast) {
  routes->failNext();
  EXPECT_TRUE(list().isEmpty());
  routes->answerNextWith(Json("不是对象"));
  EXPECT_TRUE(list().isEmpty());
  routes->answerNextWith(Json::parse(R"({"activityPopUpResultList":[1,2]})"));
  EXPECT_TRUE(list().isEmpty());
  EXPECT_TRUE(toasts.empty()) << toasts.front().toStdString();
  // The list answers again afterwards.
  EXPECT_EQ(list().size(), 3);
}

TEST_F(ActivityApiSimTest, ThePopUpPagesOfferTheBridgeCalls) {
  QNetworkAccessManager nam;
  QNetworkRequest r = request(sim::Service::web, QStringLiteral("/static/general/ghost/activity_2"));
  QNetworkReply* reply = nam.get(r);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  const QString page = QString::fromUtf8(reply->readAll());
  reply->deleteLater();
  EXPECT_TRUE(page.contains(QStringLiteral("美股行情卡")));
  EXPECT_TRUE(page.contains(QStringLiteral("close_web_view")));
  EXPECT_TRUE(page.contains(QStringLiteral("updateGlobalCache")));
  EXPECT_TRUE(page.contains(QStringLiteral("'activity_'+aid")));
}

}  // namespace
}  // namespace qorvi::module::main2
