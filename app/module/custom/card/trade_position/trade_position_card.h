// The positions card: "证券持仓" and the refresh button in its title, the
// stock position table in a card frame of its own as the body. The table
// opens on the stored market tab, stores each tab chosen and publishes the
// security of a tapped position to the card's group; the card listens to
// nothing.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/trade_position/trade_position_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QPointer>

namespace qorvi::module {
class CommonCardContainer;
}

namespace qorvi::module::custom {

class TradePositionCard final : public BaseCard<TradePositionCardViewModel> {
public:
  TradePositionCard(const ccview::CCCardConfig& config, std::shared_ptr<TradePositionCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override;

  [[nodiscard]] CommonCardContainer* body() const { return _body; }

private:
  QPointer<CommonCardContainer> _body;
};

[[nodiscard]] ccview::CCCardInfo::CardBuilder tradePositionCardBuilder();

}  // namespace qorvi::module::custom
