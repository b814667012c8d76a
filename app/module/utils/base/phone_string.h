// Mobile numbers as the account and login pages show, store and send them.
// A stored number has one of three forms: the region's digits, "-" and the
// local number ("852-61234567", what the requests send); the region code,
// a blank and the local number ("+852 61234567"); or the local number alone.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QString>
#include <optional>

namespace qorvi::module {

// Blank-free texts and their grouping into blocks, counted in user-perceived
// characters.
struct PhoneSplit final {
  PhoneSplit() = delete;
  // Trimmed, with every white-space character removed.
  [[nodiscard]] static QString pure(const QString& text);
  // Blocks of four separated by single blanks.
  [[nodiscard]] static QString split4(const QString& text);
  // A block of three, then blocks of four: "138 0013 8000".
  [[nodiscard]] static QString split34(const QString& text);
};

struct PhoneEntries {
  // The region code with its "+".
  std::optional<QString> region;
  std::optional<QString> phone;
  friend bool operator==(const PhoneEntries&, const PhoneEntries&) = default;
};

// Characters 3 up to 7 (as far as present) replaced by "*" each; shorter
// than 3: unchanged. "13800138000" -> "138****8000".
[[nodiscard]] QString maskPhoneNo(const QString& phone);
// "852-6123" and "+852 6123" give {"+852", "6123"}; anything else, a text
// with two hyphens too, is the phone alone.
[[nodiscard]] PhoneEntries entriesFromPhoneNo(const std::optional<QString>& phone);
// The local number of a stored number ("" for none).
[[nodiscard]] QString simplePhoneNo(const std::optional<QString>& mobileNo);
// The region of a stored number named "<unknow>"; "+86" when it has none.
[[nodiscard]] providers::NationCodeListElement regionFromPhone(const std::optional<QString>& mobileNo);
// For display: "+852 612****7" of "852-61234567"; a number without region masked alone.
[[nodiscard]] QString prettyPhoneNo(const std::optional<QString>& phone);
// What the requests send: "852-61234567"; the number alone without region.
[[nodiscard]] QString combineRegionAndPhone(const std::optional<providers::NationCodeListElement>& region,
                                            const QString& phone);
// The dialling link of a number as shown: "tel:" and its digits, a leading
// "+" kept ("+852 2345 6789" → "tel:+85223456789").
[[nodiscard]] QString telLink(const QString& number);

}  // namespace qorvi::module
