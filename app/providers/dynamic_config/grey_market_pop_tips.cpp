#include "app/providers/dynamic_config/grey_market_pop_tips.h"

#include "app/providers/dynamic_config/default_document_config.h"

namespace qorvi::providers {

GreyMarketPopTips::GreyMarketPopTips() : _default(default_document_config::greyMarketPopTips()) {}

const DocumentConfig& GreyMarketPopTips::variant(const l10n::AppLocale& locale) const {
  const SpecifiedDocConfig& set = _received ? *_received : _default;
  return set.docConfigWith(locale.languageCode, locale.countryCode);
}

QString GreyMarketPopTips::title(const l10n::AppLocale& locale) const { return variant(locale).title.value_or(QString()); }

QString GreyMarketPopTips::contentMd(const l10n::AppLocale& locale) const {
  return variant(locale).contentMd.value_or(QString());
}

}  // namespace qorvi::providers
