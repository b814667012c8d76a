// The market overview block: a bordered "市场概况" panel whose refresh
// button shows while the pointer is over it, above the market's rise and
// fall card (update time, the nine bands without limits and, for Hong Kong,
// the suspension note). Without statistics the card shows the no-data
// placeholder.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class TitlePanel;
}
namespace qorvi::module::market::hsg {
class MarketOverview;
}

namespace qorvi::module::main {

class MarketOverViewViewModel;

class HKMarketOverViewPage final : public QWidget {
  Q_OBJECT

public:
  explicit HKMarketOverViewPage(MarketOverViewViewModel& model, QWidget* parent = nullptr);

  // Shows the view model's statistics and count.
  void sync();

  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] market::hsg::MarketOverview* overview() const { return _overview; }
  // The suspension note as shown; empty outside Hong Kong.
  [[nodiscard]] QString suspendNote() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  MarketOverViewViewModel& _model;
  ui::TitlePanel* _panel;
  market::hsg::MarketOverview* _overview;
};

}  // namespace qorvi::module::main
