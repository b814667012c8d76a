// The fund tab's body: makes the screener's view model once (its first list
// request goes out at once), starts it after the first frame and shows the
// fund filter page over it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::module::main {

class FundFilterPage;
class FundFilterViewModel;

class FundFilterContainer final : public QWidget {
  Q_OBJECT

public:
  explicit FundFilterContainer(QWidget* parent = nullptr);
  ~FundFilterContainer() override;

  [[nodiscard]] FundFilterViewModel& model() const;
  [[nodiscard]] FundFilterPage* page() const;

private:
  FundFilterViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
