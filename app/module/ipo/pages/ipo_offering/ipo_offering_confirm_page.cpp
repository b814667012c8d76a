#include "app/module/ipo/pages/ipo_offering/ipo_offering_confirm_page.h"

#include "app/core/controller/app_controller.h"
#include "app/core/events/events.h"
#include "app/core/window/sub_window_app_bar.h"
#include "app/module/ipo/fetch/ipo_apply_fetch.h"
#include "app/module/ipo/pages/ipo_offering/ipo_confirm_detail_list.h"
#include "app/module/ipo/pages/ipo_offering/ipo_submit_button.h"
#include "app/module/ipo/widgets/stock_info_widget.h"
#include "app/module/utils/base/policy.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/user_account/account_info_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_confirm_style.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::ipo {

namespace {

const QString kConfirmSuccessPath = QStringLiteral("/ipo/ipo_apply_success");
const QString kConfirmFailPath = QStringLiteral("/ipo/ipo_apply_fail");
const QString kConfirmRecordPath = QStringLiteral("/ipo/ipo_record");

QString confirmAgreementHtml(const l10n::L10n& t, const QColor& link) {
  return t.marketTab_read_and_agree().toHtmlEscaped() + QStringLiteral("<a href=\"ipo_policy\" style=\"color:%1; text-decoration:none\">")
             .arg(link.name()) +
         QStringLiteral("《") + t.marketTab_statement_agreement().toHtmlEscaped() + QStringLiteral("》</a>");
}

}  // namespace

IpoOfferingConfirmPage::IpoOfferingConfirmPage(IpoOfferingInfo info, QWidget* parent)
    : QWidget(parent), _info(std::move(info)) {
  setObjectName(QStringLiteral("ipoOfferingConfirmPage"));
  const l10n::L10n t = l10n::L10n::of(this);
  const theme::IpoConfirmStyle s = theme::IpoConfirmStyle::build(theme::AppTheme::of(this).color(),
                                                                 theme::AppTheme::of(this).styles());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new window::SubWindowAppBar(t.marketTab_subscribe_new(), true, {}, this));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QString name = _info.stockName ? app_core::toSBC(*_info.stockName) : QStringLiteral("--");
  const QString symbol = _info.stockCode ? *_info.stockCode + QStringLiteral(".hk") : QStringLiteral("--");
  auto* header = new QWidget(content);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(int(s.sidePadding), 0, int(s.sidePadding), 0);
  headerColumn->setSpacing(0);
  headerColumn->addWidget(new StockInfoWidget(name, symbol, std::nullopt, header));
  headerColumn->addWidget(new AccountInfoWidget(false, header));
  column->addWidget(header);
  column->addWidget(new IpoConfirmDetailList(_info, content));
  column->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  layout->addWidget(scroll, 1);

  // The agreement and the submit button, fixed below the details.
  auto* bottom = new QWidget(this);
  auto* bottomColumn = new QVBoxLayout(bottom);
  bottomColumn->setContentsMargins(int(s.sidePadding), 0, int(s.sidePadding), int(s.bottomGap));
  bottomColumn->setSpacing(int(s.buttonGap));
  auto* agreement = new QWidget(bottom);
  auto* line = new QHBoxLayout(agreement);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(int(s.checkerGap));
  line->addStretch(1);
  _checker = new ui::Checker(false, [this](bool shown) { setAgreed(!shown); }, s.checkerSize, agreement);
  line->addWidget(_checker);
  auto* text = new QLabel(confirmAgreementHtml(t, s.link), agreement);
  text->setObjectName(QStringLiteral("ipoAgreement"));
  text->setTextFormat(Qt::RichText);
  text->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  QFont f = text->font();
  f.setPixelSize(int(s.agreementSize));
  text->setFont(f);
  QPalette textPalette = text->palette();
  textPalette.setColor(QPalette::WindowText, s.agreement);
  text->setPalette(textPalette);
  connect(text, &QLabel::linkActivated, this, [this] { async::spawn(Policy::directToIpoPolicy(this)); });
  line->addWidget(text);
  line->addStretch(1);
  bottomColumn->addWidget(agreement);
  _submit = new IpoSubmitButton(t.marketTab_submit_subscription_application(), [this] { async::spawn(onTap()); },
                                bottom);
  _submit->setFixedHeight(int(s.buttonHeight));
  bottomColumn->addWidget(_submit);
  layout->addWidget(bottom);
  refreshButton();
}

