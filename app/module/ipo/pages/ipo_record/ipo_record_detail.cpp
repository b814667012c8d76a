#include "app/module/ipo/pages/ipo_record/ipo_record_detail.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/ipo/fetch/ipo_record_fetch.h"
#include "app/module/ipo/pages/ipo_record/ipo_apply_status_widget.h"
#include "app/module/ipo/pages/ipo_record/ipo_order_cancel.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_record_style.h"
#include "async/spawn.h"
#include "decimal/decimal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::ipo {

namespace {

QString money(std::optional<double> value) {
  core::FormatNumOptions o;
  o.fractionDigits = 2;
  return core::formatNum(value, o);
}

QString whole(std::optional<double> value) {
  core::FormatNumOptions o;
  o.fractionDigits = 0;
  return core::formatNum(value, o);
}

// Payable less financed, worked out exactly from the broker's two figures.
QString principalText(const IpoRecordDetailBean& bean) {
  const std::optional<Decimal> payable = Decimal::fromDouble(bean.payableAmount);
  const std::optional<Decimal> financed = Decimal::fromDouble(bean.financeAmount);
  if (!payable || !financed) return QStringLiteral("--");
  core::FormatNumOptions o;
  o.fractionDigits = 2;
  return core::formatNum(*payable - *financed, o);
}

QLabel* text(const QString& content, qreal pixels, const QColor& color, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(content, parent);
  QFont f = label->font();
  f.setPixelSize(static_cast<int>(pixels));
  label->setFont(f);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

IpoRecordDetail::IpoRecordDetail(QString orderNumber, QString stockCode, QString stockName, bool showAppBar,
                                 QWidget* parent)
    : IpoRecordDetail(std::move(orderNumber), std::move(stockCode), std::move(stockName), showAppBar,
                      Fetch([](QString a, QString o, QString c, std::optional<QString> s) {
                        return getIPOOrderDetail(std::move(a), std::move(o), std::move(c), std::move(s));
                      }),
                      parent) {}

IpoRecordDetail::IpoRecordDetail(QString orderNumber, QString stockCode, QString stockName, bool showAppBar,
                                 Fetch fetch, QWidget* parent)
    : QWidget(parent),
      _orderNumber(std::move(orderNumber)),
      _stockCode(std::move(stockCode)),
      _stockName(std::move(stockName)),
      _showAppBar(showAppBar),
      _fetch(std::move(fetch)) {
  setObjectName(QStringLiteral("ipoRecordDetail"));
  const l10n::L10n texts = l10n::L10n::of(this);
  _body = new QWidget;
  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* rowsHolder = new QWidget(_body);
  _rows = new QVBoxLayout(rowsHolder);
  _rows->setContentsMargins(0, 0, 0, 0);
  _rows->setSpacing(0);
  auto* scroll = new QScrollArea(_body);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(rowsHolder);
  column->addWidget(scroll, 1);

  const theme::IpoRecordStyle s;
  _bottom = new QWidget(_body);
  auto* bottom = new QHBoxLayout(_bottom);
  bottom->setContentsMargins(static_cast<int>(s.cancelButtonSide), 0, static_cast<int>(s.cancelButtonSide),
                             static_cast<int>(s.cancelButtonBottom));
  ui::QORVButton::Options button;
  button.text = texts.marketTab_cancel_subscription();
  button.textColor = ui::ThemedColor::fixed(s.cancelButtonText);
  button.fontSize = static_cast<int>(s.cancelButtonTextSize);
  button.backgroundColor = ui::ThemedColor::fixed(s.cancelButton);
  button.border = ui::QORVButton::Border{ui::ThemedColor::fixed(s.cancelButton), 1};
  button.height = s.cancelButtonHeight;
  button.radius = s.cancelButtonHeight / 2;
  button.onTap = [this] { cancel(); };
  _cancelButton = new ui::QORVButton(std::move(button), _bottom);
  _cancelButton->setObjectName(QStringLiteral("ipoRecordDetailCancel"));
  _cancelButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bottom->addWidget(_cancelButton);
  column->addWidget(_bottom);

  ui::GeneralScaffold::Options scaffold;
  scaffold.title = texts.marketTab_subscription_details();
  scaffold.showAppBar = _showAppBar;
  auto* page = new ui::GeneralScaffold(_body, std::move(scaffold), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);

  connect(&IpoOrderCancel::running(), &IpoOrderCancelRegistry::changed, this, [this] { rebuild(); });
  _accountListener = providers::AccountManager::shared().listen(this, [this] { load(); });
  // The rows take their colours when built: a theme change builds them again.
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  rebuild();
  load();
}

IpoRecordDetail::~IpoRecordDetail() {
  _generation.invalidate();
  if (_accountListener) QObject::disconnect(_accountListener);
}

void IpoRecordDetail::load() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account || account->accountNo.isEmpty() || !account->tradeSession) {
    forgetOtherAccount(account ? account->accountNo : QString());
    return;
  }
  async::spawn(fetch(_generation.next()));
}

