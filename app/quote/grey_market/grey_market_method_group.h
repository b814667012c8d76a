// The window method group "grey_market": a sub-window's grey-market quote
// work, done by the main window's provider. Subscriptions are held for the
// calling window (the id the channel stamps) and released when it goes.
// Methods (arguments → answer):
//   "subscribe" {"code"} → {"id"}
//   "cancel" {"id"} → null
//   "fetchQuote" {"code"} → {"quote": the quote's JSON} or {"error": text}
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::quote {

class GreyMarketQuoteProvider;

class GreyMarketMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("grey_market");

  // In the main window at start-up: the group and the release of a closed
  // window's subscriptions.
  static void registerInMainWindow();

  explicit GreyMarketMethodGroup(GreyMarketQuoteProvider& provider) : _provider(provider) {}

  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

private:
  GreyMarketQuoteProvider& _provider;
};

}  // namespace qorvi::quote
