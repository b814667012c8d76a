// The side bar's "trade" page as the composition root registers it: the
// refresh hot key "refreshMarket" (only while the page shows), the page's
// view model and the app action "module/main/pages/trade/index" through
// which an order placed here moves the orders area to the stock orders.
#pragma once

#include <QWidget>

namespace qorvi::module::trade {
class TradePageViewModel;
}

namespace qorvi::module::main {

class TradePage;

class TradePageContainer final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kActionId = QStringLiteral("module/main/pages/trade/index");

  explicit TradePageContainer(QWidget* parent = nullptr);
  ~TradePageContainer() override;

  [[nodiscard]] TradePage* page() const;
  [[nodiscard]] trade::TradePageViewModel* viewModel() const;
  [[nodiscard]] QWidget* hotKeys() const { return _hotKeys; }

private:
  QWidget* _hotKeys = nullptr;
};

}  // namespace qorvi::module::main
