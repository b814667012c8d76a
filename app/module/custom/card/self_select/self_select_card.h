// The self-select card: two title tabs, "自选" and "最近浏览", and the refresh
// button over the self-select page's left list (without its own tab bar),
// whose top tab follows the title tabs. It publishes the stock selected in
// the list and follows a security from its link group.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/self_select/self_select_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QPointer>

namespace qorvi::ui {
class CustomTabBar;
}
namespace qorvi::module::watchlist {
class SelfStockPageContainer;
}

namespace qorvi::module::custom {

class SelfSelectCard final : public BaseCard<SelfSelectCardViewModel> {
public:
  SelfSelectCard(const ccview::CCCardConfig& config, std::shared_ptr<SelfSelectCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] ccview::CCLinkTypes listenTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override;
  void onEvent(const ccview::CCLinkEvent& event) override;

  [[nodiscard]] ui::CustomTabBar* titleTabs() const { return _titleTabs; }
  [[nodiscard]] watchlist::SelfStockPageContainer* body() const { return _body; }

private:
  QPointer<ui::CustomTabBar> _titleTabs;
  QPointer<watchlist::SelfStockPageContainer> _body;
};

[[nodiscard]] ccview::CCCardInfo::CardBuilder selfSelectCardBuilder();

}  // namespace qorvi::module::custom
