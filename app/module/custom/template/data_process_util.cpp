#include "app/module/custom/template/data_process_util.h"

#include "app/config/deployment_settings.h"
#include "security/security_utils.h"

#include <QStringDecoder>

namespace qorvi::module::custom {

namespace {
constexpr qsizetype kKeyBytes = 32;
}

QByteArray DataProcessUtil::templateKey() {
  return config::DeploymentSettings::shared().secret(config::DeploymentSettings::Secret::templateKey).toUtf8();
}

std::optional<QByteArray> DataProcessUtil::encodeDataWithAes(const QString& text) {
  return encodeDataWithAes(text, templateKey());
}

std::optional<QByteArray> DataProcessUtil::encodeDataWithAes(const QString& text, const QByteArray& key) {
  if (key.size() != kKeyBytes) return std::nullopt;
  return security::SecurityUtils::aes256CtrPkcs7Encrypt(key, text.toUtf8());
}

std::optional<QString> DataProcessUtil::decodeDataWithAes(const QByteArray& bytes) {
  return decodeDataWithAes(bytes, templateKey());
}

std::optional<QString> DataProcessUtil::decodeDataWithAes(const QByteArray& bytes, const QByteArray& key) {
  if (key.size() != kKeyBytes) return std::nullopt;
  const auto plain = security::SecurityUtils::aes256CtrPkcs7Decrypt(key, bytes);
  if (!plain) return std::nullopt;
  // Malformed sequences become U+FFFD (the decoder's default).
  QStringDecoder decoder(QStringDecoder::Utf8);
  return QString(decoder.decode(*plain));
}

std::optional<QByteArray> DataProcessUtil::decodeDataWithAesUtf8(const QByteArray& bytes, const QByteArray& key) {
  if (key.size() != kKeyBytes) return std::nullopt;
  auto plain = security::SecurityUtils::aes256CtrPkcs7Decrypt(key, bytes);
  if (!plain) return std::nullopt;
  if (QByteArrayView(*plain).isValidUtf8()) return plain;
  QStringDecoder decoder(QStringDecoder::Utf8);
  return QString(decoder.decode(*plain)).toUtf8();
}

}  // namespace qorvi::module::custom
