#include "app/module/main/pages/quote/index/quote_tab_category.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::main {

QString tabName(core::QuoteTabCategory category, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (category) {
    case core::QuoteTabCategory::selfSelect:
      return texts.selfTab_mainTitle();
    case core::QuoteTabCategory::hk:
      return texts.quotesAssetDetail_marketType_hk();
    case core::QuoteTabCategory::hs:
      return texts.quotesAssetDetail_marketType_hs();
    case core::QuoteTabCategory::us:
      return texts.quotesAssetDetail_marketType_us();
    case core::QuoteTabCategory::global:
      return texts.marketTab_indexName_global();
    case core::QuoteTabCategory::fund:
      return texts.quotesAssetDetail_marketType_fund();
  }
  return {};
}

QString tabValueName(core::QuoteTabCategory category) {
  const std::string_view name = utils::enumName(category);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace qorvi::module::main
