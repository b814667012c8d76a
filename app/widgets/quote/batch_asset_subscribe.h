// Wraps the part of a screen that shows live prices of a set of securities:
// while it exists, `isSubscribed` is on and both sets are non-empty it holds
// one registration with the quote service and forwards the pushes. Inputs are
// compared as sets (order and repeats do not matter); changed inputs are
// applied to the same registration in place. The child shows unchanged.
#pragma once

#include "app/quote/service/quote_listeners.h"
#include "app/widgets/quote/quote_registration.h"
#include "app/widgets/watchers/single_child_host.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace qorvi::ui {

class BatchAssetSubscribe final : public SingleChildHost {
  Q_OBJECT

public:
  struct Params {
    QStringList assets;  // security symbols
    std::vector<quote::MessageReqCmd> types;
    bool isSubscribed = true;
    std::function<void(const quote::Dispatcher&)> onChanged;
    // A quote socket reported `connected`.
    std::function<void()> onConnected;
    std::function<void(quote::MarketType)> onQuoteResetRefresh;
  };

  BatchAssetSubscribe(QWidget* child, Params params, QWidget* parent = nullptr);
  ~BatchAssetSubscribe() override;

  // The wrapper built again with new parameters.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return *_params; }
  [[nodiscard]] bool isRegistered() const { return _registration.isHeld(); }
  [[nodiscard]] const QuoteRegistration& registration() const { return _registration; }

  // One subscriber per command, each with every symbol (in first-seen order),
  // kind stock and market hk: the service splits the symbols by their market.
  [[nodiscard]] static std::vector<quote::Subscriber> subscriptionsFor(const QStringList& assets,
                                                                       const std::vector<quote::MessageReqCmd>& types);

private:
  [[nodiscard]] QuoteRegistration::Callbacks callbacks();
  void apply(bool inputsChanged);

  // Read by the registration's callbacks; replaced, never changed, so a call
  // under way keeps the handlers it started with even if it ends this widget.
  std::shared_ptr<const Params> _params;
  QSet<QString> _assetSet;
  std::set<quote::MessageReqCmd> _typeSet;
  QuoteRegistration _registration;
};

}  // namespace qorvi::ui
