// The entry of the four trading windows: one FastTradeViewModel for the life
// of the window, offered under its own type and as the FastTradeHost that
// the order panel and the tables look for, and the page built from it.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/trade_models/trade_items.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::module::trade {
class TradeActionController;
}
namespace qorvi::module::function {
class FastTradeViewModel;
}

namespace qorvi::module::main {

class FastTradePage;

class FastTradeContainer final : public QWidget {
  Q_OBJECT

public:
  FastTradeContainer(QString assetId, core::TradePageMode mode, std::optional<providers::TradeOrder> order,
                     QWidget* parent = nullptr);
  ~FastTradeContainer() override;

  [[nodiscard]] function::FastTradeViewModel& model() const { return *_model; }
  [[nodiscard]] FastTradePage* page() const { return _page; }
  // The handle the page drives its order panel through.
  [[nodiscard]] trade::TradeActionController& controller() const { return *_controller; }

private:
  std::shared_ptr<trade::TradeActionController> _controller;
  std::shared_ptr<function::FastTradeViewModel> _model;
  FastTradePage* _page = nullptr;
};

}  // namespace qorvi::module::main
