#include "app/module/main/pages/quote/hk/quote_hk_category.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::main {

QString hkTabName(core::QuoteHKCategory category, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (category) {
    case core::QuoteHKCategory::overview:
      return texts.quotes_module_title_market_overview();
    case core::QuoteHKCategory::allStock:
      return texts.quotes_module_title_all_hk_stock();
    case core::QuoteHKCategory::hsi:
      return texts.quotes_module_title_hsi();
    case core::QuoteHKCategory::hscei:
      return texts.quotes_module_title_hscei();
    case core::QuoteHKCategory::hstech:
      return texts.quotes_module_title_hstech();
    case core::QuoteHKCategory::hketf:
      return texts.quotes_module_title_hketf();
    case core::QuoteHKCategory::mainRank:
      return texts.quotes_module_title_mainRank();
    case core::QuoteHKCategory::ahRank:
      return texts.quotes_module_title_ahRank();
    case core::QuoteHKCategory::warrantsCenter:
      return texts.quotes_module_title_warrantsCenter();
    case core::QuoteHKCategory::warrantsStatistics:
      return texts.quotes_module_title_warrantsStatistics();
    case core::QuoteHKCategory::proportion:
      return texts.quotes_module_title_proportion();
    case core::QuoteHKCategory::ipo:
      return texts.quotes_module_title_ipo();
  }
  return {};
}

QString hkTabValueName(core::QuoteHKCategory category) {
  const std::string_view name = utils::enumName(category);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString hkIndexSymbol(core::QuoteHKCategory category) {
  switch (category) {
    case core::QuoteHKCategory::hsi:
      return QStringLiteral("HSI.HK");
    case core::QuoteHKCategory::hscei:
      return QStringLiteral("HSCEI.HK");
    case core::QuoteHKCategory::hstech:
      return QStringLiteral("HSTECH.HK");
    default:
      return {};
  }
}

}  // namespace qorvi::module::main
