// Fixed, localised names of a few securities (the main indices and index ETFs)
// and of six US ETF categories ("USETF" followed by the category's code).
#pragma once

#include <QString>
#include <optional>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::quote::AllocatedNames {

// The fixed name of the symbol (compared upper-cased) in the language of
// `texts`; else the fallback; else "--".
[[nodiscard]] QString getAllocatedName(const l10n::L10n& texts, const QString& symbol,
                                       const std::optional<QString>& fallback = std::nullopt);

}  // namespace qorvi::quote::AllocatedNames
