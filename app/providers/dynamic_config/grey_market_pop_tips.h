// The grey-market trading tips: the built-in set and, once the server sent
// one, the received set, which then answers even where its fields are null.
// Kept in memory only.
#pragma once

#include "app/providers/dynamic_config/document_config.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

class GreyMarketPopTips final {
public:
  GreyMarketPopTips();

  // The variant for the locale (as SpecifiedDocConfig::docConfigWith); "" for null.
  [[nodiscard]] QString title(const l10n::AppLocale& locale) const;
  [[nodiscard]] QString contentMd(const l10n::AppLocale& locale) const;

  [[nodiscard]] const SpecifiedDocConfig& defaultSet() const { return _default; }
  [[nodiscard]] const std::optional<SpecifiedDocConfig>& received() const { return _received; }
  void setReceived(SpecifiedDocConfig set) { _received = std::move(set); }

private:
  [[nodiscard]] const DocumentConfig& variant(const l10n::AppLocale& locale) const;

  SpecifiedDocConfig _default;
  std::optional<SpecifiedDocConfig> _received;
};

}  // namespace qorvi::providers
