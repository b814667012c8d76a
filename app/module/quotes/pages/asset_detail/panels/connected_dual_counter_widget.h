// The other counter of a Hong Kong dual-counter stock (the renminbi counter
// of a Hong Kong dollar one and the other way round), live; a tap makes it the
// current security.
#pragma once

#include "app/module/quotes/pages/asset_detail/panels/linked_quote_panel.h"

namespace qorvi::module::quotes {

class ConnectedDualCounterWidget final : public LinkedQuotePanel {
  Q_OBJECT

public:
  // `symbol`: the other counter (QuoteModelCValue::connectedDualCounter of the page's security).
  explicit ConnectedDualCounterWidget(QString symbol, std::optional<base::LoadableKey> key = std::nullopt,
                                      QWidget* parent = nullptr);

  // Rebuilds on a snapshot push or on any push of the other counter.
  void onPush(const quote::Dispatcher& push) override;
  void onTap() override;

protected:
  [[nodiscard]] std::vector<core::MessageReqCmd> commands() const override;
};

}  // namespace qorvi::module::quotes
