// The hot card's body: the Hong Kong rank-list tabs of the remote
// configuration as the hot rank tab bar, handed the new list whenever the
// configuration changes it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::module::main2::market {

class CustomRankListTab;
class StockHKModel;

class HotStockRankingTabs final : public QWidget {
  Q_OBJECT

public:
  HotStockRankingTabs(StockHKModel& model, QWidget* parent = nullptr);

  [[nodiscard]] CustomRankListTab* tabBar() const { return _tabs; }

private:
  QPointer<CustomRankListTab> _tabs;
};

}  // namespace qorvi::module::main2::market
