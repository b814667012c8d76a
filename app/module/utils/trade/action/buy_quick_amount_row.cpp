#include "app/module/utils/trade/action/buy_quick_amount_row.h"

#include "app/module/utils/trade/action/quick_amount_hot_key.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/order_entry_style.h"
#include "hot_keys/hot_key.h"
#include "hot_keys/hot_key_widget.h"

#include <QVBoxLayout>

namespace qorvi::module::trade {

BuyQuickAmountRow::BuyQuickAmountRow(QString cashText, QString maxText, QuickAmountViewModel* viewModel,
                                     QuickAmountWidget::Callback onChoose, bool hotKeyEnable, double lotSize,
                                     QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _onChoose(std::move(onChoose)), _lotSize(lotSize) {
  static const theme::QuickAmountStyle s;
  const l10n::L10n texts = l10n::L10n::of(this);
  setFixedHeight(s.buyBlockHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(s.lineGap);
  _cash = new QuickAmountWidget(QuickAmountType::cashCanBuy, texts.mineTab_cash_buy() + QStringLiteral("："),
                                std::move(cashText), viewModel, lotSize, _onChoose, this);
  _max = new QuickAmountWidget(QuickAmountType::maxCanBuy, texts.mineTab_largest_buy() + QStringLiteral("："),
                               std::move(maxText), viewModel, lotSize, _onChoose, this);
  layout->addWidget(_cash);
  layout->addWidget(_max);
  QStringList ids = QuickAmountViewModel::hotKeyIds(QuickAmountType::cashCanBuy);
  ids << QuickAmountViewModel::hotKeyIds(QuickAmountType::maxCanBuy);
  _hotKeys = new hot_keys::HotKeyWidget(ids, [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, nullptr,
                                        this);
  _hotKeys->hide();
  _hotKeys->setHotKeysEnabled(hotKeyEnable);
}

void BuyQuickAmountRow::setFigures(QString cashText, QString maxText, QuickAmountViewModel* viewModel,
                                   QuickAmountWidget::Callback onChoose, bool hotKeyEnable, double lotSize) {
  _viewModel = viewModel;
  _onChoose = std::move(onChoose);
  _lotSize = lotSize;
  _cash->setFigures(std::move(cashText), viewModel, lotSize, _onChoose);
  _max->setFigures(std::move(maxText), viewModel, lotSize, _onChoose);
  _hotKeys->setHotKeysEnabled(hotKeyEnable);
}

bool BuyQuickAmountRow::listensToHotKeys() const { return _hotKeys->hotKeysEnabled(); }

void BuyQuickAmountRow::onHotKey(const QString& id) {
  applyQuickAmountHotKey(id, {_cash, _max}, _viewModel, _onChoose, _lotSize);
}

}  // namespace qorvi::module::trade
