// Picks the text of a record for a locale: zh_CN simplified, zh_HK
// traditional, en_US English; the simplified text for every other locale and
// wherever the wanted text is absent (an empty text counts as present).
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace qorvi::dynamic_config {

[[nodiscard]] QString getContentByLocale(const QString& hans, const std::optional<QString>& hant,
                                         const std::optional<QString>& us, const QLocale& locale);

}  // namespace qorvi::dynamic_config
