// The main window's root component: the window's navigator on the global
// navigator key, with the controller's route factory and observers, the
// landscape and page-permission observers, and the home page ("/") built by
// the controller's main route, all inside the window's overlay host (popovers,
// toasts, loading box) and its hot-key scope. It offers the window's dynamic
// security names to everything below it.
//
// The home follows the user's sign-in: while the login page is to be shown
// and the sign-in screen has registered its page, that page is the root;
// otherwise the signed-in root above. A switch replaces the root, so a
// sign-out ends the signed-in root's hot keys; account changes never do.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi {

class AppMain final : public QWidget {
  Q_OBJECT

public:
  using PageFactory = std::function<QWidget*(QWidget* parent)>;

  explicit AppMain(QWidget* parent = nullptr);

  // The page shown while signed out; the sign-in screen fills it at start-up.
  // An empty factory clears it.
  static void setSignedOutPage(PageFactory factory);

  // The root in place now (the signed-out page or the signed-in root).
  [[nodiscard]] QWidget* currentRoot() const { return _root; }
  [[nodiscard]] bool showsSignedOutPage() const { return _signedOut; }

private:
  // Builds the root the sign-in state asks for when it is not in place.
  void followSignIn();
  QWidget* buildSignedInRoot();

  QPointer<QWidget> _root;
  bool _signedOut = false;
};

}  // namespace qorvi
