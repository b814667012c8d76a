// The Hong Kong ETF sub-tab: makes the fund list once, builds its columns and
// reports one BMP quote use after the first frame, and shows the page in the
// refresh group "quote/hk" (a refresh asks page 1 again with the filter).
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class HKETFPage;
class HKETFViewModel;

class HKETFContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKETFContainer(QWidget* parent = nullptr);
  ~HKETFContainer() override;

  [[nodiscard]] HKETFViewModel& model() const { return *_model; }
  [[nodiscard]] HKETFPage* page() const;

private:
  HKETFViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
