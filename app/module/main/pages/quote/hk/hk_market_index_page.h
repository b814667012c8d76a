// The market-index block of the Hong Kong overview: the panel "大盘指数" with
// its three index cards side by side, equal widths, 12 apart. Its refresh
// button shows while the pointer is over the block; it reloads the three
// cards and reports the BMP use for Hong Kong.
#pragma once

#include <QWidget>
#include <vector>

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::main {

class HKMarketIndexViewModel;
class KLineOverview;

class HKMarketIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit HKMarketIndexPage(HKMarketIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] const std::vector<KLineOverview*>& cards() const { return _cards; }
  // After the view model notified.
  void rebuild();

private:
  HKMarketIndexViewModel& _model;
  ui::TitlePanel* _panel = nullptr;
  std::vector<KLineOverview*> _cards;
};

}  // namespace qorvi::module::main
