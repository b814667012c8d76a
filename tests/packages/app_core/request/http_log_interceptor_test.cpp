#include "app_core/request/http_log_interceptor.h"

#include "app_core/log/qorv_log.h"
#include "app_core/request/log_redaction.h"
#include "app_core/request/network_engine.h"
#include "app_core/request/request.h"
#include "async/blocking_wait.h"
#include "simulator/simulator_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::app_core;
using namespace qorvi::app_core::request;
using qorvi::sim::HttpReply;
using qorvi::sim::Service;

namespace {

class HttpLogTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    QORVLog::logger().setFilter([](LogLevel) { return true; });
    QORVLog::logger().setOutput([this](LogLevel, const QString& line) { text += line + u'\n'; });
  }
  void TearDown() override {
    QORVLog::logger().reset();
    NetworkEngine::setTrustedCaCertificates({});
    SimulatorFixture::TearDown();
  }
  QString text;
};

TEST_F(HttpLogTest, SecretsNeverReachTheLog) {
  const Json login = {{"code", "0"},
                      {"msg", nullptr},
                      {"result",
                       {{"userSession", "US-secret-1"},
                        {"tradeSession", "TS-secret-2"},
                        {"secretKey", "SK-secret-3"},
                        {"token", "TK-secret-4"},
                        {"nickName", "visible-name"},
                        {"accounts", {{{"accountNo", "A1"}, {"tradePassword", "PW-secret-5"}}}}}}};
  sim->enqueue("/login", HttpReply::json(login));
  Request request(RequestConfig{sim->baseUrl(Service::api)});
  CallOptions options;
  options.headers.set("User-Session", "HS-secret-6");
  options.headers.set("X-Trade-Session", "HS-secret-7");
  options.headers.set("X-Signature", "SG-secret-8");
  options.headers.set("X-Sign", "SG-secret-9");
  options.headers.set("Authorization", "Bearer AU-secret-10");
  options.headers.set("Cookie", "sid=CK-secret-11");
  options.headers.set("X-Device-Type", "visible-device");
  options.body = Json{{"mobile", "86-13800000019"},
                      {"password", "BD-secret-12"},
                      {"loginPwd", "BD-secret-13"},
                      {"smsCaptcha", "BD-secret-14"},
                      {"nested", {{"privateKey", "BD-secret-15"}}}};
  options.queryParameters = Json{{"token", "QY-secret-16"}, {"page", "visible-page"}};
  const HttpResult ok = async::blockingWait(request.request(QStringLiteral("/login"), options));
  ASSERT_TRUE(ok);

  // The failure path logs the request and the answer too.
  sim->enqueue("/denied", HttpReply::json(Json{{"token", "ER-secret-17"}}, 500));
  const HttpResult failed = async::blockingWait(request.request(QStringLiteral("/denied"), options));
  ASSERT_FALSE(failed);

  // A body that is not JSON is shown as its length.
  sim->enqueue("/text", HttpReply::raw(200, "plain session=TX-secret-18"));
  ASSERT_TRUE(async::blockingWait(request.request(QStringLiteral("/text"))));

  for (int i = 1; i <= 18; ++i) {
    const QString marker = QStringLiteral("secret-%1").arg(i);
    EXPECT_FALSE(text.contains(marker)) << marker.toStdString();
  }
  // A phone number shows as the Phone-Mask header shows it.
  EXPECT_FALSE(text.contains(QStringLiteral("13800000019")));
  for (const char* visible : {"visible-name", "visible-device", "86-****0019", "visible-page",
                              "*** Start Request ***", "*************** Response ***************",
                              "*************** error ***************", "curl --location --request POST", "cost: "}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(visible))) << visible;
  }
  // The query keeps its token on the wire.
  EXPECT_EQ(sim->requests("/login").first().query.queryItemValue("token"), "QY-secret-16");
}

TEST(LogRedaction, NamesThatCarrySecrets) {
  for (const char* name : {"User-Session", "TRADE-SESSION", "X-Sign", "X-Trade-Signature", "Authorization",
                           "Set-Cookie", "x-token"}) {
    EXPECT_TRUE(isSecretHeaderName(name)) << name;
  }
  for (const char* name : {"Content-Type", "X-Device-Code", "Uid"}) {
    EXPECT_FALSE(isSecretHeaderName(name)) << name;
  }
  const Json masked = redactJson(Json::parse(R"({"a": [{"pwd": "x"}], "oldPassword": 1, "b": "keep"})"));
  EXPECT_EQ(masked, Json::parse(R"({"a": [{"pwd": "******"}], "oldPassword": "******", "b": "keep"})"));
  EXPECT_EQ(redactedBody("not json"), QStringLiteral("<8 bytes>"));
  // A bare "key" in the query is an access token too; other names with "key" stay.
  EXPECT_EQ(redactedUri(QUrl(QStringLiteral("https://h/sse/1?key=abc&Key=d&stockKey=2359"))),
            QStringLiteral("https://h/sse/1?key=******&Key=******&stockKey=2359"));
}

