#include "app/quote/utils/allocated_names.h"

#include "app/providers/l10n/l10n.h"

#include <array>

namespace qorvi::quote {

namespace {

struct Entry {
  const char16_t* symbol;
  l10n::Msg name;
};

// The USETF keys carry the codes of global (8), valuables (15), energy (16),
// inflation (23), industryCls (30) and ftse (47).
const std::array<Entry, 18>& table() {
  static const std::array<Entry, 18> entries{{
      {u"HSI.HK", l10n::Msg::allocatedNames_HSI},
      {u"HSCEI.HK", l10n::Msg::allocatedNames_HSCEI},
      {u"HSTECH.HK", l10n::Msg::allocatedNames_HSTECH},
      {u"000001.SH", l10n::Msg::allocatedNames_shiSymbol},
      {u"399001.SZ", l10n::Msg::allocatedNames_sziSymbol},
      {u"399006.SZ", l10n::Msg::allocatedNames_cybSymbol},
      {u"000300.SH", l10n::Msg::allocatedNames_hs300Symbol},
      {u"399005.SZ", l10n::Msg::allocatedNames_zxbSymbol},
      {u"000016.SH", l10n::Msg::allocatedNames_sz50Symbol},
      {u"DIA.US", l10n::Msg::allocatedNames_DIA},
      {u"QQQ.US", l10n::Msg::allocatedNames_QQQ},
      {u"SPY.US", l10n::Msg::allocatedNames_SPY},
      {u"USETF8", l10n::Msg::allocatedNames_global},
      {u"USETF15", l10n::Msg::allocatedNames_valuables},
      {u"USETF16", l10n::Msg::allocatedNames_energy},
      {u"USETF23", l10n::Msg::allocatedNames_inflation},
      {u"USETF30", l10n::Msg::allocatedNames_industryCls},
      {u"USETF47", l10n::Msg::allocatedNames_ftse},
  }};
  return entries;
}

}  // namespace

QString AllocatedNames::getAllocatedName(const l10n::L10n& texts, const QString& symbol,
                                         const std::optional<QString>& fallback) {
  const QString key = symbol.toUpper();
  for (const Entry& e : table()) {
    if (key == QStringView(e.symbol)) return texts.text(e.name);
  }
  return fallback.value_or(QStringLiteral("--"));
}

}  // namespace qorvi::quote
