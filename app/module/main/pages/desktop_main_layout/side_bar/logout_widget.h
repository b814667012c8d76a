// The side bar's trade-account entry: bind an account when there is none,
// log in the current one, or log it out after a confirmation. It follows the
// accounts by itself.
#pragma once

#include <QWidget>

namespace qorvi::providers {
class AccountManager;
}

namespace qorvi::module::main {

class LogoutWidget final : public QWidget {
  Q_OBJECT

public:
  enum class Mode { bind, login, logout };

  explicit LogoutWidget(providers::AccountManager& accounts, QWidget* parent = nullptr);

  [[nodiscard]] Mode mode() const;
  // The label of the current mode.
  [[nodiscard]] QString btnContent() const;

  void tradeLogin();
  void tradeLogout();
  // What the logout dialog's action does: signs the current account out
  // locally when it still is signed in, then the toast and the report.
  void confirmLogout();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void onTap();
  void fitToContent();

  providers::AccountManager& _accounts;
  bool _hovered = false;
};

}  // namespace qorvi::module::main
