// The mainland market-statistics block: a bordered "市场概况" panel whose
// refresh button shows while the pointer is over it, above the mainland rise
// and fall card (update time, the eleven bands from limit-down to limit-up,
// the limit counts). Without statistics the card shows the no-data
// placeholder; a failed refresh keeps what is shown.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class TitlePanel;
}
namespace qorvi::module::market::hsg {
class MarketOverview;
}

namespace qorvi::module::main {

class HSMarketOverviewViewModel;

class HSMarketOverviewPage final : public QWidget {
  Q_OBJECT

public:
  explicit HSMarketOverviewPage(HSMarketOverviewViewModel& model, QWidget* parent = nullptr);

  // Shows the store's statistics when they changed.
  void sync();

  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] market::hsg::MarketOverview* overview() const { return _overview; }

protected:
  void changeEvent(QEvent* event) override;

private:
  HSMarketOverviewViewModel& _model;
  ui::TitlePanel* _panel;
  market::hsg::MarketOverview* _overview;
};

}  // namespace qorvi::module::main
