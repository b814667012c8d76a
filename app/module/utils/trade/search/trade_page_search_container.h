// What the order entry places for its symbol: the field with a view model of
// its own. The panel keys it by symbol, so a new symbol makes a new
// container, field and view model.
#pragma once

#include "app/module/utils/trade/search/trade_page_search_view_model.h"

#include <QWidget>

namespace qorvi::module::trade {

class TradePageSearch;
class TradePageSearchController;

class TradePageSearchContainer final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString assetId;
    bool readOnly = false;
    int listHeight = 314;
    int focusOrder = 1;
    TradePageSearchViewModel::OnSelect onSelect;
    bool autofocus = false;
    TradePageSearchController* controller = nullptr;
    // Tests: the request and the clock.
    TradePageSearchViewModel::Search search;
    clock::Clock* clock = nullptr;
  };

  explicit TradePageSearchContainer(Options options, QWidget* parent = nullptr);

  [[nodiscard]] TradePageSearchViewModel* viewModel() const { return _vm; }
  [[nodiscard]] TradePageSearch* search() const { return _search; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TradePageSearchViewModel* _vm = nullptr;
  TradePageSearch* _search = nullptr;
};

}  // namespace qorvi::module::trade
