// How screens below the quote centre reach its selection without linking the
// quote centre itself. The quote centre offers an implementation by type
// through state::ProviderScope; a screen that finds none is outside the quote
// centre and follows the current security instead (CurrentStockManager).
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QObject>
#include <QString>
#include <optional>

namespace qorvi::module {

class QuoteCentreSelection : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  // Selects `symbol` in the quote centre; `showStock` also opens its detail.
  // `source` says where the choice came from (the order panel reads it).
  virtual void updateSelectedStock(const QString& symbol, bool showStock = true,
                                   std::optional<core::QuoteStockSource> source = std::nullopt) = 0;
  // The symbol of the selected quote; choosing a fund leaves it as it was.
  [[nodiscard]] virtual QString selectedQuoteSymbol() const = 0;
  // Where the current selection came from; none for a plain list choice.
  [[nodiscard]] virtual std::optional<core::QuoteStockSource> source() const = 0;
  // Whether the selected security's detail is shown beside the lists.
  [[nodiscard]] virtual bool isDetailShown() const = 0;

Q_SIGNALS:
  // Any of the three above changed.
  void changed();
};

}  // namespace qorvi::module
