// The right side of the login window. LoginContentContainer makes the one
// LoginViewModel of the window and rebuilds LoginContent on its changes;
// LoginContent shows the panel of the login state in a numbered focus order
// and lays the mode switch over its top-right corner (not while signing in).
#pragma once

#include "app/module/main/pages/user_login/login_panels.h"
#include "app/module/main/pages/user_login/login_view_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::module::main {

class SwitchLoginBtn;

class LoginContent final : public QWidget {
  Q_OBJECT

public:
  explicit LoginContent(LoginViewModel& model, QWidget* parent = nullptr);

  void rebuild(LoginViewModel& model);
  [[nodiscard]] LoginPanel* panel() const { return _panel; }
  [[nodiscard]] UserLoginStatus shownStatus() const { return _shown; }
  [[nodiscard]] SwitchLoginBtn* switchButton() const { return _switch; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  // The panel of the state (getContentByStatus).
  LoginPanel* contentByStatus();
  void place();

  LoginViewModel& _model;
  QWidget* _host;   // holds the panel
  QWidget* _scope;  // the focus scope around it
  QPointer<LoginPanel> _panel;
  UserLoginStatus _shown;
  SwitchLoginBtn* _switch;
};

class LoginContentContainer final : public QWidget {
  Q_OBJECT

public:
  // Makes the view model (on the default clock unless one is given) and starts it.
  explicit LoginContentContainer(QWidget* parent = nullptr,
                                 std::function<std::shared_ptr<LoginViewModel>()> create = {});

  [[nodiscard]] LoginViewModel* model() const;
  [[nodiscard]] LoginContent* content() const;

private:
  QWidget* _builder;
};

// Moves the window from the areas of the login window that drag it. Set by
// the page (core::WindowFrame through the engine) and replaced in tests.
void setLoginWindowDrag(std::function<void()> drag);
void startLoginWindowDrag();

}  // namespace qorvi::module::main
