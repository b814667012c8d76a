#include "simulator/test_secrets.h"

#include "simulator/test_pki.h"

namespace qorvi::sim {

namespace {

// Uniform over the alphabet: bytes at or above the largest multiple are redrawn.
QString draw(int length, QLatin1StringView alphabet) {
  const int n = static_cast<int>(alphabet.size());
  const int limit = 256 - 256 % n;
  QString out;
  while (out.size() < length) {
    for (char byte : randomBytes(length * 2)) {
      const int v = static_cast<unsigned char>(byte);
      if (v < limit && out.size() < length) {
        out.append(QLatin1Char(alphabet[v % n]));
      }
    }
  }
  return out;
}

constexpr QLatin1StringView kDigits("0123456789");
constexpr QLatin1StringView kUpper("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr QLatin1StringView kLower("abcdefghijklmnopqrstuvwxyz");
constexpr QLatin1StringView kAlnum("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
constexpr QLatin1StringView kLowerAlnum("abcdefghijklmnopqrstuvwxyz0123456789");
// Printable ASCII without blanks, quotes and backslashes, so the values stay
// easy to paste into shells and JSON by hand.
constexpr QLatin1StringView kPrintable(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:;<=>?@[]^_{|}~");

// The base64 body of a PEM, on one line.
QString pemBody(const QByteArray& pem) {
  QString body;
  for (const QByteArray& line : pem.split('\n')) {
    if (!line.startsWith("-----")) {
      body += QString::fromLatin1(line.trimmed());
    }
  }
  return body;
}

}  // namespace

std::optional<TestSecrets> TestSecrets::generate(QString* error) {
  // The password key is the one the terminal is handed: drawn per start.
  const auto rsa = generateRsaKeyPair(1024, error);
  if (!rsa) {
    return std::nullopt;
  }
  TestSecrets s;
  s.keySalt = draw(20, kPrintable);
  s.messageSalt = draw(27, kPrintable);
  s.passwordPublicKey = QString::fromLatin1(rsa->publicKeyDer.toBase64());
  s.passwordPrivateKeyPem = rsa->privateKeyPem;
  s.quotePassword = draw(6, kDigits);
  s.statisticsKey = draw(23, kPrintable);
  s.pushPasswordSalt = draw(32, kAlnum);
  s.templateKey = draw(32, kPrintable);
  s.greyMarketPasswordTest = draw(1, kUpper) + draw(1, kLower) + draw(6, kDigits);
  s.greyMarketPasswordProd = draw(5, kUpper) + draw(6, kDigits);
  s.captchaSceneTest = draw(9, kLowerAlnum);
  s.captchaSceneProd = draw(9, kLowerAlnum);
  const auto user = processRsaKeyPair(2048, 0, error);
  const auto trade = user ? processRsaKeyPair(2048, 1, error) : std::nullopt;
  if (!trade) {
    return std::nullopt;
  }
  s.userSigningKey = pemBody(user->privateKeyPem);
  s.userVerifyKeyDer = user->publicKeyDer;
  s.tradeSigningKey = pemBody(trade->privateKeyPem);
  s.tradeVerifyKeyDer = trade->publicKeyDer;
  s.captchaProviderPrefix = draw(7, kLowerAlnum);
  return s;
}

}  // namespace qorvi::sim
