// The positions card's state: the market tab of its position table, stored
// with the layout, and the security of the position tapped last, which goes
// to the card's link group (once per new security; not stored).
#pragma once

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/trade_position/trade_position_card_data.h"
#include "app/module/utils/custom/card_hosts.h"
#include "ccview/cc_link_event.h"

#include <memory>

namespace qorvi::module::custom {

class TradePositionCardViewModel final : public BaseCardViewModel<TradePositionCardData>,
                                         public PositionTableCardHost {
  Q_OBJECT

public:
  // The table's tabs: all, Hong Kong, US, mainland, other.
  static constexpr int kTabCount = 5;

  explicit TradePositionCardViewModel(ccview::CCCardConfig config);

  // The stored tab; 0 when unset or outside the tabs (an edited file).
  [[nodiscard]] int selectValue() const override;
  // Nothing for the tab shown; else stored, saved and notified.
  void changeSelectItem(int index) override;
  // A new non-empty security goes to the group; the same one again does nothing.
  void updateAssetId(QWidget* context, const QString& symbol) override;

  [[nodiscard]] const QString& tappedSymbol() const { return _tapped; }
  // None while nothing was tapped.
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkSymbolEvent> symbolEvent() const;

  // The main assets (and with them the positions) of the signed-in account.
  [[nodiscard]] QCoro::Task<void> refresh() override;

private:
  QString _tapped;
};

}  // namespace qorvi::module::custom
