// The password page with its view model, for one account of the settings
// window; a change the broker took closes the window.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace qorvi::module::main {

class ChangePasswordPage;
class ChangePasswordViewModel;

class ChangePasswordContainer final : public QWidget {
  Q_OBJECT

public:
  explicit ChangePasswordContainer(QString accountNo, QWidget* parent = nullptr);
  ~ChangePasswordContainer() override;

  [[nodiscard]] ChangePasswordViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] ChangePasswordPage* page() const { return _page; }

private:
  std::unique_ptr<ChangePasswordViewModel> _vm;
  ChangePasswordPage* _page = nullptr;
};

}  // namespace qorvi::module::main
