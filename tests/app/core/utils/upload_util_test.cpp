#include "app/core/utils/upload_util.h"

#include "app/core/utils/request/header_interceptor.h"
#include "async/blocking_wait.h"
#include "simulator/upload_routes.h"
#include "support/test_support.h"
#include "../../module/utils/broker_sim_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

class UploadUtilTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    // The broker clients would send a user and an account; the uploader must not.
    HeaderStepHost host;
    host.user = [] { return HeaderStepHost::UserState{std::nullopt, std::nullopt, QStringLiteral("u1"), {}}; };
    HeaderStepHost::install(host);
    BrokerRequestHooks hooks = BrokerRequestHooks::installed();
    hooks.showLoading = [this](const QString& status) { overlay.push_back(QStringLiteral("show ") + status); };
    hooks.dismissLoading = [this] { overlay.push_back(QStringLiteral("dismiss")); };
    BrokerRequestHooks::install(hooks);
  }
  void TearDown() override {
    HeaderStepHost::install({});
    BrokerSimFixture::TearDown();
  }

  bool upload(const QString& url, const QByteArray& bytes) {
    return async::blockingWait(UploadUtil::instance().uploadImage(url, bytes));
  }

  std::vector<QString> overlay;
  const std::vector<QString> shownAndHidden{QStringLiteral("show 上传图片中..."), QStringLiteral("dismiss")};
};

TEST_F(UploadUtilTest, PutsTheBytesWithItsOwnFourHeadersOnly) {
  const QUrl address = sim->uploads().issue();
  QByteArray image(200 * 1024, '\0');
  for (int i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 31);

  EXPECT_TRUE(upload(address.toString(), image));
  EXPECT_EQ(overlay, shownAndHidden);
  ASSERT_EQ(sim->uploads().objects().size(), 1);
  EXPECT_EQ(sim->uploads().objects().begin()->bytes, image);

  const auto sent = sim->requests(QString::fromLatin1(sim::kUploadPath));
  ASSERT_EQ(sent.size(), 1);
  const sim::RecordedRequest& put = sent.front();
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.header("Accept"), "*/*");
  EXPECT_EQ(put.header("Content-Length"), QByteArray::number(image.size()));
  EXPECT_EQ(put.header("Content-Type"), "image/*");
  EXPECT_EQ(put.header("Connection").toLower(), "keep-alive");
  for (const char* brokerHeader : {"X-Sign", "X-Signature", "User-Session", "Trade-Session", "Uid", "X-Request-Id",
                                   "App-Trace-Id", "Theme", "Account-Number"}) {
    EXPECT_FALSE(put.hasHeader(brokerHeader)) << brokerHeader;
  }
}

TEST_F(UploadUtilTest, ARefusedOrFailedUploadGivesFalseAndHidesTheOverlay) {
  const QUrl address = sim->uploads().issue();
  ASSERT_TRUE(upload(address.toString(), "first"));
  overlay.clear();
  // The same address twice: object storage answers 403.
  EXPECT_FALSE(upload(address.toString(), "second"));
  EXPECT_EQ(overlay, shownAndHidden);
  EXPECT_EQ(sim->uploads().objects().begin()->bytes, "first");

  overlay.clear();
  const QUrl another = sim->uploads().issue();
  sim->enqueue(QString::fromLatin1(sim::kUploadPath), sim::HttpReply::raw(500, "busy"));
  EXPECT_FALSE(upload(another.toString(), "third"));
  EXPECT_EQ(overlay, shownAndHidden);

  // Nobody listening there.
  overlay.clear();
  QUrl closed = another;
  closed.setPort(test::freeLoopbackPort());
  EXPECT_FALSE(upload(closed.toString(), "fourth"));
  EXPECT_EQ(overlay, shownAndHidden);
}

TEST_F(UploadUtilTest, OnlyHttpsAddressesAreEverSentTo) {
  QUrl plain = sim->uploads().issue();
  plain.setScheme(QStringLiteral("http"));
  QUrl withUser = sim->uploads().issue();
  withUser.setUserInfo(QStringLiteral("user:secret"));
  const QString refused[] = {plain.toString(), withUser.toString(), QString(), QStringLiteral("not an address"),
                             QStringLiteral("https://"), QStringLiteral("file:///etc/passwd"),
                             QStringLiteral("/oss/upload")};
  const int before = sim->hits(sim::Service::web);
  for (const QString& url : refused) {
    SCOPED_TRACE(url.toStdString());
    EXPECT_FALSE(UploadUtil::uploadRequest(url, "x").has_value());
    EXPECT_FALSE(upload(url, "x"));
  }
  EXPECT_EQ(sim->hits(sim::Service::web), before);
  EXPECT_TRUE(overlay.empty());
}

TEST_F(UploadUtilTest, TheBrokerHandsOutOneAddressPerUpload) {
  const auto asked = async::blockingWait(BrokerRequest::post<Json>(
      QString::fromLatin1(sim::kPresignedUrlPath),
      BrokerPostOptions{.data = Json{{"userId", 1}, {"presignedEvent", "AVATAR"}},
                        .cacheStrategy = response_cache::CacheStrategy::none()}));
  ASSERT_TRUE(asked.isSuccess());
  const QString url = QString::fromStdString(asked.success().value("url", std::string()));
  ASSERT_TRUE(url.startsWith(u"https://"));
  EXPECT_TRUE(upload(url, "avatar"));
  EXPECT_EQ(sim->uploads().objects().begin().key().left(7), QStringLiteral("avatar/"));
}

}  // namespace
}  // namespace qorvi::core
