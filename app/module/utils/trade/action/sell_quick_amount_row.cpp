#include "app/module/utils/trade/action/sell_quick_amount_row.h"

#include "app/module/utils/trade/action/quick_amount_hot_key.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "hot_keys/hot_key.h"
#include "hot_keys/hot_key_widget.h"

#include <QVBoxLayout>

namespace qorvi::module::trade {

SellQuickAmountRow::SellQuickAmountRow(QuickAmountViewModel* viewModel, QuickAmountWidget::Callback onChoose,
                                       double lotSize, bool hotKeyEnable, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _onChoose(std::move(onChoose)), _lotSize(lotSize) {
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _position = new QuickAmountWidget(QuickAmountType::positionCanSell,
                                    texts.mineTab_position_to_sell() + QStringLiteral("："),
                                    viewModel ? viewModel->formatAssetQuantity() : QStringLiteral("0"), viewModel,
                                    lotSize, _onChoose, this);
  layout->addWidget(_position);
  setFixedHeight(_position->height());
  _hotKeys = new hot_keys::HotKeyWidget(QuickAmountViewModel::hotKeyIds(QuickAmountType::positionCanSell),
                                        [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, nullptr, this);
  _hotKeys->hide();
  _hotKeys->setHotKeysEnabled(hotKeyEnable);
}

void SellQuickAmountRow::setFigures(QuickAmountViewModel* viewModel, QuickAmountWidget::Callback onChoose,
                                    double lotSize, bool hotKeyEnable) {
  _viewModel = viewModel;
  _onChoose = std::move(onChoose);
  _lotSize = lotSize;
  _position->setFigures(_viewModel ? _viewModel->formatAssetQuantity() : QStringLiteral("0"), viewModel, lotSize,
                        _onChoose);
  _hotKeys->setHotKeysEnabled(hotKeyEnable);
}

bool SellQuickAmountRow::listensToHotKeys() const { return _hotKeys->hotKeysEnabled(); }

void SellQuickAmountRow::onHotKey(const QString& id) {
  applyQuickAmountHotKey(id, {_position}, _viewModel, _onChoose, _lotSize);
}

}  // namespace qorvi::module::trade
