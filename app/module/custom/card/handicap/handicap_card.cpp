#include "app/module/custom/card/handicap/handicap_card.h"

#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/base/security_change.h"
#include "app/module/custom/card/handicap/handicap_card_body.h"
#include "app_theme/styles.h"
#include "ccview/cc_link_manager.h"

namespace qorvi::module::custom {

namespace {

constexpr qreal kHorizontalSearchWidth = 190;
constexpr qreal kVerticalSearchWidth = 166;
constexpr qreal kSearchHeight = 24;
constexpr qreal kPanelWidth = 200;

}  // namespace

HandicapCard::HandicapCard(const ccview::CCCardConfig& config, std::shared_ptr<HandicapCardViewModel> viewModel,
                           qreal searchWidth, qreal headerHeight)
    : SecurityCard(config, std::move(viewModel)), _searchWidth(searchWidth), _headerHeight(headerHeight) {}

void HandicapCard::init(QWidget* context) {
  BaseCard::init(context);
  viewModel().updateCardHeight();
}

HandicapCardBody* HandicapCard::body() const { return _body; }

QWidget* HandicapCard::buildTitleBar(QWidget* parent) {
  HandicapCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [vm = QPointer<HandicapCardViewModel>(vm)]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  };
  options.titleBuilder = [this, vm](QWidget* bar) {
    SecurityCardTitle::Params params;
    params.search.boxWidth = _searchWidth;
    params.search.boxHeight = kSearchHeight;
    params.search.panelWidth = kPanelWidth;
    params.search.panelHeight = search::SearchBoxOverlay::panelHeightFor(vm->config().height);
    params.search.controller = &vm->searchController();
    params.search.onChoose = [this](const QString&, const QString& assetId, core::AssetTargetType) {
      onChoose(assetId);
    };
    _title = new SecurityCardTitle(*vm, std::move(params), bar);
    return _title.data();
  };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* HandicapCard::buildContent(QWidget* parent) {
  _body = new HandicapCardBody(viewModel(), _headerHeight, parent);
  return _body;
}

void HandicapCard::onChoose(const QString& assetId) {
  batchSecurityChange();
  viewModel().changeAssetId(assetId);
  publishEvent();
}

void HandicapCard::onEvent(const ccview::CCLinkEvent& event) {
  // An event without a security would leave the card showing none.
  const auto* symbol = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event);
  if (!symbol || symbol->symbol.isEmpty()) return;
  batchSecurityChange();
  viewModel().changeAssetId(symbol->symbol);
}

HandicapHorizontalCard::HandicapHorizontalCard(const ccview::CCCardConfig& config,
                                               std::shared_ptr<HandicapCardViewModel> viewModel)
    : HandicapCard(config, std::move(viewModel), kHorizontalSearchWidth,
                   theme::SecurityCardStyle().horizontalHeaderHeight) {}

HandicapVerticalCard::HandicapVerticalCard(const ccview::CCCardConfig& config,
                                           std::shared_ptr<HandicapCardViewModel> viewModel)
    : HandicapCard(config, std::move(viewModel), kVerticalSearchWidth,
                   theme::SecurityCardStyle().verticalHeaderHeight) {}

ccview::CCCardInfo::CardBuilder handicapHorizontalCardBuilder(providers::PermissionManager* permissions) {
  return [permissions](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<HandicapCardViewModel>(config, core::HandicapType::horizontalCustom, permissions);
    return std::make_shared<HandicapHorizontalCard>(vm->config(), vm);
  };
}

ccview::CCCardInfo::CardBuilder handicapVerticalCardBuilder(providers::PermissionManager* permissions) {
  return [permissions](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<HandicapCardViewModel>(config, core::HandicapType::verticalCustom, permissions);
    return std::make_shared<HandicapVerticalCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
