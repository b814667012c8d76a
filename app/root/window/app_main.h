// The main window's shell, inside the root's providers: the push topics held
// around everything (RemoteMessage), then the login-state builder, which
// builds the signed-out page or the signed-in root and builds again when the
// login-page flag changes. Each root carries the overlay host (loading box,
// popovers, toasts) above its content.
//
// The signed-in root: the window's navigator on the global navigator key with
// the controller's route factory, its observers (the router's own, then the
// landscape and page-permission observers), and the home page ("/") built by
// the controller's main route, inside the hot-key scope.
//
// While the login page is to be shown and the sign-in screen has registered
// its page, that page is the root, always in the light theme; otherwise the
// signed-in root. A switch
// replaces the root, so a sign-out ends the signed-in root's hot keys;
// account changes never do.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi {

class LoginStateBuilder;

class AppMain final : public QWidget {
  Q_OBJECT

public:
  using PageFactory = std::function<QWidget*(QWidget* parent)>;

  explicit AppMain(QWidget* parent = nullptr);

  // The page shown while signed out; the sign-in screen fills it at start-up.
  // An empty factory clears it.
  static void setSignedOutPage(PageFactory factory);

  // The root in place now (the signed-out page or the signed-in root).
  [[nodiscard]] QWidget* currentRoot() const;
  [[nodiscard]] bool showsSignedOutPage() const;

private:
  QWidget* buildLoginPage(QWidget* parent);
  QWidget* buildSignedInRoot(QWidget* parent);

  LoginStateBuilder* _loginState = nullptr;
};

}  // namespace qorvi
