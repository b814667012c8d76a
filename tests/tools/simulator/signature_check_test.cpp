// The simulator's check of signed headers, fed by the terminal's own signing
// library over real TLS: valid requests verify, any change to the bytes or a
// wrong key does not, strict mode refuses, and passwords decrypt.
#include "security/app_signer.h"
#include "security/secrets.h"
#include "security/security_utils.h"
#include "simulator/signature_check.h"
#include "simulator/simulator_fixture.h"
#include "simulator/test_pki.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using qorvi::test::waitUntil;
using namespace qorvi::sim;
using namespace qorvi::security;

namespace {

struct Signed {
  QByteArray body;
  QString userKey;   // signs X-Signature when set
  QString tradeKey;  // signs X-Trade-Signature when set
  QByteArray tradeSession;
  QByteArray sentBody;  // what goes on the wire (the signed body unless changed)
};

class SignatureCheckTest : public SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    const TestSecrets s = sim->secrets();
    setSecretsSource([s] { return SecuritySecrets{s.keySalt, s.messageSalt, s.passwordPublicKey}; });
  }
  void TearDown() override {
    setSecretsSource({});
    SimulatorFixture::TearDown();
  }

  int send(const Signed& in) {
    QUrl url = sim->baseUrl(Service::trade);
    url.setPath(QStringLiteral("/account/newOrder/v3"));
    QNetworkRequest r(url);
    r.setSslConfiguration(sim->clientSslConfiguration());
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QString requestId = QStringLiteral("0123456789abcdef0123456789abcdef");
    const qint64 timestamp = 1700000000123;
    HeaderSignature sig{SecurityUtils::createSha256Bytes(in.body), QStringLiteral("POST"),
                        QStringLiteral("/account/newOrder/v3"), QStringLiteral("0"), QStringLiteral("device-1"),
                        requestId, QStringLiteral("user-session"), QString::fromUtf8(in.tradeSession), timestamp};
    r.setRawHeader("App-Type", "50");
    r.setRawHeader("X-Device-Code", "device-1");
    r.setRawHeader("X-Device-Type", "0");
    r.setRawHeader("X-Request-Id", requestId.toLatin1());
    r.setRawHeader("X-Timestamp", QByteArray::number(timestamp));
    r.setRawHeader("X-User-Session", "user-session");
    if (!in.tradeSession.isEmpty()) {
      r.setRawHeader("X-Trade-Session", in.tradeSession);
    }
    r.setRawHeader("X-Secure-Version", "1A");
    if (!in.userKey.isEmpty()) {
      r.setRawHeader("X-Signature", AppSigner::sign(sig, in.userKey).value().toLatin1());
    }
    if (!in.tradeKey.isEmpty()) {
      r.setRawHeader("X-Trade-Signature", AppSigner::sign(sig, in.tradeKey).value().toLatin1());
    }
    r.setRawHeader("X-Sign", AppSigner::hash2(QStringLiteral("50"), in.body, requestId, QString::number(timestamp))
                                 .toLatin1());
    QNetworkReply* reply = nam.post(r, in.sentBody.isNull() ? in.body : in.sentBody);
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 15000));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
  }

  SignatureCheck last() const { return sim->requests().constLast().signature; }

  QNetworkAccessManager nam;
};

}  // namespace

TEST_F(SignatureCheckTest, SignedRequestsVerifyAndAnyChangeIsCaught) {
  const TestSecrets& s = sim->secrets();
  const QByteArray body = QString::fromUtf8(R"({"name":"腾讯控股","price":100.0,"extra":{"a":null}})").toUtf8();

  send({body, s.userSigningKey, {}, {}, {}});
  EXPECT_EQ(last().signatureValid, true) << last().canonical.toStdString();
  EXPECT_EQ(last().xSignValid, true);
  EXPECT_FALSE(last().tradeSignatureValid.has_value());

  send({body, {}, s.tradeSigningKey, "trade-session", {}});
  EXPECT_EQ(last().tradeSignatureValid, true);
  EXPECT_FALSE(last().signatureValid.has_value());

  // The bytes on the wire differ from the signed ones (100.0 re-encoded as 100).
  QByteArray reencoded = body;
  reencoded.replace("100.0", "100");
  send({body, s.userSigningKey, {}, {}, reencoded});
  EXPECT_EQ(last().signatureValid, false);
  EXPECT_EQ(last().xSignValid, false);

  // The trade key under the user's header, and the user key for a trading session.
  send({body, s.tradeSigningKey, {}, {}, {}});
  EXPECT_EQ(last().signatureValid, false);
  send({body, {}, s.userSigningKey, "trade-session", {}});
  EXPECT_EQ(last().tradeSignatureValid, false);
}

TEST_F(SignatureCheckTest, AnAccountWithItsOwnKeyVerifiesOnlyWithThatKey) {
  QString error;
  const auto other = generateRsaKeyPair(2048, &error);
  ASSERT_TRUE(other) << error.toStdString();
  QString otherBody;
  for (const QByteArray& line : other->privateKeyPem.split('\n')) {
    if (!line.startsWith("-----")) otherBody += QString::fromLatin1(line.trimmed());
  }
  sim->setTradeVerifyKey(QStringLiteral("session-b"), other->publicKeyDer);
  send({"{}", {}, otherBody, "session-b", {}});
  EXPECT_EQ(last().tradeSignatureValid, true);
  send({"{}", {}, sim->secrets().tradeSigningKey, "session-b", {}});
  EXPECT_EQ(last().tradeSignatureValid, false);
}

TEST_F(SignatureCheckTest, StrictModeRefusesWithAnEnvelopeBeforeAnyHandler) {
  int handled = 0;
  sim->route(QStringLiteral("/account/newOrder/v3"), [&](const RecordedRequest&) {
    ++handled;
    return HttpReply::success();
  });
  sim->setStrictSignatures(true);
  const TestSecrets& s = sim->secrets();
  EXPECT_EQ(send({"{}", s.userSigningKey, {}, {}, {}}), 200);
  EXPECT_EQ(send({"{}", {}, {}, {}, {}}), 200);  // unsigned but with a valid X-Sign
  EXPECT_EQ(send({"{}", s.userSigningKey, {}, {}, R"({"x":1})"}), 401);
  EXPECT_EQ(handled, 2);
}

TEST_F(SignatureCheckTest, PasswordsEncryptedByTheTerminalDecrypt) {
  const QString password = QString(111, u'p') + QString::fromUtf8("密码!");
  ASSERT_EQ(password.toUtf8().size(), 118);
  const auto encrypted = AppSigner::encrypt(password);
  ASSERT_TRUE(encrypted);
  EXPECT_EQ(QByteArray::fromBase64(encrypted->toLatin1()).size(), 256);  // two blocks
  EXPECT_EQ(decryptPassword(sim->secrets(), *encrypted), password.toUtf8());
  EXPECT_FALSE(decryptPassword(sim->secrets(), QStringLiteral("AAAA")).has_value());
}
