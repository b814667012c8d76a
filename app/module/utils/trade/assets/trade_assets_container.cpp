#include "app/module/utils/trade/assets/trade_assets_container.h"

#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/trade/assets/trade_assets.h"
#include "app/module/utils/trade/assets/trade_assets_view_model.h"
#include "app_core/view_model/view_model_builder.h"
#include "state/change_notifier.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::trade {

using AssetsBuilder = view_model::ViewModelBuilder<TradeAssetsViewModel>;

TradeAssetsContainer::TradeAssetsContainer(std::optional<core::CurrencyType> currency, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("tradeAssetsContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _builder = new AssetsBuilder({.create = [currency] { return std::make_shared<TradeAssetsViewModel>(currency); },
                          .builder = [page = QPointer<TradeAssets>()](QWidget& context, TradeAssetsViewModel& model) mutable -> QWidget* {
                            if (!page) page = new TradeAssets(model, &context);
                            else page->rebuild();
                            return page.data();
                          }},
                         this);
  layout->addWidget(_builder);
  followCard();
}

TradeAssetsContainer::~TradeAssetsContainer() = default;

TradeAssetsViewModel* TradeAssetsContainer::viewModel() const { return &static_cast<AssetsBuilder*>(_builder)->model(); }

TradeAssets* TradeAssetsContainer::summary() const { return _builder->findChild<TradeAssets*>(); }

void TradeAssetsContainer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followCard();
}

void TradeAssetsContainer::followCard() {
  if (_cardFollowed) return;
  TradePanelCardHost* card = state::maybeRead<TradePanelCardHost>(this);
  if (card == nullptr) return;
  _cardFollowed = true;
  TradeAssetsViewModel* model = viewModel();
  auto follow = [model, card] {
    if (model->currencyType() != card->currency()) model->switchCurrency(card->currency());
  };
  follow();
  // A card's view model notifies on each change of the card.
  if (auto* notifier = dynamic_cast<state::ChangeNotifier*>(card)) notifier->listen(this, follow);
}

}  // namespace qorvi::module::trade
