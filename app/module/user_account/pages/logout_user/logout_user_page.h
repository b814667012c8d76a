// The log-off window's page: the risk notice with the rules on the panel
// background, scrolling when the window is short, and the bottom bar with
// "不同意" (closes the window) and "同意" (starts the log-off).
// `LogoutUserContainer` makes the page's view model for the mobile number.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;

namespace qorvi::ui {
class PrimaryButton;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module::user_account {

class LogoutUserViewModel;

class LogoutUserPage final : public QWidget {
  Q_OBJECT

public:
  explicit LogoutUserPage(LogoutUserViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] LogoutUserViewModel& viewModel() const { return _vm; }
  [[nodiscard]] ui::PrimaryButton* declineButton() const { return _decline; }
  [[nodiscard]] ui::QORVButton* acceptButton() const { return _accept; }
  // The title, the notice and the four rule lines, in order.
  [[nodiscard]] QStringList texts() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void applyTheme();

  LogoutUserViewModel& _vm;
  QScrollArea* _scroll = nullptr;
  QWidget* _box = nullptr;
  QLabel* _title = nullptr;
  QLabel* _content = nullptr;
  QList<QLabel*> _rules;
  QWidget* _bar = nullptr;
  ui::PrimaryButton* _decline = nullptr;
  ui::QORVButton* _accept = nullptr;
};

// The window's entry: one view model for the number, and its page.
class LogoutUserContainer final : public QWidget {
  Q_OBJECT

public:
  explicit LogoutUserContainer(QString mobileNo, QWidget* parent = nullptr);
  ~LogoutUserContainer() override;

  [[nodiscard]] LogoutUserViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] LogoutUserPage* page() const { return _page; }

private:
  std::unique_ptr<LogoutUserViewModel> _vm;
  LogoutUserPage* _page = nullptr;
};

}  // namespace qorvi::module::user_account
