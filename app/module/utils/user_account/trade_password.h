// The trade password as the broker takes it: the rule a new one must meet,
// and its form on the wire (never in clear: the password followed by the
// current time in milliseconds, encrypted with the broker's public key).
#pragma once

#include "clock/clock.h"

#include <QString>
#include <optional>

namespace qorvi::module {

// 8 to 15 characters with at least one digit, one lower-case and one
// upper-case ASCII letter; other characters are allowed.
[[nodiscard]] bool isTradePasswordValid(const QString& password);

// The password with its own millisecond reading, encrypted; none when it
// could not be encrypted (the caller sends nothing then).
[[nodiscard]] std::optional<QString> encryptTradePassword(const QString& password,
                                                          clock::Clock& clock = clock::defaultClock());

}  // namespace qorvi::module
