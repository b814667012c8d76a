#include "app/module/custom/card/self_select/self_select_card.h"

#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>

namespace qorvi::module::custom {

SelfSelectCard::SelfSelectCard(const ccview::CCCardConfig& config, std::shared_ptr<SelfSelectCardViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)) {}

QWidget* SelfSelectCard::buildTitleBar(QWidget* parent) {
  SelfSelectCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [vm = QPointer<SelfSelectCardViewModel>(vm)]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  };
  options.titleBuilder = [this, vm](QWidget* bar) -> QWidget* {
    return new ui::TabControllerBuilder(
        2, 0,
        [this, bar](ui::TabController* controller) -> QWidget* {
          const theme::CardTitleBarStyle& s = theme::AppTheme::of(bar).styles().cardTitleBar;
          const l10n::L10n& texts = l10n::L10n::of(bar);
          ui::CustomTabBar::Options o;
          o.tabs = {texts.selfTab_mainTitle(), texts.selfTab_recentlyViewedTitle()};
          o.tabController = controller;
          o.isScrollable = true;
          o.fontSize = s.titlePixelSize;
          o.horizontalPadding = s.titleTabPadding;
          auto* holder = new QWidget;
          auto* row = new QHBoxLayout(holder);
          row->setContentsMargins(int(s.titleLeading - s.titleTabPadding), 0, 0, 0);
          row->setSpacing(0);
          _titleTabs = new ui::CustomTabBar(o, holder);
          row->addWidget(_titleTabs, 1);
          return holder;
        },
        [vm](ui::TabController* controller) { vm->setTitleBarTabController(controller); }, {}, bar);
  };
  return new CCCardTitleBar(*vm, std::move(options), parent);
}

QWidget* SelfSelectCard::buildContent(QWidget* parent) {
  _body = new watchlist::SelfStockPageContainer(&viewModel().selfStockVm(), false, false, parent);
  viewModel().setLinkContext(_body);
  return _body;
}

std::shared_ptr<const ccview::CCLinkEvent> SelfSelectCard::currentEvent(ccview::CCLinkEventType type) const {
  if (type != ccview::CCLinkEventType::symbol) return nullptr;
  return viewModel().symbolEvent();
}

void SelfSelectCard::onEvent(const ccview::CCLinkEvent& event) {
  if (const auto* symbol = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event)) {
    viewModel().changeAssetId(symbol->symbol);
  }
}

ccview::CCCardInfo::CardBuilder selfSelectCardBuilder() {
  return [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<SelfSelectCardViewModel>(config);
    return std::make_shared<SelfSelectCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
