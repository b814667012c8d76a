#include "app/module/user_account/pages/mobile_phone/update_mobile_phone.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/user_account/pages/mobile_phone/change_phone_code.h"
#include "app/module/user_account/pages/user_login/login_page_parts.h"
#include "app/module/user_account/pages/user_login/user_login.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/module/utils/user_account/validator.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

std::optional<QString> currentMobileNo() {
  const std::optional<providers::User>& user = providers::UserManager::shared().user();
  if (!user || !user->mobileNo || user->mobileNo->isEmpty()) return std::nullopt;
  return user->mobileNo;
}

struct NumberChange {
  QString captchaToken;
  QString fullPhoneNumber;
  QString oldPhone;
};

// The code for the new number: the change itself. Its failure keeps the card
// open with the server's message.
QCoro::Task<void> storeNewNumber(NumberChange change, QString code, qint64 captchaId, ui::DialogContext card) {
  ui::QORVLoading::show({.status = l10n::L10nHelper::l10n().mineInfo_changeMobileModifying()});
  QCoro::Task<core::Result<providers::User, core::CError>> changing = providers::UserManager::shared().changeMobilePhone(
      change.captchaToken, change.fullPhoneNumber, std::move(code), captchaId, change.oldPhone);
  const core::Result<providers::User, core::CError> result = co_await std::move(changing);
  ui::QORVLoading::dismiss();
  if (result.isSuccess()) {
    card.pop(true);
    co_return;
  }
  ui::QORVLoading::showError(result.failure().msg.value_or(QString()));
}

}  // namespace

UpdateMobilePhone::UpdateMobilePhone(QString captchaToken, QWidget* parent)
    : view_model::BaseState(parent), _captchaToken(std::move(captchaToken)), _model(currentMobileNo()) {
  setObjectName(QStringLiteral("updateMobilePhone"));
  _model.initSetState(*this);
  _model.clearInput = [this] {
    if (_field) _field->setText(QString());
  };
  const theme::UserLoginPageStyle& st = loginPageStyle(this);
  const l10n::L10n texts = l10n::L10n::of(this);

  _body = new QWidget();
  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(st.padding);
  column->setSpacing(0);
  column->addWidget(loginTextLine(texts.mineInfo_changeMobileTitle(), st.titlePixelSize, st.titleFg, _body));
  column->addSpacing(st.titleGap);
  QLabel* desc = loginTextLine(texts.mineInfo_changeMobileTitleDesc(), st.tipsPixelSize, st.tipsFg, _body);
  desc->setWordWrap(true);
  column->addWidget(desc);
  column->addSpacing(st.sectionGap);

  _prefix = new RegionPrefix([this] { openRegionList(); }, _body);
  _prefix->setObjectName(QStringLiteral("update_phone_region"));
  _clear = phoneClearButton([this] { _model.clearPhone(); }, _body);
  _clear->setObjectName(QStringLiteral("update_phone_clear"));
  buildField();
  column->addWidget(_field);

  _error = loginTextLine(QString(), st.errorPixelSize, st.errorFg, _body);
  _error->setObjectName(QStringLiteral("update_phone_error"));
  column->addSpacing(st.errorGap);
  column->addWidget(_error);
  column->addSpacing(st.buttonGap);

  _next = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { next(); },
                                 .text = texts.mineInfo_changeMobileButtonNext()},
                                _body);
  _next->setObjectName(QStringLiteral("update_mobile_next"));
  _next->setFixedHeight(st.buttonHeight);
  column->addWidget(_next);
  column->addStretch(1);
  frameScrolledPage(this, _body);

  rebuild();
  _field->lineEdit()->setFocus(Qt::OtherFocusReason);
}

UpdateMobilePhone::~UpdateMobilePhone() { _model.clearInput = {}; }

void UpdateMobilePhone::buildField() {
  const providers::NationCodeListElement region = _model.state().region.value();
  auto* field = regionPhoneField(region, l10n::L10n::of(this).mineInfo_changeMobileInputHint1(), _prefix, _clear,
                                 [this](const QString& text) {
                                   _model.setPhoneText(text);
                                   formChanged();
                                 },
                                 _body);
  field->setObjectName(QStringLiteral("update_phone_number_input"));
  if (_field) {
    _body->layout()->replaceWidget(_field, field);
    delete _field;
  }
  _field = field;
  _fieldRegion = region.code;
  _prefix->setCode(region.code);
}

void UpdateMobilePhone::formChanged() {
  if (_field) _model.updateFormValid(_field->validate());
}

void UpdateMobilePhone::applyPickedRegion(const providers::NationCodeListElement& picked) {
  _model.pickRegion(picked);
  if (_model.state().region->code == _fieldRegion) return;
  buildField();
  formChanged();
}

void UpdateMobilePhone::openRegionList() {
  const providers::NationCodeListElement current = _model.state().region.value();
  async::spawn([this, current, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<std::optional<providers::NationCodeListElement>> picking = pickRegionFromList(current);
    const std::optional<providers::NationCodeListElement> picked = co_await std::move(picking);
    if (!alive || !picked) co_return;
    applyPickedRegion(*picked);
  });
}

void UpdateMobilePhone::rebuild() {
  const l10n::L10n texts = l10n::L10n::of(this);
  _next->setDisabled(!_model.isValid());
  const bool same = _model.isSamedWithOldPhone();
  _error->setText(same ? texts.mineInfo_changeMobileInputErr1() : texts.mineInfo_changeMobileInputErr2());
  _error->setVisible(same || !_model.isPhoneValid());
  _clear->setVisible(!_model.state().phone->isEmpty());
}

void UpdateMobilePhone::next() {
  if (!_model.isValid() || _running) return;
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  _running = true;
  const NumberChange change{_captchaToken, _model.fullPhoneNumber(), _model.oldPhone.value_or(QString())};
  const bool knowsOldPhone = _model.oldPhone.has_value();
  const QString phone = _model.state().phone.value();
  const providers::NationCodeListElement region = _model.state().region.value();
  async::spawn([this, alive = async::guard(this), change, knowsOldPhone, phone, region]() -> QCoro::Task<void> {
    QCoro::Task<std::optional<qint64>> sending = sendChangePhoneCode(change.fullPhoneNumber);
    const std::optional<qint64> captchaId = co_await std::move(sending);
    if (!alive) co_return;
    if (!knowsOldPhone) {
      _running = false;
      ui::QORVLoading::showError(l10n::L10n::of(this).accountFind_tips_get_userinfo_failed1());
      co_return;
    }
    QCoro::Task<QVariant> shown =
        showChangePhoneCode(this, phone, region, captchaId, [change](QString code, qint64 id, ui::DialogContext card) {
          return storeNewNumber(change, std::move(code), id, std::move(card));
        });
    const QVariant result = co_await std::move(shown);
    if (!alive) co_return;
    _running = false;
    if (!result.isValid()) co_return;
    navigator::Navigator* nav = navigator::Navigator::of(this);
    if (!nav) nav = controller::globalNavigatorKey().currentState();
    if (nav) nav->pop(true);
  });
}

void UpdateMobilePhone::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  view_model::BaseState::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
