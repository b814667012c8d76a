// The simulator's captchas and SMS codes as a client sees them: each picture
// code and each slider proof passes one check, codes land in the outbox and
// in the state directory's outbox file.
#include "simulator/captcha_book.h"
#include "simulator/simulator.h"
#include "simulator/simulator_fixture.h"
#include "simulator/sms_book.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using qorvi::Json;
using qorvi::test::waitUntil;
using namespace qorvi::sim;

namespace {

class CaptchaSmsBooksTest : public SimulatorFixture {
protected:
  QByteArray send(QNetworkReply* reply) {
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 15000));
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }
  Json post(Service service, const QString& path, const Json& body = Json::object()) {
    return qorvi::json::parse(QByteArrayView(send(nam.post(request(service, path), qorvi::json::toBytes(body)))))
        .value_or(Json());
  }
  QNetworkAccessManager nam;
};

TEST_F(CaptchaSmsBooksTest, APictureCodeSendsOneSmsAndIsSpent) {
  const Json picture = post(Service::api, QString::fromLatin1(kUserCaptchaPath), {{"width", 200}, {"height", 60}});
  const QString id = QString::fromStdString(picture["result"]["id"].get<std::string>());
  const QImage image = QImage::fromData(QByteArray::fromBase64(
      QByteArray::fromStdString(picture["result"]["base64Image"].get<std::string>())), "PNG");
  EXPECT_EQ(image.size(), QSize(200, 60));
  const QString code = sim->captchas().codeOf(id);
  ASSERT_EQ(code.size(), 4);

  const Json sms{{"mobileNo", "86-13800138000"}, {"eventCode", "USER.CAPTCHA.SIGNIN"}, {"captchaId", id.toStdString()},
                 {"captchaCode", code.toStdString()}};
  const Json sent = post(Service::api, QString::fromLatin1(kSendSmsV1Path), sms);
  ASSERT_EQ(sent["code"], "0") << sent.dump();
  const qint64 smsId = sent["result"]["smsCaptchaId"].get<qint64>();
  // Spent: the same picture and code again are refused.
  EXPECT_EQ(post(Service::api, QString::fromLatin1(kSendSmsV1Path), sms)["code"], "10002");

  ASSERT_EQ(sim->sms().outbox().size(), 1);
  const QString smsCode = sim->sms().lastCode(QStringLiteral("86-13800138000"));
  EXPECT_EQ(smsCode.size(), 6);
  QFile outbox(QDir(sim->stateDir()).filePath(QString::fromLatin1(kSmsOutboxFile)));
  ASSERT_TRUE(outbox.open(QIODevice::ReadOnly));
  EXPECT_TRUE(outbox.readAll().contains(smsCode.toLatin1()));
  EXPECT_FALSE(sim->sms().checkCode(QStringLiteral("86-13800138000"), smsId, QStringLiteral("000000x")));
  EXPECT_TRUE(sim->sms().checkCode(QStringLiteral("86-13800138000"), smsId, smsCode));
  EXPECT_FALSE(sim->sms().checkCode(QStringLiteral("86-13800138000"), smsId, smsCode));
}

TEST_F(CaptchaSmsBooksTest, ASliderProofCountsOnceAndOnlyWithOurScene) {
  const QString script = QString::fromUtf8(send(nam.get(request(Service::web, QString::fromLatin1(kCaptchaProviderScriptPath)))));
  EXPECT_TRUE(script.contains(QStringLiteral("window.initAliyunCaptcha")));
  ASSERT_EQ(sim->captchas().issuedProofs().size(), 1);
  const std::string proof = sim->captchas().issuedProofs().front().toStdString();
  Json sms{{"mobileNo", "852-61234567"}, {"eventCode", "USER.CAPTCHA.SIGNUP"}, {"sceneId", "otherscene"},
           {"captchaVerifyParam", proof}};
  EXPECT_EQ(post(Service::api, QString::fromLatin1(kSendSmsV3Path), sms)["code"], "10002");
  sms["sceneId"] = sim->secrets().captchaSceneTest.toStdString();
  EXPECT_EQ(post(Service::api, QString::fromLatin1(kSendSmsV3Path), sms)["code"], "0");
  EXPECT_EQ(post(Service::api, QString::fromLatin1(kSendSmsV3Path), sms)["code"], "10002");

  const Json scene = post(Service::api, QString::fromLatin1(kUserSceneIdPath), {{"sceneId", "abc"}});
  EXPECT_FALSE(scene["result"]["encryptedSceneId"].get<std::string>().empty());
  EXPECT_TRUE(scene["result"].contains("region"));
  sim->captchas().setRegion(std::nullopt);
  EXPECT_FALSE(post(Service::api, QString::fromLatin1(kTradeSceneIdPath), {{"sceneId", "abc"}})["result"].contains("region"));
}

}  // namespace
