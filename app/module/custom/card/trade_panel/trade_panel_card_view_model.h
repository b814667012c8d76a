// The trade panel card's state: the security of its order panel and the
// currency of its asset summary, both stored with the layout. The order
// panel inside finds it as its card host: it registers its reload under
// actionId(), reports a security picked in its own search and hands over
// the trading currency of the security it loads.
#pragma once

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"
#include "app/module/utils/custom/card_hosts.h"
#include "ccview/cc_link_event.h"

#include <memory>

namespace qorvi::module::custom {

class TradePanelCardViewModel final : public BaseCardViewModel<TradePanelCardData>, public TradePanelCardHost {
  Q_OBJECT

public:
  static inline const QString kActionPrefix = QStringLiteral("refresh_trade_panel_");

  // The stored currency read by the currency rule and written back as its
  // code; an empty security becomes the house security.
  explicit TradePanelCardViewModel(ccview::CCCardConfig config);

  // "refresh_trade_panel_" + the card's id + this view model's serial in the
  // engine: copies of one template share card ids, and each panel must
  // reload its own.
  [[nodiscard]] QString actionId() const override { return _actionId; }
  [[nodiscard]] core::CurrencyType currency() const override { return _currencyType; }
  // Writes the code into the record; stores nothing by itself.
  void setCurrencyType(core::CurrencyType currency);

  [[nodiscard]] const QString& assetId() const { return data().assetId; }
  // Nothing for the security shown; else stored without a rebuild and notified.
  void changeAssetId(const QString& symbol);
  // The panel's own search pick: shown, and published to the group even
  // when it is the security shown.
  void updateAssetId(QWidget* context, const QString& symbol) override;
  // The record goes straight to the canvas (stored, not rebuilt), then notified.
  void switchCurrency(QWidget* context, core::CurrencyType currency) override;

  [[nodiscard]] std::shared_ptr<const ccview::CCLinkSymbolEvent> symbolEvent() const;

  // Runs the panel's reload action with {"assetId": the stored security};
  // nothing while the panel has not registered one.
  [[nodiscard]] QCoro::Task<void> refresh() override;

private:
  QString _actionId;
  core::CurrencyType _currencyType = core::CurrencyType::HKD;
};

}  // namespace qorvi::module::custom