void IpoRecordDetail::forgetOtherAccount(const QString& accountNo) {
  // Another account's application never stays on screen under this one.
  if (_accountNo.isEmpty() || _accountNo == accountNo) return;
  _generation.invalidate();
  _accountNo.clear();
  _bean.reset();
  _item.reset();
  rebuild();
}

QCoro::Task<void> IpoRecordDetail::fetch(async::Generation::Ticket ticket) {
  const QPointer<IpoRecordDetail> self(this);
  const providers::AccountPtr account = providers::AccountManager::shared().account();
  if (!account) co_return;
  const QString accountNo = account->accountNo;
  core::Result<std::optional<IpoRecordDetailBean>, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<std::optional<IpoRecordDetailBean>, core::CError>> asked =
        _fetch(accountNo, _orderNumber, core::SymbolUtils::code(_stockCode), account->tradeSession);
    answer = co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("ipo record detail: ") + QString::fromUtf8(e.what()));
    if (self && ticket.isCurrent()) ui::QORVLoading::showError(l10n::L10n::of(this).marketTab_unknown_abnormal());
    co_return;
  }
  if (!self || !ticket.isCurrent()) co_return;
  const providers::AccountPtr& now = providers::AccountManager::shared().account();
  if (!now || now->accountNo != accountNo) co_return;
  if (answer.isFailure()) {
    const std::optional<QString>& msg = answer.failure().msg;
    ui::QORVLoading::showError(msg && !msg->isEmpty() ? *msg : l10n::L10n::of(this).marketTab_unknown_abnormal());
    forgetOtherAccount(accountNo);
    co_return;
  }
  _accountNo = accountNo;
  _bean = answer.success();
  _item = _bean ? std::optional<IpoRecordItem>(_bean->toRecordItem()) : std::nullopt;
  rebuild();
}

QList<QPair<QString, QString>> IpoRecordDetail::rows() const { return _shown; }

