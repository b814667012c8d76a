// One security-name entry: the lower-cased security code and its names in
// simplified Chinese, traditional Chinese and English. A withdrawn entry (a
// tombstone) has the code followed by "_d_e_l_e_t_e_d" and empty names.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>
#include <string_view>

namespace qorvi::dynamic_i18n {

inline constexpr QStringView kDeletedSuffix = u"_d_e_l_e_t_e_d";

struct MultiLanguageModel {
  // Absent when a stored record lacks the field.
  std::optional<QString> code;
  std::optional<QString> hans;
  std::optional<QString> hant;
  std::optional<QString> type;
  std::optional<QString> us;

  // Every field through the tolerant text conversion; the code lower-cased.
  // Anything but an object gives five empty texts.
  [[nodiscard]] static MultiLanguageModel fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] static MultiLanguageModel tombstone(const QString& code);
  // What fromJson gives for an object without any of the fields.
  [[nodiscard]] static MultiLanguageModel blank() { return {QString(), QString(), QString(), QString(), QString()}; }
  // The field a JSON key names ("code", "hans", "hant", "type", "us"), as
  // 0–4 in that order, or -1: for readers that fill an entry as they go.
  [[nodiscard]] static int fieldIndex(std::string_view key);
  [[nodiscard]] std::optional<QString>& field(int index);

  [[nodiscard]] bool isDeleted() const { return code && code->contains(kDeletedSuffix); }
  // By the locale's country: "CN" simplified, "US" English, anything else
  // (HK, TW, none) traditional.
  [[nodiscard]] QString name(const QString& countryCode) const;

  friend bool operator==(const MultiLanguageModel&, const MultiLanguageModel&) = default;
};

// Text of a JSON value: a text unchanged, numbers in decimal, flags as
// "true"/"false", anything else empty.
[[nodiscard]] QString tolerantText(const Json& value);
// Integer of a JSON value: integers unchanged, reals truncated, flags 1/0,
// texts parsed as an integer or else as a real; anything else 0.
[[nodiscard]] qint64 tolerantInt(const Json& value);

}  // namespace qorvi::dynamic_i18n
