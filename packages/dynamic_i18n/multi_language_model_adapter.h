// The stored record of a name entry in the key-value box (type id 20): a
// field count byte, then per field its number byte and its value: a tag byte
// (kNullTag or kTextTag), and for a text a 4-byte big-endian length and UTF-8.
// Fields 0 code, 1 hans, 2 hant, 3 type, 4 us; other numbers are read and
// dropped. A record that runs past its end or carries an unknown tag is
// corrupt: it reads as nothing and is never trusted.
#pragma once

#include "dynamic_i18n/multi_language_model.h"
#include "storage/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace qorvi::dynamic_i18n {

class MultiLanguageModelAdapter final {
public:
  static constexpr int kTypeId = 20;
  static constexpr char kNullTag = 0;
  static constexpr char kTextTag = 1;

  [[nodiscard]] static QByteArray write(const MultiLanguageModel& model);
  [[nodiscard]] static std::optional<MultiLanguageModel> read(QByteArrayView bytes);

  // Registers the adapter with the store unless id 20 is taken already.
  static storage::Status ensureRegistered();

  // Every adapter is the same adapter: equal, hashed by its type id.
  friend bool operator==(const MultiLanguageModelAdapter&, const MultiLanguageModelAdapter&) { return true; }
  [[nodiscard]] std::size_t hashCode() const { return std::hash<int>()(kTypeId); }
};

}  // namespace qorvi::dynamic_i18n
