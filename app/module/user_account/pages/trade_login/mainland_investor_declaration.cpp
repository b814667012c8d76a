#include "app/module/user_account/pages/trade_login/mainland_investor_declaration.h"

#include "app/core/controller/action_conventions.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/account_check_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

core::BrokerPostOptions declarationRequest() {
  core::BrokerPostOptions o;
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  o.autoErrorToast = false;
  return o;
}

ui::DesktopDialogOptions withoutCloseIcon() {
  ui::DesktopDialogOptions options;
  options.showCloseIcon = false;
  return options;
}

std::function<void()>& exitHandler() {
  static std::function<void()> handler;
  return handler;
}

const theme::DeclarationStyle& declarationStyle(const QWidget* w) { return theme::accountCheckStyles(theme::AppTheme::of(w)).declaration; }

}  // namespace

QCoro::Task<core::Result<bool, core::CError>> MainlandInvestorQueryApi::request() {
  QCoro::Task<core::Result<bool, core::CError>> sent = core::TradeRequest::post<bool>(
      kPath, declarationRequest(), [](const Json& payload) {
        const auto it = payload.find("popUp");
        return it != payload.end() && it->is_boolean() && it->get<bool>();
      });
  co_return co_await std::move(sent);
}

QCoro::Task<core::Result<Json, core::CError>> MainlandInvestorAcceptApi::request() {
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kPath, declarationRequest());
  co_return co_await std::move(sent);
}

MainlandInvestorDeclarationVM::MainlandInvestorDeclarationVM() = default;

QCoro::Task<bool> MainlandInvestorDeclarationVM::checkIsMainlandInvestor() {
  QCoro::Task<core::Result<bool, core::CError>> asked = MainlandInvestorQueryApi::request();
  const core::Result<bool, core::CError> answer = co_await std::move(asked);
  co_return answer.isSuccess() && answer.success();
}

QCoro::Task<bool> MainlandInvestorDeclarationVM::accept() {
  // The button's 300 ms throttle does not cover a slow answer.
  if (_accepting) co_return false;
  _accepting = true;
  const QPointer<MainlandInvestorDeclarationVM> self(this);
  ui::QORVLoading::show();
  core::Result<Json, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<Json, core::CError>> sent = MainlandInvestorAcceptApi::request();
    answer = co_await std::move(sent);
  } catch (...) {
    if (self) _accepting = false;
    ui::QORVLoading::dismiss();
    throw;
  }
  if (self) _accepting = false;
  if (answer.isSuccess()) {
    ui::QORVLoading::dismiss();
    co_return true;
  }
  ui::QORVLoading::showToast(l10n::L10nHelper::l10n().mainland_investor_declaration_accept_error());
  co_return false;
}

MainlandInvestorDeclarationContent::MainlandInvestorDeclarationContent(QWidget* parent) : QWidget(parent) {
  const theme::DeclarationStyle& st = declarationStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.boxPadding, st.boxPadding, st.boxPadding, st.boxPadding);
  column->setSpacing(0);
  column->addWidget(accountText(texts.mainland_investor_declaration_content_1(), st.clausePixelSize, 500, st.leadFg,
                                this, true));
  column->addSpacing(st.leadGap);
  const QString clauses[] = {texts.mainland_investor_declaration_content_2(),
                             texts.mainland_investor_declaration_content_3(),
                             texts.mainland_investor_declaration_content_4(),
                             texts.mainland_investor_declaration_content_5(),
                             texts.mainland_investor_declaration_content_6()};
  bool first = true;
  for (const QString& clause : clauses) {
    if (!first) column->addSpacing(st.bulletGap);
    first = false;
    column->addWidget(textRow(clause));
  }
  theme::AppTheme::repaintOnChange(this);
}

QWidget* MainlandInvestorDeclarationContent::textRow(const QString& text) {
  const theme::DeclarationStyle& st = declarationStyle(this);
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  auto* bullet = accountText(QStringLiteral(" • "), st.clausePixelSize, 500, st.clauseFg, row);
  bullet->setAlignment(Qt::AlignTop);
  line->addWidget(bullet, 0, Qt::AlignTop);
  line->addWidget(accountText(text, st.clausePixelSize, 500, st.clauseFg, row, true), 1);
  return row;
}

void MainlandInvestorDeclarationContent::paintEvent(QPaintEvent*) {
  const theme::DeclarationStyle& st = declarationStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(st.boxBg);
  p.drawRoundedRect(rect(), st.boxRadius, st.boxRadius);
}

MainlandInvestorAgreement::MainlandInvestorAgreement(MainlandInvestorDeclarationVM& model, QWidget* parent)
    : QWidget(parent) {
  const theme::DeclarationStyle& st = declarationStyle(this);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  _row = new TickRow({.text = l10n::L10n::of(this).mainland_investor_declaration_agreement(),
                      .boxSize = st.tickBox,
                      .imageSize = st.tickImage,
                      .gap = st.tickGap,
                      .pixelSize = st.clausePixelSize,
                      .maxLines = 2},
                     [&model](bool ticked) { model.agreed = ticked; }, this);
  _row->setObjectName(QStringLiteral("declaration_agreement"));
  line->addWidget(_row);
  connect(&model, &state::ChangeNotifier::changed, _row, [this, &model] { _row->setTicked(model.agreed.value()); });
}

