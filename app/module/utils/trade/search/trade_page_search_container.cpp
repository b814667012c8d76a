#include "app/module/utils/trade/search/trade_page_search_container.h"

#include "app/module/utils/trade/search/trade_page_search.h"

namespace qorvi::module::trade {

TradePageSearchContainer::TradePageSearchContainer(Options options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradePageSearchContainer"));
  _vm = new TradePageSearchViewModel({.initialSymbol = options.assetId,
                                      .readOnly = options.readOnly,
                                      .autofocus = options.autofocus,
                                      .onSelect = std::move(options.onSelect),
                                      .search = std::move(options.search),
                                      .greyCodes = {},
                                      .clock = options.clock},
                                     this);
  _search = new TradePageSearch(_vm, options.listHeight, options.focusOrder, options.controller, this);
}

QSize TradePageSearchContainer::sizeHint() const { return _search->sizeHint(); }

void TradePageSearchContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _search->setGeometry(rect());
}

}  // namespace qorvi::module::trade
