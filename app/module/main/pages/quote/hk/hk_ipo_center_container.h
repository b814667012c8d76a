// The IPO centre block of the Hong Kong overview: makes the block's view
// model once (its first fetch goes out at once) and keeps the block in the
// group "quote/hk" while it is on screen.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HKIpoCenterPage;
class HKIpoCenterViewModel;

class HKIpoCenterContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKIpoCenterContainer(QWidget* parent = nullptr);

  [[nodiscard]] HKIpoCenterViewModel& model() const { return *_model; }
  [[nodiscard]] HKIpoCenterPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  HKIpoCenterViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
