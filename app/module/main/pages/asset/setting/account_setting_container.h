// The settings window's entry: one view model and the page over it.
#pragma once

#include <QWidget>
#include <memory>

namespace qorvi::module::main {

class AccountSettingPage;
class AccountSettingViewModel;

class AccountSettingContainer final : public QWidget {
  Q_OBJECT

public:
  explicit AccountSettingContainer(QWidget* parent = nullptr);
  ~AccountSettingContainer() override;

  [[nodiscard]] AccountSettingViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] AccountSettingPage* page() const { return _page; }

private:
  std::unique_ptr<AccountSettingViewModel> _vm;
  AccountSettingPage* _page = nullptr;
};

}  // namespace qorvi::module::main
