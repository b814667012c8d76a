// What the cards that show one security share (order books, ticks,
// finance): the title with its search field, whose result panel keeps to the
// card's height; the security as the card's current event; listening to the
// group's security; and publishing the one the user picked.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/base/security_card_title.h"
#include "ccview/cc_link_manager.h"

#include <QPointer>

namespace qorvi::module::custom {

template <class VM>
class SecurityCard : public BaseCard<VM> {
public:
  using BaseCard<VM>::BaseCard;

  void onConfigChanged(const ccview::CCCardConfig& config) override {
    BaseCard<VM>::onConfigChanged(config);
    if (_title) _title->followCardHeight(this->viewModel().config().height);
  }

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] ccview::CCLinkTypes listenTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  // The shown security for `symbol`; nothing of any other kind.
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override {
    if (type != ccview::CCLinkEventType::symbol) return nullptr;
    return this->viewModel().symbolEvent();
  }

  [[nodiscard]] SecurityCardTitle* title() const { return _title; }

protected:
  // The security shown now, to the card's group.
  void publishEvent() {
    if (_title) ccview::CCLinkManager::publishEvent(_title, this->viewModel().symbolEvent());
  }

  QPointer<SecurityCardTitle> _title;
};

}  // namespace qorvi::module::custom
