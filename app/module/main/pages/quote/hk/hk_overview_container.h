// The Hong Kong tab's first sub-tab: makes the overview's view model once,
// reports one use of BMP quotes for Hong Kong, and shows the overview page.
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class HKOverviewPage;
class HKOverviewViewModel;

class HKOverviewContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKOverviewContainer(QWidget* parent = nullptr);
  ~HKOverviewContainer() override;

  [[nodiscard]] HKOverviewPage* page() const;

private:
  HKOverviewViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
