#include "app/module/main/pages/quote/hs/quote_hs_category.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::main {

QString hsTabName(core::QuoteHSCategory category, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (category) {
    case core::QuoteHSCategory::overview:
      return texts.quotes_module_title_market_overview();
    case core::QuoteHSCategory::sh:
      return texts.marketTab_indexNameSHCOMP();
    case core::QuoteHSCategory::sz:
      return texts.marketTab_indexNameSIASA();
    case core::QuoteHSCategory::cyb:
      return texts.marketTab_indexNameSZGEM();
    case core::QuoteHSCategory::hs300:
      return texts.marketTab_indexName_hs300();
    case core::QuoteHSCategory::zx100:
      return texts.marketTab_indexName_min100();
    case core::QuoteHSCategory::sz50:
      return texts.marketTab_indexName_sh50();
    case core::QuoteHSCategory::proportion:
      return texts.quotes_module_title_proportion();
  }
  return {};
}

QString hsTabValueName(core::QuoteHSCategory category) {
  const std::string_view name = utils::enumName(category);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString hsIndexSymbol(core::QuoteHSCategory category) {
  switch (category) {
    case core::QuoteHSCategory::sh:
      return QStringLiteral("000001.sh");
    case core::QuoteHSCategory::sz:
      return QStringLiteral("399001.sz");
    case core::QuoteHSCategory::cyb:
      return QStringLiteral("399006.sz");
    case core::QuoteHSCategory::hs300:
      return QStringLiteral("000300.sh");
    case core::QuoteHSCategory::zx100:
      return QStringLiteral("399005.sz");
    case core::QuoteHSCategory::sz50:
      return QStringLiteral("000016.sh");
    default:
      return {};
  }
}

}  // namespace qorvi::module::main
