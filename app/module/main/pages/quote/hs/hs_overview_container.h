// The mainland tab's first sub-tab: makes the overview's view model once and
// shows the overview page.
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class HSOverviewPage;
class HSOverviewViewModel;

class HSOverviewContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HSOverviewContainer(QWidget* parent = nullptr);
  ~HSOverviewContainer() override;

  [[nodiscard]] HSOverviewPage* page() const;

private:
  HSOverviewViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