TEST(LogRedaction, SignInCaptchaAndQrTicketFieldsAreMasked) {
  const Json login = Json::parse(R"({"smsCaptcha": "123456", "newSmsCaptcha": "1", "captchaCode": "4821",
      "captchaVerifyParam": "p", "captchaToken": "t", "mobileNo": "86-13800138000"})");
  EXPECT_EQ(redactJson(login), Json::parse(R"({"smsCaptcha": "******", "newSmsCaptcha": "******",
      "captchaCode": "******", "captchaVerifyParam": "******", "captchaToken": "******",
      "mobileNo": "86-****8000"})"));
  // Phone numbers in bodies, answers and queries keep their region and last four digits.
  EXPECT_EQ(redactJson(Json::parse(R"({"smsMobileNo": "+852-91234567", "phone": 13800138000, "newMobileNo": "123"})")),
            Json::parse(R"({"smsMobileNo": "+852-****4567", "phone": "****8000", "newMobileNo": "****"})"));
  EXPECT_EQ(redactedUri(QUrl(QStringLiteral("https://h/user/hasRegistered/v1?mobileNo=86-13800138000&x=1"))),
            QStringLiteral("https://h/user/hasRegistered/v1?mobileNo=86-****8000&x=1"));
  const Json answer = Json::parse(R"({"result": {"userSignInResult": {"uid": "u"}, "userSession": "s",
      "openSession": "o", "secretKey": "k", "base64Image": "iVBOR"}})");
  EXPECT_EQ(redactJson(answer), Json::parse(R"({"result": {"userSignInResult": "******", "userSession": "******",
      "openSession": "******", "secretKey": "******", "base64Image": "******"}})"));
  // The QR ticket is masked on its two paths only.
  const QString content = QStringLiteral("/user/login/qr/content");
  const QString status = QStringLiteral("/user/login/qr/statusQry");
  EXPECT_EQ(redactedData(Json{{"result", {{"content", "ticket"}}}}, content),
            QStringLiteral(R"({"result":{"content":"******"}})"));
  EXPECT_EQ(redactedBody(R"({"device":"ticket"})", status), QStringLiteral(R"({"device":"******"})"));
  EXPECT_EQ(redactedBody(R"({"device":"d","content":"c"})", QStringLiteral("/message/list")),
            QStringLiteral(R"({"device":"d","content":"c"})"));
}

TEST(LogRedaction, TheWebPageTokenAnswerIsMasked) {
  const QString path = QStringLiteral("/account/getBssToken/v1");
  EXPECT_EQ(redactedData(Json{{"code", "0"}, {"result", {{"token", "Zq-8_abcdefghijklmnopqrstuvwxyz01"}}}}, path),
            QStringLiteral(R"({"code":"0","result":{"token":"******"}})"));
  EXPECT_TRUE(isSecretFieldOnPath(u"token", path));
  EXPECT_FALSE(isSecretFieldOnPath(u"token", u"/account/loadOrder/v1"));
}

TEST(LogRedaction, TheClientRecordAnswerShowsNoPersonalData) {
  const QString path = QStringLiteral("/account/custDetail/v1");
  const Json record = Json::parse(R"j({"clientNameChn": "陈大文", "clientNameEng": "CHAN TAI MAN",
      "bankName": "汇丰银行", "bankAcctNo": "004123456789", "ccy": "HKD", "address": "九龙弥敦道1号",
      "homeTel": "23456789", "officeTel": "29876543", "mobile": "852-61234567", "fax": "23450000",
      "email": "chan@example.com"})j");
  const Json shown = redactJson(Json{{"code", "0"}, {"result", record}}, path).at("result");
  for (const char* key : {"clientNameChn", "clientNameEng", "bankName", "bankAcctNo", "address", "homeTel",
                          "officeTel", "mobile", "fax", "email"}) {
    EXPECT_EQ(shown.at(key), kLogMask) << key;
  }
  EXPECT_EQ(shown.at("ccy"), "HKD");
  // Elsewhere an address stays (a security's exchange address, a web address).
  EXPECT_FALSE(isSecretFieldOnPath(u"address", u"/account/list/v1"));
}

TEST(LogRedaction, IdentityNumbersOfTheRetrievalRequestsAreMasked) {
  const Json body = Json::parse(R"j({"idNo": "A123456(7)", "mobileNo": "852-61234567", "accountNo": "80000002"})j");
  EXPECT_EQ(redactJson(body), Json::parse(R"({"idNo": "******", "mobileNo": "852-****4567", "accountNo": "80000002"})"));
  EXPECT_EQ(redactJson(Json{{"result", {{"idNum", "11010519491231002X"}}}}), Json::parse(R"({"result": {"idNum": "******"}})"));
  // Names that merely contain the letters stay.
  EXPECT_FALSE(isSecretFieldName(u"videoNote"));
}

// Answers are masked key by key on the stored UTF-8 text: whatever the case
// or the letters around the words, and non-ASCII names untouched.
TEST(LogRedaction, AnswerKeysFollowTheNameRules) {
  enum Shown { masked, phone, kept };
  const std::vector<std::pair<const char*, Shown>> cases = {
      {"PassWord", masked}, {"USER_TOKEN", masked},  {"x_Sign_y", masked},     {"IDNO", masked},
      {"idNum", masked},    {"idNoX", kept},         {"videoNote", kept},      {"\\u624b\\u673a\\u53f7", kept},
      {"\\u5bc6\\u7801token", masked}, {"pw", kept}, {"sessio", kept},     {"MOBILE", phone},
      {"cellPhoneNo", phone}};
  for (const auto& [name, expected] : cases) {
    const Json one = Json::parse(std::string(R"({")") + name + R"(": "138001380009"})");
    const std::string shown = redactJson(one).begin().value().get<std::string>();
    const std::string want = expected == masked ? std::string(kLogMask)
                             : expected == phone ? maskedPhone(QStringLiteral("138001380009")).toStdString()
                                                 : std::string("138001380009");
    EXPECT_EQ(shown, want) << name;
    EXPECT_EQ(isSecretFieldName(QString::fromStdString(one.begin().key())), expected == masked) << name;
  }
}

}  // namespace