void IpoOfferingConfirmPage::setAgreed(bool agreed) {
  _agreed = agreed;
  _checker->setValue(agreed);
  refreshButton();
}

void IpoOfferingConfirmPage::refreshButton() { _submit->setActive(_agreed && !_submitting && !_outcomeUnknown); }

void IpoOfferingConfirmPage::abnormalAccount(bool toForm) {
  ui::QORVLoading::showError(l10n::L10n::of(this).marketTab_abnormal_account());
  if (!toForm) return;
  navigator::Navigator* nav = navigator::Navigator::of(this);
  if (nav && nav->topRoute() && nav->topRoute().get() == navigator::Route::of(this)) nav->pop();
}

void IpoOfferingConfirmPage::push(const QString& path, QVariantMap arguments) {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) {
    app_core::QORVLog::warning(QStringLiteral("no controller for ") + path);
    return;
  }
  async::spawn(app->push(path, controller::RouteArguments(std::move(arguments))));
}

void IpoOfferingConfirmPage::outcomeUnknownAfterSending() {
  // The broker may have taken it: say so, reload every IPO list and show the
  // records; this page sends nothing more.
  _outcomeUnknown = true;
  refreshButton();
  ui::QORVLoading::showError(l10n::L10n::of(this).ipo_tips_apply_result_unknown());
  events::eventBus().fire(events::IpoStatusChangeEvent{});
  push(kConfirmRecordPath);
}

QCoro::Task<void> IpoOfferingConfirmPage::onTap() {
  if (_submitting || !_agreed || _outcomeUnknown) co_return;
  const QPointer<IpoOfferingConfirmPage> self(this);
  providers::AccountManager& accounts = providers::AccountManager::shared();
  providers::AccountPtr account = accounts.account();
  if (!account || account->accountNo.isEmpty() || !account->tradeSession) {
    abnormalAccount(false);
    co_return;
  }
  // The form's limits and balance were those of its own account.
  if (_info.accountNo != account->accountNo) {
    abnormalAccount(true);
    co_return;
  }
  // Set before anything is awaited: a second tap finds it.
  _submitting = true;
  refreshButton();
  if (account->biology2FA) {
    QCoro::Task<bool> checked = TradeHelp::trade2FA(account);
    const bool passed = co_await std::move(checked);
    if (!self) co_return;
    if (!passed) {
      _submitting = false;
      refreshButton();
      co_return;
    }
  }
  ui::QORVLoading::show({.maskType = ui::LoadingMaskType::clear});
  account = accounts.account();
  if (!account || !account->tradeSession || account->accountNo.isEmpty() || _info.accountNo != account->accountNo) {
    // Nothing was sent.
    const bool switched = account && _info.accountNo != account->accountNo;
    ui::QORVLoading::dismiss();
    _submitting = false;
    refreshButton();
    abnormalAccount(switched);
    co_return;
  }
  std::optional<core::Result<std::optional<IpoApplyResult>, core::CError>> answer;
  bool thrown = false;
  QString thrownText;
  try {
    QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> sent =
        newIpoOrder(account->accountNo, _info, account->tradeSession);
    answer.emplace(co_await std::move(sent));
  } catch (const std::exception& e) {
    thrown = true;
    thrownText = QString::fromUtf8(e.what());
  }
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
  if (!self) co_return;
  _submitting = false;
  if (thrown || !answer) {
    app_core::QORVLog::error(QStringLiteral("IPO application ended in an error: ") + thrownText);
    outcomeUnknownAfterSending();
    co_return;
  }
  if (answer->isSuccess()) {
    refreshButton();
    const std::optional<IpoApplyResult>& result = answer->success();
    if (result && result->isSuccess()) {
      events::eventBus().fire(events::IpoStatusChangeEvent{});
      push(kConfirmSuccessPath);
    } else {
      // The English reason whatever the language.
      push(kConfirmFailPath, {{QStringLiteral("reasonMsg"), result ? result->errorMessageEN : QString()}});
    }
    co_return;
  }
  const core::CError& error = answer->failure();
  if (error.isOutcomeUnknown()) {
    outcomeUnknownAfterSending();
    co_return;
  }
  refreshButton();
  ui::QORVLoading::showError(error.msg.value_or(QString()));
}

}  // namespace qorvi::module::ipo
