// The classic template's trade panel as a test card whose title bar asks for
// the guide's link anchor, registered under "trade_panel_card" (before the
// workspace is loaded, so the template's cards read their data with it).
#pragma once

#include "card_fixture.h"

namespace qorvi::module::custom::test {

class LinkGuideCard final : public BaseCard<TestCardViewModel> {
public:
  using BaseCard::BaseCard;
  QWidget* buildTitleBar(QWidget* parent) override {
    CCCardTitleBar::Options options;
    options.showRefresh = false;
    options.linkGuide = true;
    return new CCCardTitleBar(viewModel(), std::move(options), parent);
  }
  QWidget* buildContent(QWidget* parent) override { return new QWidget(parent); }
  ccview::CCLinkTypes publishTypes() const override { return {}; }
  ccview::CCLinkTypes listenTypes() const override { return {}; }
  std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType) const override { return nullptr; }
  void onEvent(const ccview::CCLinkEvent&) override {}
};

inline void registerLinkGuidePanel() {
  ccview::CCCardInfo panel;
  panel.type = QStringLiteral("trade_panel_card");
  panel.cardBuilder = [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    return std::make_shared<LinkGuideCard>(config, std::make_shared<TestCardViewModel>(config));
  };
  panel.dataBuilder = [](const Json& data) {
    return std::make_unique<SymbolData>(QString::fromStdString(data.value("assetId", std::string())));
  };
  ccview::CCCardManager::shared().register_(panel);
}

}  // namespace qorvi::module::custom::test
