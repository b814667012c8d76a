#include "app/module/user_account/pages/user_login/user_login.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/user_account/pages/user_login/login_page_parts.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/user_account/validator.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/panel/agreement.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

UserLogin::UserLogin(QString phone, QWidget* parent) : view_model::BaseState(parent) {
  setObjectName(QStringLiteral("userLogin"));
  _model.initSetState(*this);
  _model.clearInput = [this] {
    if (_field) _field->setText(QString());
  };
  const theme::UserLoginPageStyle& st = loginPageStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.padding);
  column->setSpacing(0);
  column->addWidget(loginTextLine(texts.login_userLoginTitle(), st.titlePixelSize, st.titleFg, this));
  column->addSpacing(st.titleGap);
  column->addWidget(loginTextLine(texts.login_userLoginTips(), st.tipsPixelSize, st.tipsFg, this));
  column->addSpacing(st.sectionGap);

  _prefix = new RegionPrefix([this] { openRegionList(); }, this);
  _prefix->setObjectName(QStringLiteral("region_key"));
  _clear = phoneClearButton([this] { _model.clearPhone(); }, this);
  _clear->setObjectName(QStringLiteral("user_login_clear"));
  buildField();
  if (!phone.isEmpty()) _field->setText(phone);
  column->addWidget(_field);

  _error = loginTextLine(texts.login_userLoginInputHintErr(), st.errorPixelSize, st.errorFg, this);
  _error->setObjectName(QStringLiteral("user_login_error"));
  column->addSpacing(st.errorGap);
  column->addWidget(_error);
  column->addSpacing(st.agreementGap);

  _agreement = new ui::Agreement([this](bool agreed) { _model.state().agreement = agreed; }, this);
  column->addWidget(_agreement);
  column->addSpacing(st.buttonGap);

  _next = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { next(); },
                                 .text = texts.login_userLoginButtonNext()},
                                this);
  _next->setObjectName(QStringLiteral("user_login_next"));
  _next->setFixedHeight(st.buttonHeight);
  column->addWidget(_next);
  column->addStretch(1);

  rebuild();
  _field->lineEdit()->setFocus(Qt::OtherFocusReason);
}

UserLogin::~UserLogin() {
  // The field goes with its children; the model must not reach it afterwards.
  _model.clearInput = {};
}

void UserLogin::next() {
  const UserLoginStates& s = _model.state();
  // One captcha at a time; the button's throttle alone lets a slow step through.
  if (!(s.agreement.value() && s.phoneValid.value()) || _stepRunning) return;
  (void)config::statistic::ClickEvents::getSmsCode().report();
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  _stepRunning = true;
  const QString phone = s.phone.value();
  const providers::NationCodeListElement region = s.region.value();
  async::spawn([this, alive = async::guard(this), phone, region]() -> QCoro::Task<void> {
    std::optional<providers::CaptchaResult> sent;
    try {
      QCoro::Task<std::optional<providers::CaptchaResult>> step =
          showUserCaptchaDialog(this, phone, {.checkIsRegistered = true, .region = region});
      sent = co_await std::move(step);
    } catch (...) {
      // A step that failed must not leave the button dead.
      if (alive) _stepRunning = false;
      throw;
    }
    if (!alive) co_return;
    _stepRunning = false;
    controller::AppController* app = controller::AppController::instance();
    if (!sent || !app) co_return;
    // The code went out: the code page signs in with it.
    QCoro::Task<QVariant> verifying =
        app->push(QStringLiteral("userAccount/login_verification"),
                  controller::RouteArguments(QVariantMap{{QStringLiteral("phoneNo"), phone},
                                                         {QStringLiteral("captchaId"), sent->smsCaptchaId},
                                                         {QStringLiteral("region"), QVariant::fromValue(region)},
                                                         {QStringLiteral("isRegistered"), sent->isRegistered}}));
    const QVariant signedIn = co_await std::move(verifying);
    if (!alive || signedIn != QVariant(true)) co_return;
    if (std::optional<ui::DesktopDialogControl> dialog = ui::DesktopDialogControl::of(this); dialog && dialog->dialog()) {
      dialog->dialog()->pop(true);
    }
  });
}

void UserLogin::buildField() {
  const QString code = _model.state().region->code;
  const providers::NationCodeListElement& region = _model.state().region.value();
  const QString text = _field ? _field->text() : QString();
  auto* field = regionPhoneField(region, l10n::L10n::of(this).login_userLoginInputHint(), _prefix, _clear,
                                 [this](const QString& typed) {
                                   _model.setPhoneText(typed);
                                   formChanged();
                                 },
                                 this);
  field->setObjectName(QStringLiteral("mobile_input"));
  if (_field) {
    layout()->replaceWidget(_field, field);
    // The prefix and the clear button moved over to the new field.
    delete _field;
  }
  _field = field;
  _fieldRegion = code;
  _prefix->setCode(code);
  if (!text.isEmpty()) _field->setText(text);
}

void UserLogin::formChanged() {
  if (!_field) return;
  _model.updateFormChange(_field->validate());
}

void UserLogin::applyRegion() {
  if (_model.state().region->code == _fieldRegion) return;
  buildField();
  formChanged();
}

void UserLogin::openRegionList() {
  const providers::NationCodeListElement current = _model.state().region.value();
  async::spawn([this, current, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<std::optional<providers::NationCodeListElement>> picking = pickRegionFromList(current);
    const std::optional<providers::NationCodeListElement> picked = co_await std::move(picking);
    if (!alive || !picked) co_return;
    _model.pickRegion(*picked);
    applyRegion();
  });
}

void UserLogin::rebuild() {
  const UserLoginStates& s = _model.state();
  _next->setDisabled(!(s.agreement.value() && s.phoneValid.value()));
  // The error line waits until the number has its full length.
  _error->setVisible(!s.phoneValid.value() && _model.isPhoneComplete());
  _clear->setVisible(!s.phone->isEmpty());
}

void UserLogin::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  view_model::BaseState::mousePressEvent(event);
}

RegionPrefix::RegionPrefix(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void RegionPrefix::setCode(const QString& code) {
  _code = code;
  updateGeometry();
  update();
}

QFont RegionPrefix::codeFont() const {
  QFont f = font();
  f.setPixelSize(loginPageStyle(this).regionPixelSize);
  return f;
}

QSize RegionPrefix::sizeHint() const {
  const theme::UserLoginPageStyle& st = loginPageStyle(this);
  const int text = QFontMetrics(codeFont()).horizontalAdvance(_code);
  return {text + st.regionGap + st.dropMarkSize + st.regionGap * 2 + st.dividerWidth, st.inputHeight};
}

void RegionPrefix::paintEvent(QPaintEvent*) {
  const theme::UserLoginPageStyle& st = loginPageStyle(this);
  QPainter p(this);
  p.setFont(codeFont());
  p.setPen(st.regionFg);
  const int text = p.fontMetrics().horizontalAdvance(_code);
  p.drawText(QRect(0, 0, text, height()), Qt::AlignVCenter | Qt::AlignLeft, _code);
  const QRectF mark(text + st.regionGap, (height() - st.dropMarkSize) / 2.0, st.dropMarkSize, st.dropMarkSize);
  theme::paintIconGlyph(p, mark, theme::glyph::expand, st.dropMarkSize, st.markFg);
  const qreal x = mark.right() + st.regionGap;
  p.fillRect(QRectF(x, (height() - st.dividerHeight) / 2.0, st.dividerWidth, st.dividerHeight), st.dividerFg);
}

void RegionPrefix::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

}  // namespace qorvi::module::user_account