void IpoRecordDetail::rebuild() {
  const l10n::L10n texts = l10n::L10n::of(this);
  const theme::IpoRecordStyle s = theme::IpoRecordStyle::build(theme::AppTheme::of(this).color());
  while (QLayoutItem* old = _rows->takeAt(0)) {
    if (QWidget* w = old->widget()) w->deleteLater();
    delete old;
  }
  _shown.clear();
  QWidget* holder = _rows->parentWidget();
  const std::optional<IpoRecordDetailBean>& b = _bean;
  const QString currency = b ? b->currency : QStringLiteral("--");
  const auto amount = [&](double IpoRecordDetailBean::* field) {
    return (b ? money((*b).*field) : QStringLiteral("--")) + QLatin1Char(' ') + currency;
  };
  const auto addRow = [&](const QString& label, QWidget* value, const QString& shown, bool inBand) {
    auto* row = new QWidget(holder);
    row->setFixedHeight(static_cast<int>(s.detailRowHeight));
    if (inBand) {
      row->setAutoFillBackground(true);
      QPalette palette = row->palette();
      palette.setColor(QPalette::Window, s.band);
      row->setPalette(palette);
    }
    auto* line = new QHBoxLayout(row);
    const int side = static_cast<int>(s.sidePadding) + (inBand ? static_cast<int>(s.sidePadding) : 0);
    line->setContentsMargins(side, 0, static_cast<int>(s.sidePadding), 0);
    line->addWidget(text(label, s.labelSize, s.label, Qt::AlignLeft, row), 1);
    value->setParent(row);
    line->addWidget(value, 2);
    _rows->addWidget(row);
    _shown.append({label, shown});
  };
  const auto addText = [&](const QString& label, const QString& value, bool inBand = false) {
    addRow(label, text(value, s.valueSize, s.value, Qt::AlignRight, nullptr), value, inBand);
  };

  addText(texts.marketTab_new_stock_name(), _stockName + QStringLiteral("  ") + (b ? b->stockCode : QStringLiteral("--")));
  const bool financed = b && b->isSFOffering();
  addText(texts.marketTab_subscribe_way(),
          financed ? texts.marketTab_subscribe_financing() : texts.marketTab_subscribe_cash());
  addText(texts.marketTab_subscription_order_no(), b ? b->orderNumber : QStringLiteral("--"));
  auto* status = new IpoApplyStatusWidget(_item);
  addRow(texts.marketTab_subscription_status(), status, status->cell().text, false);
  if (b && b->status == QStringLiteral("Allotted")) {
    addText(texts.marketTab_quantity_allotted(), whole(static_cast<double>(b->quantityAllotted)));
  }
  addText(texts.marketTab_subscription_shares(),
          (b ? whole(static_cast<double>(b->appliedQuantity)) : QStringLiteral("--")) + QStringLiteral(" ") +
              texts.marketTab_shares());
  addText(texts.marketTab_subscription_amount(), amount(&IpoRecordDetailBean::payableAmount));
  addText(texts.marketTab_capital(), (b ? principalText(*b) : QStringLiteral("--")) + QLatin1Char(' ') +
                                         (b ? b->currency : QString()),
          true);
  if (financed) {
    auto* gap = new QWidget(holder);
    gap->setFixedHeight(static_cast<int>(s.detailBandGap));
    gap->setAutoFillBackground(true);
    QPalette palette = gap->palette();
    palette.setColor(QPalette::Window, s.band);
    gap->setPalette(palette);
    _rows->addWidget(gap);
    addText(texts.marketTab_financing_amount(), amount(&IpoRecordDetailBean::financeAmount), true);
    core::FormatNumOptions percent;
    percent.fractionDigits = 2;
    addText(texts.marketTab_funding_ratio(), core::formatNum(b->financePercent, percent) + QStringLiteral("%"));
    addText(texts.marketTab_financing_interest(), amount(&IpoRecordDetailBean::financeInterestFee));
    auto* hint = text(texts.marketTab_warm_prompt4(), s.detailHintSize, s.hint, Qt::AlignLeft, nullptr);
    addRow(QString(), hint, hint->text(), false);
  }
  addText(texts.marketTab_subscription_fee(), amount(&IpoRecordDetailBean::applicationFee));
  _rows->addStretch(1);

  const bool cancelable = _item && _item->cancelable();
  _bottom->setVisible(cancelable);
  _cancelButton->setButtonEnabled(cancelable && !IpoOrderCancel::isRunning(_orderNumber));
}

void IpoRecordDetail::cancel() {
  if (!_item || !_item->cancelable() || IpoOrderCancel::isRunning(_item->orderNumber)) return;
  const QPointer<IpoRecordDetail> self(this);
  async::spawn(onOrderCancel(
      this, *_item,
      [self] {
        if (!self) return;
        Q_EMIT self->closed();
        if (controller::AppController* app = controller::AppController::instance()) app->pop();
      },
      _accountNo));
}

}  // namespace qorvi::module::ipo
