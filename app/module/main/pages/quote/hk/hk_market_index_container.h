// The Hong Kong overview's market-index block: makes its view model once and
// shows the block inside the refresh group "quote/hk", whose refresh reloads
// the three cards.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HKMarketIndexPage;
class HKMarketIndexViewModel;

class HKMarketIndexContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKMarketIndexContainer(QWidget* parent = nullptr);
  ~HKMarketIndexContainer() override;

  [[nodiscard]] HKMarketIndexViewModel& model() const { return *_model; }
  [[nodiscard]] HKMarketIndexPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  HKMarketIndexViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
