// The mainland overview's market-statistics block: makes its view model once
// (ready: the Stock Connect load, reloaded after each quote reset) and keeps
// the block in the refresh group "quote/hs" while it is on screen.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HSMarketOverviewPage;
class HSMarketOverviewViewModel;

class HSMarketOverviewContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HSMarketOverviewContainer(QWidget* parent = nullptr);

  [[nodiscard]] HSMarketOverviewViewModel& model() const { return *_model; }
  [[nodiscard]] HSMarketOverviewPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  HSMarketOverviewViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
