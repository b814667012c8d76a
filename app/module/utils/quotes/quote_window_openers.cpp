#include "app/module/utils/quotes/quote_window_openers.h"

#include <QLoggingCategory>

namespace qorvi::module {

namespace {

Q_LOGGING_CATEGORY(lcOpeners, "qorvi.quotes.openers")

struct Bindings {
  QuoteWindowOpeners::StockHandicap stockHandicap;
  QuoteWindowOpeners::F10 f10;
  QuoteWindowOpeners::OdsBusiness odsBusiness;
};

Bindings& bindings() {
  static Bindings b;
  return b;
}

void unbound(const char* name) { qCWarning(lcOpeners) << "no window bound for" << name << "- nothing opened"; }

}  // namespace

void QuoteWindowOpeners::stockHandicap(const QString& symbol) {
  // A copy: the opener may rebind while it runs.
  const auto opener = bindings().stockHandicap;
  if (!opener) return unbound("stockHandicap");
  opener(symbol);
}

void QuoteWindowOpeners::f10(const Json& quoteJson, int initialIndex, std::optional<int> reportIndex) {
  const auto opener = bindings().f10;
  if (!opener) return unbound("f10");
  opener(quoteJson, initialIndex, reportIndex);
}

void QuoteWindowOpeners::odsBusiness(const QString& type, const Json& parameters) {
  const auto opener = bindings().odsBusiness;
  if (!opener) return unbound("odsBusiness");
  opener(type, parameters);
}

void QuoteWindowOpeners::bindStockHandicap(StockHandicap opener) { bindings().stockHandicap = std::move(opener); }
void QuoteWindowOpeners::bindF10(F10 opener) { bindings().f10 = std::move(opener); }
void QuoteWindowOpeners::bindOdsBusiness(OdsBusiness opener) { bindings().odsBusiness = std::move(opener); }
bool QuoteWindowOpeners::isStockHandicapBound() { return static_cast<bool>(bindings().stockHandicap); }

}  // namespace qorvi::module
