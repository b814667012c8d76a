// The cipher of layout template files: AES-256-CTR over the PKCS #7-padded
// UTF-8 text, keyed with the deployment's template key (its UTF-8 exactly 32
// bytes; never logged). Installations exchange templates only when their
// keys agree.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qorvi::module::custom {

class DataProcessUtil final {
public:
  DataProcessUtil() = delete;

  // Nothing when the key is missing or of the wrong length, or encryption failed.
  [[nodiscard]] static std::optional<QByteArray> encodeDataWithAes(const QString& text);
  [[nodiscard]] static std::optional<QByteArray> encodeDataWithAes(const QString& text, const QByteArray& key);
  // The text (malformed UTF-8 replaced by U+FFFD), or nothing when the key is
  // unusable or the bytes do not decrypt to validly padded text.
  [[nodiscard]] static std::optional<QString> decodeDataWithAes(const QByteArray& bytes);
  [[nodiscard]] static std::optional<QString> decodeDataWithAes(const QByteArray& bytes, const QByteArray& key);
  // The same text as UTF-8 bytes: valid text stays as it was decrypted, without
  // a round trip through QString (a megabyte file is read once, not thrice).
  [[nodiscard]] static std::optional<QByteArray> decodeDataWithAesUtf8(const QByteArray& bytes, const QByteArray& key);

  // The deployment's key as bytes.
  [[nodiscard]] static QByteArray templateKey();
};

}  // namespace qorvi::module::custom
