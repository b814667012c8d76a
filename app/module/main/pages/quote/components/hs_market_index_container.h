// The mainland overview's index block: makes its view model once and shows
// the block inside the refresh group "quote/hs", whose refresh reloads the
// first page's three cards. Placed by the mainland overview.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HSMarketIndexPage;
class HSMarketIndexViewModel;

class HSMarketIndexContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HSMarketIndexContainer(QWidget* parent = nullptr);
  ~HSMarketIndexContainer() override;

  [[nodiscard]] HSMarketIndexViewModel& model() const { return *_model; }
  [[nodiscard]] HSMarketIndexPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  HSMarketIndexViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
