#include "app/module/custom/card/trade_order/trade_order_custom_card.h"

#include "app/module/custom/base/card_title_text.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/front_card_watch.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/watchers/visibility_builder.h"
#include "ccview/cc_view_container.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qorvi::module::custom {

using tables::OrderDateType;

TradeOrderCardBody::TradeOrderCardBody(TradeOrderCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("TradeOrderCardBody"));
  _front = new FrontCardWatch(this, [this] { refreshHotKeys(); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // One table for the card's life: a visibility change only moves the hot keys.
  _visibility = new ui::VisibilityBuilder(
      [this](bool, QWidget* current) -> QWidget* {
        refreshHotKeys();
        if (current) return current;
        return new CommonCardContainer({.title = QString(),
                                        .showTitleBar = false,
                                        .actionsBuilder = {},
                                        .childBuilder = [this](QWidget* context) { return buildTable(context); }});
      },
      {}, this);
  _front->setVisibility(_visibility);
  column->addWidget(_visibility);
}

QWidget* TradeOrderCardBody::buildTable(QWidget* context) {
  const OrderDateType kind = _viewModel ? _viewModel->orderDateType() : OrderDateType::today;
  _table = new tables::TradeOrderContainer(kind, std::nullopt, hotKeyEnable(), context);
  if (kind == OrderDateType::today) return _table;
  // The history table keeps the rows of its own loads: the card's refresh
  // reloads them.
  QPointer<tables::TradeOrderContainer> table = _table;
  return new ui::RefreshContainer(
      _table,
      [table]() -> QCoro::Task<void> {
        if (!table || !table->viewModel()) co_return;
        QCoro::Task<void> loading = table->viewModel()->fetchOrders(true);
        co_await std::move(loading);
      },
      std::nullopt, context);
}

bool TradeOrderCardBody::hotKeyEnable() const { return _front->hotKeysLive(); }

void TradeOrderCardBody::refreshHotKeys() {
  if (_table) _table->setHotKeyEnabled(hotKeyEnable());
}


TradeOrderCustomCard::TradeOrderCustomCard(const ccview::CCCardConfig& config,
                                           std::shared_ptr<TradeOrderCardViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)) {}

QWidget* TradeOrderCustomCard::buildTitleBar(QWidget* parent) {
  TradeOrderCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [vm = QPointer<TradeOrderCardViewModel>(vm)]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  };
  const bool history = vm->orderDateType() == OrderDateType::history;
  options.titleBuilder = [history](QWidget* bar) {
    return new CardTitleText(
        [history](const QWidget* context) {
          const l10n::L10n t = l10n::L10n::of(context);
          return history ? t.function_history_order() : t.tradeTab_tabBarOrders();
        },
        QFont::Normal, bar);
  };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* TradeOrderCustomCard::buildContent(QWidget* parent) {
  _body = new TradeOrderCardBody(viewModel(), parent);
  return _body;
}

std::shared_ptr<const ccview::CCLinkEvent> TradeOrderCustomCard::currentEvent(ccview::CCLinkEventType type) const {
  if (type != ccview::CCLinkEventType::symbol) return nullptr;
  return viewModel().symbolEvent();
}

ccview::CCCardInfo::CardBuilder tradeOrderCardBuilder() {
  return [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<TradeOrderCardViewModel>(config);
    return std::make_shared<TradeOrderCustomCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
