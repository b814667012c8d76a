#include "app/module/custom/card/trade_panel/trade_panel_card.h"

#include "app/module/custom/base/card_title_text.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/front_card_watch.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/watchers/visibility_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::custom {

namespace {

constexpr int kAssetsMargin = 12;
constexpr int kAssetsBottom = 6;

}  // namespace

TradePanelCardBody::TradePanelCardBody(TradePanelCardViewModel& viewModel, trade::TradeActionController& controller,
                                       QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel), _controller(&controller) {
  setObjectName(QStringLiteral("TradePanelCardBody"));
  _front = new FrontCardWatch(this, [this] { refreshPanel(); });
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* assetsBox = new QWidget(inner);
  // The summary keeps its own height; the panel takes the rest.
  assetsBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* assetsLayout = new QVBoxLayout(assetsBox);
  assetsLayout->setContentsMargins(kAssetsMargin, kAssetsMargin, kAssetsMargin, kAssetsBottom);
  _assets = new trade::TradeAssetsContainer(viewModel.currency(), assetsBox);
  assetsLayout->addWidget(_assets);
  column->addWidget(assetsBox);
  _visibility = new ui::VisibilityBuilder(
      [this](bool, QWidget* current) -> QWidget* { return buildPanel(current); }, {}, inner);
  _front->setVisibility(_visibility);
  column->addWidget(_visibility);
  // The panel keeps its own height at the top; the card's rest stays empty.
  column->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::FocusScopeWidget(inner, {}, this));
  // A new security of the card gives the panel its place anew.
  viewModel.listen(this, [this] { _visibility->setState([] {}); });
}

QWidget* TradePanelCardBody::buildPanel(QWidget* current) {
  if (!_viewModel) return current;
  trade::TradeActionContainer::Params params{.assetId = _viewModel->assetId(),
                                             .tradePageMode = core::TradePageMode::normal,
                                             .controller = _controller,
                                             .inCard = true,
                                             .isVisible = hotKeyEnable()};
  // Keyed by the security: the same one keeps its panel (and what the user typed).
  if (_panel && _panel == current && _panel->params().assetId == params.assetId) {
    if (_panel->params().isVisible != params.isVisible) _panel->setParams(std::move(params));
    return current;
  }
  _panel = new trade::TradeActionContainer(std::move(params), _visibility);
  return _panel;
}

bool TradePanelCardBody::hotKeyEnable() const { return _front->hotKeysLive(); }

void TradePanelCardBody::refreshPanel() {
  if (!_panel || _panel->params().isVisible == hotKeyEnable()) return;
  trade::TradeActionContainer::Params params = _panel->params();
  params.isVisible = hotKeyEnable();
  _panel->setParams(std::move(params));
}

void TradePanelCardBody::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).styles().cardFrame.cardBackground);
}

TradePanelCard::TradePanelCard(const ccview::CCCardConfig& config, std::shared_ptr<TradePanelCardViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)), _controller(std::make_unique<trade::TradeActionController>()) {}

TradePanelCard::~TradePanelCard() = default;

QWidget* TradePanelCard::buildTitleBar(QWidget* parent) {
  const QPointer<TradePanelCardViewModel> vm(&viewModel());
  auto refresh = [vm]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  };
  CCCardTitleBar::Options options;
  options.refresh = refresh;
  options.linkGuide = true;
  options.titleBuilder = [](QWidget* bar) {
    return new CardTitleText(
        [](const QWidget* context) { return l10n::L10n::of(context).trade_tab_order_transaction(); }, QFont::Bold,
        bar);
  };
  auto* bar = new CCCardTitleBar(viewModel(), std::move(options));
  // The application-wide refresh reaches the card while it is on screen.
  return new ui::RefreshContainer(bar, refresh, std::nullopt, parent);
}

QWidget* TradePanelCard::buildContent(QWidget* parent) {
  _body = new TradePanelCardBody(viewModel(), *_controller, parent);
  return _body;
}

void TradePanelCard::dispose() {
  BaseCard::dispose();
  _controller->dispose();
}

std::shared_ptr<const ccview::CCLinkEvent> TradePanelCard::currentEvent(ccview::CCLinkEventType type) const {
  if (type != ccview::CCLinkEventType::symbol) return nullptr;
  return viewModel().symbolEvent();
}

void TradePanelCard::onEvent(const ccview::CCLinkEvent& event) {
  if (const auto* symbol = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event)) {
    if (!symbol->symbol.isEmpty()) viewModel().changeAssetId(symbol->symbol);
    return;
  }
  const auto* price = dynamic_cast<const ccview::CCLinkStockPriceEvent*>(&event);
  if (!price || !std::isfinite(price->price) || price->price <= 0) return;
  // The security in the order form: the panel's, else the card's.
  const trade::TradeAction* panel = _controller->attached();
  const QString shown = panel ? panel->newAssetId : viewModel().assetId();
  if (price->symbol.compare(shown, Qt::CaseInsensitive) != 0) return;
  _controller->onCurrentPriceChange(price->price);
}

ccview::CCCardInfo::CardBuilder tradePanelCardBuilder() {
  return [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<TradePanelCardViewModel>(config);
    return std::make_shared<TradePanelCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
