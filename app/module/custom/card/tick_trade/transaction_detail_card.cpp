#include "app/module/custom/card/tick_trade/transaction_detail_card.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/base/security_change.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "ccview/cc_link_manager.h"

#include <QEvent>
#include <QPainter>

namespace qorvi::module::custom {

TransactionDetailBody::TransactionDetailBody(TickTradeStatisticCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("TransactionDetailBody"));
  theme::AppTheme::repaintOnChange(this);
  viewModel.listen(this, [this] { build(); });
  viewModel.permissions().listen(this, [this] { build(); });
  build();
}

ticks::TickTrade* TransactionDetailBody::tickTrade() const { return _tick; }

tables::EmptyBox* TransactionDetailBody::emptyBox() const { return _empty; }

namespace {

// A part being replaced leaves at once: hidden now and no longer ours, so a
// rebuild before the deferred delete runs never keeps or shows it.
template <class Part>
void drop(QPointer<Part>& part) {
  if (!part) return;
  part->hide();
  part->deleteLater();
  part = nullptr;
}

}  // namespace

void TransactionDetailBody::build(bool force) {
  if (!_viewModel) return;
  const QString symbol = _viewModel->assetId();
  if (_viewModel->isRealtime()) {
    const QString key = keyOf(symbol);
    if (_tick && _tick->objectName() == key && !force) return;
    drop(_empty);
    if (_tick && !force) {
      // Another security: the panel follows it in place.
      _tick->setSymbol(symbol, core::SymbolUtils::market(symbol));
    } else {
      drop(_tick);
      _tick = new ticks::TickTrade(symbol, core::SymbolUtils::market(symbol), std::nullopt, this);
      // The panel fills the card, however high the user made it.
      _tick->setMinimumHeight(0);
      _tick->setMaximumHeight(QWIDGETSIZE_MAX);
      _tick->show();
    }
    _tick->setObjectName(key);
  } else {
    if (_empty && !force) return;
    drop(_tick);
    drop(_empty);
    _empty = new tables::EmptyBox(l10n::L10n::of(this).custom_toolbox_transaction_detail_empty(), false, this);
    _empty->show();
  }
  layoutParts();
}

void TransactionDetailBody::layoutParts() {
  if (_tick) _tick->setGeometry(rect());
  if (_empty) {
    const QSize size = _empty->sizeHint().boundedTo(this->size());
    _empty->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
  }
}

void TransactionDetailBody::resizeEvent(QResizeEvent* event) {
  layoutParts();
  QWidget::resizeEvent(event);
}

void TransactionDetailBody::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && _empty) build(true);
  QWidget::changeEvent(event);
}

void TransactionDetailBody::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).styles().securityCard.background);
}

TransactionDetailCard::TransactionDetailCard(const ccview::CCCardConfig& config,
                                             std::shared_ptr<TickTradeStatisticCardViewModel> viewModel)
    : SecurityCard(config, std::move(viewModel)) {}

TransactionDetailBody* TransactionDetailCard::body() const { return _body; }

QWidget* TransactionDetailCard::buildTitleBar(QWidget* parent) {
  TickTradeStatisticCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [vm = QPointer<TickTradeStatisticCardViewModel>(vm)]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  };
  options.titleBuilder = [this, vm](QWidget* bar) {
    _title = assetCardTitle(
        *vm, [this](const QString&, const QString& assetId, core::AssetTargetType) { onChoose(assetId); }, bar);
    return _title.data();
  };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* TransactionDetailCard::buildContent(QWidget* parent) {
  _body = new TransactionDetailBody(viewModel(), parent);
  return _body;
}

void TransactionDetailCard::onChoose(const QString& assetId) {
  batchSecurityChange();
  viewModel().changeAsset(assetId);
  publishEvent();
}

void TransactionDetailCard::onEvent(const ccview::CCLinkEvent& event) {
  const auto* link = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event);
  if (!link || link->symbol.isEmpty()) return;
  batchSecurityChange();
  viewModel().changeAsset(link->symbol);
  viewModel().searchController().changeSearchText(link->symbol);
}

ccview::CCCardInfo::CardBuilder transactionDetailCardBuilder(providers::PermissionManager* permissions) {
  return [permissions](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<TickTradeStatisticCardViewModel>(config, permissions);
    return std::make_shared<TransactionDetailCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
