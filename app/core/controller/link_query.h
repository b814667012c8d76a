// The arguments an in-app link carries in its query: each value is decoded as
// a query component and then percent-decoded once more, so "%2541" arrives
// as "A". Either decoding failing fails the whole link.
#pragma once

#include "expected/expected.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace qorvi::controller {

// Strict percent-decoding into UTF-8 text: every "%" must start two hex
// digits and the bytes must be valid UTF-8. With `plusIsSpace`, "+" is a space
// (query components).
[[nodiscard]] std::optional<QString> percentDecode(QStringView text, bool plusIsSpace);

// Key -> text value for every query parameter (a later repeat of a key wins);
// the error names the parameter that could not be decoded.
[[nodiscard]] Expected<QVariantMap, QString> linkArguments(const QUrl& link);

}  // namespace qorvi::controller
