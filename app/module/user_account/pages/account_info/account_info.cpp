#include "app/module/user_account/pages/account_info/account_info.h"

#include "app/core/controller/global_navigator_key.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/account_requests.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/trade_login_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

constexpr int kSidePadding = 20;
constexpr int kHeadingPixels = 22;
constexpr int kLabelPixels = 14;
constexpr int kInputHeight = 50;
constexpr int kButtonHeight = 44;


}  // namespace

QCoro::Task<bool> AccountInfoModel::updateAccountInfo(QString accountNo, QString alias) {
  if (_submitting) co_return false;
  const async::Alive alive = async::guard(this);
  _submitting = true;
  notifyListeners();
  bool ok = false;
  try {
    QCoro::Task<bool> updating = updateAccountAlias(std::move(accountNo), std::move(alias));
    ok = co_await std::move(updating);
  } catch (...) {
    if (alive) _submitting = false;
    throw;
  }
  if (!alive) co_return ok;
  _submitting = false;
  notifyListeners();
  co_return ok;
}

AccountInputWidget::AccountInputWidget(const QString& alias, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountInputWidget"));
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  _input = new QLineEdit(this);
  _input->setObjectName(QStringLiteral("account_input_alias"));
  _input->setMaxLength(kMaxLength);
  _input->setText(alias.left(kMaxLength));
  _input->setPlaceholderText(l10n::L10n::of(this).accountFind_edit_AccountName_Length());
  _input->setFrame(false);
  _input->setFixedHeight(44);
  QPalette p = _input->palette();
  p.setColor(QPalette::Text, c.primaryText);
  p.setColor(QPalette::PlaceholderText, c.tertiaryText);
  _input->setPalette(p);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_input);
  QTimer::singleShot(0, _input, [input = _input] { input->setFocus(Qt::OtherFocusReason); });
}

QCoro::Task<bool> AccountInputWidget::confirmed(QString accountNo, QString text) {
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  if (text.trimmed().isEmpty()) {
    ui::QORVLoading::showInfo(texts.accountFind_edit_AccountName_unspace());
    co_return false;
  }
  QCoro::Task<bool> updating = updateAccountAlias(accountNo, std::move(text));
  if (!co_await std::move(updating)) co_return false;
  ui::QORVLoading::showSuccess(texts.accountFind_edit_AccountName_success());
  QCoro::Task<void> fetching = providers::AccountManager::shared().fetchAccounts(accountNo);
  co_await std::move(fetching);
  co_return true;
}

QCoro::Task<void> AccountInputWidget::present(const QWidget* context, QString accountNo, QString alias) {
  QCoro::Task<QVariant> showing = ui::showDialog(
      context, [accountNo, alias](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        const l10n::L10n texts = l10n::L10n::of(parent);
        auto* body = new AccountInputWidget(alias);
        auto* cancel = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel,
                                                 .text = texts.accountFind_edit_AccountName_cancel(),
                                                 .onPressed = [dialog] { dialog.pop(); }});
        auto* confirm = new ui::QORVDialogAction(
            {.type = ui::QORVDialogActionType::primary,
             .text = texts.accountFind_edit_AccountName_confirm(),
             .onPressed = [dialog, body] { dialog.pop(QVariant(body->input()->text())); }});
        ui::QORVDialogOptions options;
        options.actions = {cancel, confirm};
        options.contentChild = body;
        options.title = texts.accountFind_edit_AccountName();
        options.showCancel = false;
        options.type = ui::DialogActionType::ask;
        options.width = 360;
        return new ui::QORVDialog(std::move(options), parent);
      });
  const QVariant result = co_await std::move(showing);
  if (result.metaType() != QMetaType::fromType<QString>()) co_return;
  QCoro::Task<bool> updating = confirmed(std::move(accountNo), result.toString());
  (void)co_await std::move(updating);
}

AccountInfo::AccountInfo(QString account, QString alias, QWidget* parent)
    : QWidget(parent), _account(std::move(account)), _model(std::make_unique<AccountInfoModel>()) {
  setObjectName(QStringLiteral("accountInfoPage"));
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  const l10n::L10n texts = l10n::L10n::of(this);
  const QString initial = !alias.isEmpty() && alias != _account ? alias.left(kMaxLength) : QString();
  _model->store().text = initial;

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(kSidePadding, 0, kSidePadding, kSidePadding);
  column->setSpacing(12);
  column->addWidget(accountText(texts.accountAlias_mainTitle(), kHeadingPixels, QFont::DemiBold, c.primaryText, body));
  column->addWidget(accountText(texts.accountAlias_inputTitleNO(), kLabelPixels, QFont::Normal, c.secondaryText, body));
  column->addWidget(accountText(_account, kHeadingPixels, QFont::Bold, c.primaryText, body));
  column->addWidget(accountText(texts.accountAlias_inputTitleName(), kLabelPixels, QFont::Normal, c.secondaryText, body));
  _input = new ClearableInput(
      {.hint = texts.accountAlias_inputNameHint(),
       .value = initial,
       .onChanged = [this](const QString& text) { _model->store().text = text; },
       .inputFormatters = TextInputFormatters{std::make_shared<CommonFormatter>(std::nullopt, kMaxLength)}},
      body);
  _input->setObjectName(QStringLiteral("account_alias_input"));
  _input->setFixedHeight(kInputHeight);
  column->addWidget(_input);
  _submit = new ui::PrimaryButton(
      {.disabled = initial.isEmpty(), .onPressed = [this] { submit(); }, .text = texts.accountAlias_buttonSubmit()}, body);
  _submit->setObjectName(QStringLiteral("account_alias_submit"));
  _submit->setFixedHeight(kButtonHeight);
  column->addWidget(_submit);
  column->addStretch(1);

  ui::GeneralScaffold::Options options;
  options.backgroundColor = ui::ThemedColor::member(&theme::CustomColor::contentBackground);
  frameScrolledPage(this, body, std::move(options));
  connect(_model.get(), &AccountInfoModel::changed, this, &AccountInfo::sync);
  sync();
}

AccountInfo::~AccountInfo() {
  // The input writes into the model: it goes first.
  const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
}

void AccountInfo::sync() { _submit->setDisabled(_model->store().text->isEmpty() || _model->submitting()); }

void AccountInfo::submit() {
  const QString text = *_model->store().text;
  if (text.trimmed().isEmpty()) {
    ui::QORVLoading::showInfo(l10n::L10n::of(this).accountAlias_inputNameErr());
    return;
  }
  async::spawn([this, text, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> updating = _model->updateAccountInfo(_account, text);
    if (!co_await std::move(updating) || !alive) co_return;
    ui::QORVLoading::showSuccess(l10n::L10n::of(this).accountAlias_modifySuccess());
    async::spawn(providers::AccountManager::shared().fetchAccounts(_account));
    navigator::Navigator* nav = navigator::Navigator::of(this);
    if (!nav) nav = controller::globalNavigatorKey().currentState();
    if (nav) nav->pop(QVariant(text));
  });
}

void AccountInfo::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
