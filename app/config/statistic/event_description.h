// How click events write their arguments into "description": one convention
// for every event table, so the collected texts stay comparable.
#pragma once

#include "json/json.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qorvi::config::statistic::desc {

// The row's pair of texts, the first for true ("true"/"false", "show"/"hidden").
[[nodiscard]] QString boolText(bool value, const char* whenTrue, const char* whenFalse);
// "[a, b]"
[[nodiscard]] QString listText(const QStringList& items);
// "{k: v, k2: v2}", entries in the order given.
[[nodiscard]] QString mapText(const std::vector<std::pair<QString, QString>>& entries);
// Compact JSON.
[[nodiscard]] QString jsonText(const Json& value);
// The plain listing of a value: texts without quotes, lists as "[a, b]", maps
// as "{k: v}", whole reals with ".0", null as "null".
[[nodiscard]] QString plainText(const Json& value);
[[nodiscard]] Json jsonList(const QStringList& items);

}  // namespace qorvi::config::statistic::desc
