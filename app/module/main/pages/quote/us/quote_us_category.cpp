#include "app/module/main/pages/quote/us/quote_us_category.h"

#include "app/providers/l10n/l10n.h"

#include <algorithm>

namespace qorvi::module::main {

QString usTabName(core::QuoteUSCategory category, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (category) {
    case core::QuoteUSCategory::overview:
      return texts.quotes_module_title_market_overview();
    case core::QuoteUSCategory::allUsMiddleQuotes:
      return texts.quotes_all_us_stock();
    case core::QuoteUSCategory::cnGeneralStocks:
      return texts.marketTab_cn_concept_stock();
    case core::QuoteUSCategory::etf:
      return texts.quotes_etf();
    case core::QuoteUSCategory::industryConcept:
      return texts.quotes_module_title_proportion();
  }
  return {};
}

QString usTabValueName(core::QuoteUSCategory category) {
  const std::string_view name = utils::enumName(category);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

int usTabIndex(core::QuoteUSCategory category) {
  const auto found = std::find(kQuoteUSCategories.begin(), kQuoteUSCategories.end(), category);
  return found == kQuoteUSCategories.end() ? -1 : static_cast<int>(found - kQuoteUSCategories.begin());
}

}  // namespace qorvi::module::main
