// Windows the quote screens open whose owners build on those screens: the
// order-book window (the tick panel's "更多"), the company-data window (the
// finance panels and profile blocks) and the broker-business window (the
// invest item). Their areas include this one, so it cannot call them: the
// composition root binds each opener once per engine (app/root/shell/layer_binding.cpp).
// A call with no binding opens nothing and logs one warning.
#pragma once

#include "json/json.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module {

class QuoteWindowOpeners final {
public:
  QuoteWindowOpeners() = delete;

  using StockHandicap = std::function<void(const QString& symbol)>;
  using F10 = std::function<void(const Json& quoteJson, int initialIndex, std::optional<int> reportIndex)>;
  using OdsBusiness = std::function<void(const QString& type, const Json& parameters)>;

  // The order-book window of a security.
  static void stockHandicap(const QString& symbol);
  // The company-data window at a tab (and a report of the finance tab).
  static void f10(const Json& quoteJson, int initialIndex, std::optional<int> reportIndex = std::nullopt);
  // The broker-business window of a kind with its parameters.
  static void odsBusiness(const QString& type, const Json& parameters);

  // Bindings; an empty function unbinds.
  static void bindStockHandicap(StockHandicap opener);
  static void bindF10(F10 opener);
  static void bindOdsBusiness(OdsBusiness opener);
  [[nodiscard]] static bool isStockHandicapBound();
};

}  // namespace qorvi::module
