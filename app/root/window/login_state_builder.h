// Follows the user manager's login-page flag: up at start and after a local
// sign-out, down once the login page has closed after a sign-in. Whenever
// the flag it is given changes, the child is built again for the new value;
// user and account updates that leave the flag alone keep the child.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi {

class LoginStateBuilder final : public QWidget {
  Q_OBJECT

public:
  using Flag = std::function<bool()>;
  using Builder = std::function<QWidget*(bool showLoginPage, QWidget* parent)>;

  // `flag` unset: UserManager::showLoginPage().
  LoginStateBuilder(Builder builder, Flag flag = {}, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] bool showsLoginPage() const { return _showLoginPage; }

  // Builds again when the flag differs from the one the child was built for.
  void follow();

private:
  Builder _builder;
  Flag _flag;
  QPointer<QWidget> _child;
  bool _showLoginPage = false;
};

}  // namespace qorvi