ExitOrConfirmButtons::ExitOrConfirmButtons(MainlandInvestorDeclarationVM& model, std::function<void()> onExit,
                                           std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent) {
  const theme::DeclarationStyle& st = declarationStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addStretch(1);
  _exit = new CheckButton(CheckButton::Kind::outlined, texts.mainland_investor_declaration_exit(), std::move(onExit),
                          this);
  _exit->setObjectName(QStringLiteral("declaration_exit"));
  _confirm = new CheckButton(CheckButton::Kind::filled, texts.mainland_investor_declaration_confirm(),
                             std::move(onConfirm), this);
  _confirm->setObjectName(QStringLiteral("declaration_confirm"));
  _confirm->setActive(model.agreed.value());
  line->addWidget(_exit);
  line->addSpacing(st.buttonGap);
  line->addWidget(_confirm);
  connect(&model, &state::ChangeNotifier::changed, _confirm, [this, &model] { _confirm->setActive(model.agreed.value()); });
}

MainlandInvestorDeclarationDialog::MainlandInvestorDeclarationDialog(QWidget* parent)
    : QWidget(parent), _model(new MainlandInvestorDeclarationVM()) {
  setObjectName(QStringLiteral("mainlandInvestorDeclaration"));
  _model->setParent(this);
  const theme::DeclarationStyle& st = declarationStyle(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.sidePadding, st.headingTop, st.sidePadding, st.buttonsBottom);
  column->setSpacing(0);
  auto* heading = accountText(l10n::L10n::of(this).mainland_investor_declaration_title(), st.headingPixelSize, 500,
                              st.headingFg, this);
  heading->setAlignment(Qt::AlignHCenter);
  column->addWidget(heading);
  column->addSpacing(st.headingBottom);
  column->addWidget(new MainlandInvestorDeclarationContent(this));
  column->addSpacing(st.tickRowTop);
  _agreement = new MainlandInvestorAgreement(*_model, this);
  column->addWidget(_agreement);
  column->addStretch(1);
  column->addSpacing(st.buttonsTop);
  _buttons = new ExitOrConfirmButtons(
      *_model,
      [] {
        if (exitHandler()) {
          exitHandler()();
        } else {
          QCoreApplication::quit();
        }
      },
      [this] { confirm(); }, this);
  column->addWidget(_buttons);
  _agreement->row()->setFocus(Qt::OtherFocusReason);
}

MainlandInvestorDeclarationDialog::~MainlandInvestorDeclarationDialog() { _model->dispose(); }

void MainlandInvestorDeclarationDialog::setExitHandler(std::function<void()> handler) {
  exitHandler() = std::move(handler);
}

void MainlandInvestorDeclarationDialog::confirm() {
  if (!_model->agreed.value()) return;
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> accepted = _model->accept();
    const bool ok = co_await std::move(accepted);
    if (!alive || !ok) co_return;
    if (std::optional<ui::DesktopDialogControl> dialog = ui::DesktopDialogControl::of(this); dialog && dialog->dialog()) {
      dialog->dialog()->pop(true);
    }
  });
}

QCoro::Task<void> MainlandInvestorDeclarationDialog::showIfNeeded() {
  ui::QORVLoading::show();
  bool needed = false;
  try {
    QCoro::Task<bool> asked = MainlandInvestorDeclarationVM::checkIsMainlandInvestor();
    needed = co_await std::move(asked);
  } catch (...) {
    ui::QORVLoading::dismiss();
    throw;
  }
  ui::QORVLoading::dismiss();
  if (!needed) co_return;
  QWidget* context = controller::navigatorContext();
  QCoro::Task<QVariant> shown = ui::DesktopDialog::show(
      context, new MainlandInvestorDeclarationDialog(), l10n::L10nHelper::l10n().mainland_investor_declaration_dialog_title(),
      kHeight, kWidth, withoutCloseIcon());
  (void)co_await std::move(shown);
  QCoro::Task<void> done = AcceptSuccessDialog::show();
  co_await std::move(done);
}

AcceptSuccessDialog::AcceptSuccessDialog(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("acceptSuccess"));
  const theme::DeclarationStyle& st = declarationStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.sidePadding, st.successGap, st.sidePadding, st.buttonsBottom);
  column->setSpacing(0);
  column->addStretch(1);
  auto* image = new SvgPicture(QStringLiteral(":/assets/images/bcan_sucess.svg"), st.successImage, this);
  column->addWidget(image, 0, Qt::AlignHCenter);
  column->addSpacing(st.successGap);
  auto* title = accountText(texts.mainland_investor_declaration_accept_success_title(), st.successTitlePixelSize, 500,
                            st.headingFg, this);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addSpacing(st.successGap);
  auto* content = accountText(texts.mainland_investor_declaration_accept_success_content(), st.clausePixelSize, 400,
                              st.successContentFg, this, true);
  content->setAlignment(Qt::AlignHCenter);
  column->addWidget(content);
  column->addSpacing(st.successButtonTop);
  _confirm = new CheckButton(CheckButton::Kind::filled, texts.mainland_investor_declaration_confirm(), [this] {
    if (std::optional<ui::DesktopDialogControl> dialog = ui::DesktopDialogControl::of(this); dialog && dialog->dialog()) {
      dialog->dialog()->pop(true);
    }
  }, this);
  _confirm->setObjectName(QStringLiteral("accept_success_confirm"));
  column->addWidget(_confirm, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

QCoro::Task<void> AcceptSuccessDialog::show() {
  QCoro::Task<QVariant> shown =
      ui::DesktopDialog::show(controller::navigatorContext(), new AcceptSuccessDialog(),
                              l10n::L10nHelper::l10n().mainland_investor_declaration_dialog_title(), kHeight, kWidth);
  (void)co_await std::move(shown);
}

}  // namespace qorvi::module::user_account
