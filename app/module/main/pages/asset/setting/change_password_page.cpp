#include "app/module/main/pages/asset/setting/change_password_page.h"

#include "app/core/window/sub_window_app_bar.h"
#include "app/module/main/pages/asset/setting/change_password_view_model.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/account_setting_style.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::main {

ChangePasswordPage::ChangePasswordPage(ChangePasswordViewModel* viewModel, std::function<void()> onChanged,
                                       QWidget* parent)
    : QWidget(parent), _vm(viewModel), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("changePasswordPage"));
  const theme::ChangePasswordStyle s = theme::accountSettingStyles(theme::AppTheme::of(this)).password;
  const l10n::L10n texts = l10n::L10n::of(this);

  auto* body = new QWidget();
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(s.sidePadding, s.titleGap, s.sidePadding, s.sidePadding);
  c->setSpacing(0);
  c->addWidget(accountText(texts.password_mainTitle(), s.titlePixelSize, s.titleWeight, s.titleFg, body));
  c->addSpacing(s.titleGap);

  const TradePasswordFields fields = addTradePasswordFields(
      c,
      {.titlePixelSize = s.labelPixelSize, .titleColor = s.labelFg, .titleGap = s.labelGap,
       .inputHeight = s.inputHeight, .gapBelow = s.rowGap},
      [this](const QString& t) { _vm->setOldPassword(t); }, [this](const QString& t) { _vm->setNewPassword(t); },
      [this](const QString& t) { _vm->setConfirmPassword(t); });
  _old = fields.oldPassword;
  _new = fields.newPassword;
  _confirm = fields.confirmPassword;
  _error = accountText(QString(), s.errorPixelSize, QFont::Normal, s.errorFg, body);
  _error->setObjectName(QStringLiteral("trade_reset_pwd_error"));
  _error->setWordWrap(true);
  c->addWidget(_error);
  c->addSpacing(s.tipsGap);
  c->addWidget(accountText(texts.password_tips_warm_tips(), s.tipsPixelSize, QFont::Normal, s.tipsFg, body));
  QLabel* tips = accountText(texts.password_tips_warm_tips_content(), s.tipsPixelSize, QFont::Normal, s.tipsFg, body);
  tips->setWordWrap(true);
  c->addWidget(tips);
  c->addSpacing(s.buttonGap);
  _submit = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { submit(); }, .text = texts.password_buttonSubmit()},
                                  body);
  _submit->setObjectName(QStringLiteral("trade_reset_pwd_submit"));
  _submit->setFixedHeight(s.buttonHeight);
  c->addWidget(_submit);
  c->addStretch(1);

  ui::GeneralScaffold::Options options;
  options.appBar = new window::SubWindowAppBar(QString(), true);
  frameScrolledPage(this, body, std::move(options));

  connect(_vm, &ChangePasswordViewModel::changed, this, &ChangePasswordPage::sync);
  sync();
}

ChangePasswordPage::~ChangePasswordPage() {
  // The inputs call into the view model: they go first.
  const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
}

QString ChangePasswordPage::errorText() const { return _error->text(); }

void ChangePasswordPage::sync() {
  _error->setText(_vm->errorInfo(l10n::L10n::of(this)));
  _submit->setDisabled(_vm->buttonDisabled() || _vm->submitting());
}

void ChangePasswordPage::submit() {
  if (_vm->buttonDisabled() || _vm->submitting()) return;
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> changing = _vm->resetPassword();
    const bool changed = co_await std::move(changing);
    if (alive && changed && _onChanged) _onChanged();
  });
}

void ChangePasswordPage::mousePressEvent(QMouseEvent* event) {
  // A click on an empty part of the page takes the focus from the fields.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::main
