// The trade panel card: "下单交易" in its title, the account's asset summary
// in the card's currency over the order-entry panel for the card's security.
// It follows the security of its link group, takes a price clicked in a
// linked order book into the price field, and publishes the security picked
// in the panel's own search. Orders go through the panel's own submission.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_view_model.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "ccview/cc_card_info.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class VisibilityBuilder;
}

namespace qorvi::module::trade {
class TradeActionController;
class TradeAssetsContainer;
}  // namespace qorvi::module::trade

namespace qorvi::module::custom {

class FrontCardWatch;

// The body: the asset summary over the order panel, on the card background.
// A new security gives a new panel; the panel's hot keys are live only while
// the card is on screen and its frame is the front card.
class TradePanelCardBody final : public QWidget {
  Q_OBJECT

public:
  TradePanelCardBody(TradePanelCardViewModel& viewModel, trade::TradeActionController& controller,
                     QWidget* parent = nullptr);

  [[nodiscard]] trade::TradeAssetsContainer* assets() const { return _assets; }
  [[nodiscard]] trade::TradeActionContainer* panel() const { return _panel; }
  [[nodiscard]] bool hotKeyEnable() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QWidget* buildPanel(QWidget* current);
  void refreshPanel();

  QPointer<TradePanelCardViewModel> _viewModel;
  trade::TradeActionController* _controller;
  trade::TradeAssetsContainer* _assets = nullptr;
  ui::VisibilityBuilder* _visibility = nullptr;
  QPointer<trade::TradeActionContainer> _panel;
  FrontCardWatch* _front = nullptr;
};

class TradePanelCard final : public BaseCard<TradePanelCardViewModel> {
public:
  TradePanelCard(const ccview::CCCardConfig& config, std::shared_ptr<TradePanelCardViewModel> viewModel);
  ~TradePanelCard() override;

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;
  void dispose() override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] ccview::CCLinkTypes listenTypes() const override {
    return {ccview::CCLinkEventType::symbol, ccview::CCLinkEventType::stockPrice};
  }
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override;
  // A security shows it; a price lands in the price field only when it is a
  // real price (finite, above 0) for the security the panel shows.
  void onEvent(const ccview::CCLinkEvent& event) override;

  [[nodiscard]] trade::TradeActionController& controller() const { return *_controller; }
  [[nodiscard]] TradePanelCardBody* body() const { return _body; }

private:
  std::unique_ptr<trade::TradeActionController> _controller;
  QPointer<TradePanelCardBody> _body;
};

[[nodiscard]] ccview::CCCardInfo::CardBuilder tradePanelCardBuilder();

}  // namespace qorvi::module::custom
