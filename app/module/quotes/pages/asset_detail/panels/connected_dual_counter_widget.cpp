#include "app/module/quotes/pages/asset_detail/panels/connected_dual_counter_widget.h"

#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/quote/message/dispatcher.h"

namespace qorvi::module::quotes {

ConnectedDualCounterWidget::ConnectedDualCounterWidget(QString symbol, std::optional<base::LoadableKey> key,
                                                       QWidget* parent)
    : LinkedQuotePanel(std::move(symbol), std::move(key), parent) {
  start();
}

std::vector<core::MessageReqCmd> ConnectedDualCounterWidget::commands() const {
  return {core::MessageReqCmd::subscribeSnapshot};
}

void ConnectedDualCounterWidget::onPush(const quote::Dispatcher& push) {
  if (push.cmd == quote::MessageRespCmd::snapshot || push.symbol.compare(symbol(), Qt::CaseInsensitive) == 0) rebuild();
}

void ConnectedDualCounterWidget::onTap() { AssetDetailPanels::selectAsCurrent(symbol()); }

}  // namespace qorvi::module::quotes
