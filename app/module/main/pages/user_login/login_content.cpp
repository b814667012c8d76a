#include "app/module/main/pages/user_login/login_content.h"

#include "app/module/main/pages/user_login/login_panels.h"
#include "app/module/main/pages/user_login/sms_login_form.h"
#include "app/module/main/pages/user_login/switch_login_btn.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/login_window_style.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

std::function<void()>& dragAction() {
  static std::function<void()> drag;
  return drag;
}

}  // namespace

void setLoginWindowDrag(std::function<void()> drag) { dragAction() = std::move(drag); }

void startLoginWindowDrag() {
  if (dragAction()) dragAction()();
}

LoginContent::LoginContent(LoginViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _shown(*model.loginStatus) {
  setObjectName(QStringLiteral("loginContent"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, theme::loginWindowStyle().background);
  setPalette(pal);
  // The panel's controls traverse in their own numbered order.
  _host = new QWidget();
  auto* hostLayout = new QVBoxLayout(_host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  _scope = new ui::FocusScopeWidget(_host, {}, this);
  _switch = new SwitchLoginBtn(SwitchLoginBtn::kToQrGlyph, [this] { _model.toggleLoginType(); }, this);
  _panel = contentByStatus();
  hostLayout->addWidget(_panel);
  place();
}

LoginPanel* LoginContent::contentByStatus() {
  switch (*_model.loginStatus) {
    case UserLoginStatus::passwordUnLogin:
      return new SmsLoginForm(_model, _host);
    case UserLoginStatus::passwordLoginIng:
      return new SigningInPanel(_model, false, _host);
    case UserLoginStatus::qrCodeUnLogin:
      return new QrLoginPanel(_model, _host);
    case UserLoginStatus::qrCodeScanSuccess:
      return new QrScannedPanel(_model, _host);
    case UserLoginStatus::qrCodeLoginIng:
      return new SigningInPanel(_model, true, _host);
    case UserLoginStatus::loginFailedNotWhiteList:
      return new WhiteListFailedPanel(_model, l10n::L10n().login_error_white_list(), _host);
  }
  return new QrLoginPanel(_model, _host);
}

void LoginContent::rebuild(LoginViewModel&) {
  if (*_model.loginStatus != _shown || !_panel) {
    _shown = *_model.loginStatus;
    if (_panel) {
      _panel->hide();
      _panel->deleteLater();
    }
    _panel = contentByStatus();
    _host->layout()->addWidget(_panel);
    _panel->show();
  } else {
    _panel->rebuild();
  }
  place();
}

void LoginContent::place() {
  const UserLoginStatus s = *_model.loginStatus;
  const bool signingIn = s == UserLoginStatus::passwordLoginIng || s == UserLoginStatus::qrCodeLoginIng;
  _switch->setVisible(!signingIn);
  _switch->setIcon(s == UserLoginStatus::passwordUnLogin ? SwitchLoginBtn::kToQrGlyph : SwitchLoginBtn::kToSmsGlyph);
  _scope->setGeometry(rect());
  _switch->move(width() - _switch->width(), 0);
  _switch->raise();
}

void LoginContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LoginContent::mousePressEvent(QMouseEvent* event) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const qreal y = event->position().y();
  if (event->button() == Qt::LeftButton && (y < st.dragTop || y > height() - st.dragBottom)) {
    startLoginWindowDrag();
    return;
  }
  QWidget::mousePressEvent(event);
}

void LoginContent::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

LoginContentContainer::LoginContentContainer(QWidget* parent, std::function<std::shared_ptr<LoginViewModel>()> create)
    : QWidget(parent) {
  setObjectName(QStringLiteral("loginContentContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  using Builder = view_model::ViewModelBuilder<LoginViewModel>;
  Builder::Config config;
  config.create = [create = std::move(create)] {
    std::shared_ptr<LoginViewModel> model = create ? create() : std::make_shared<LoginViewModel>();
    model->start();
    return model;
  };
  config.builder = view_model::pageBuilder<LoginContent>();
  _builder = new Builder(std::move(config), this);
  layout->addWidget(_builder);
}

LoginViewModel* LoginContentContainer::model() const {
  return &static_cast<view_model::ViewModelBuilder<LoginViewModel>*>(_builder)->model();
}

LoginContent* LoginContentContainer::content() const { return _builder->findChild<LoginContent*>(); }

}  // namespace qorvi::module::main
