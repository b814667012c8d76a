#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"

#include "app/core/controller/app_controller.h"
#include "app/core/window/sub_window_app_bar.h"
#include "app/module/ipo/pages/ipo_offering/bottom_next.h"
#include "app/module/ipo/pages/ipo_offering/ipo_balance_confirm_dialog.h"
#include "app/module/ipo/pages/ipo_offering/offering_sections.h"
#include "app/module/ipo/pages/ipo_offering/quantity_sheet.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_offering_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::ipo {

namespace {

// The band between the account block and the way, in the page's band colour.
class OfferingBand final : public QWidget {
public:
  explicit OfferingBand(qreal height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(static_cast<int>(height));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), theme::IpoOfferingStyle::build(theme::AppTheme::of(this).color()).band);
  }
};

QCoro::Task<QVariant> pushThroughApp(IpoOfferingInfo info) {
  controller::AppController* app = controller::AppController::instance();
  if (!app) co_return QVariant();
  QCoro::Task<QVariant> pushed =
      app->push(kIpoApplyConfirmPath, QVariantMap{{QStringLiteral("offeringInfo"), QVariant::fromValue(info)}});
  co_return co_await std::move(pushed);
}

QCoro::Task<void> runDeposit() {
  try {
    QCoro::Task<QVariant> ran = controller::AppController::invokePath(kDepositActionPath, {});
    (void)co_await std::move(ran);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("ipo form: the deposit action failed: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

IpoOfferingPage::IpoOfferingPage(QString stockCode, quote::ipo::AvailableItem item, QWidget* parent)
    : QWidget(parent), _vm(std::make_unique<IpoOfferViewModel>()) {
  const theme::IpoOfferingStyle s;
  _steps.askBalance = [](QWidget* context) { return IpoBalanceConfirmDialog::show(context); };
  _steps.pushConfirm = [](IpoOfferingInfo info) { return pushThroughApp(std::move(info)); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _appBar = new window::SubWindowAppBar(QString(), true, {}, this);
  layout->addWidget(_appBar);

  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(_scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _account = new AccountInfoSection(*_vm, [] { async::spawn(runDeposit()); }, body);
  _offerInfo = new OfferInfoSection(*_vm, body);
  _intent = new IntentSelectorSection(*_vm, [this] { openQuantitySheet(); }, body);
  _tips = new TipsSection(*_vm, body);
  column->addWidget(_account);
  column->addWidget(new OfferingBand(s.bandHeight, body));
  column->addWidget(_offerInfo);
  column->addWidget(_intent);
  column->addWidget(_tips);
  // Room so the cost bar never covers the end of the tips.
  column->addSpacing(static_cast<int>(s.bottomSpace));
  column->addStretch(1);
  _scroll->setWidget(body);
  layout->addWidget(_scroll, 1);

  _bottom = new BottomNext(*_vm, [this] { async::spawn(onNext()); }, this);
  _bottom->raise();
  setAutoFillBackground(true);
  const auto paintBackground = [this](theme::AppTheme& theme) {
    QPalette p = palette();
    p.setColor(QPalette::Window, theme::IpoOfferingStyle::build(theme.color()).background);
    setPalette(p);
    _scroll->viewport()->setPalette(p);
  };
  paintBackground(theme::AppTheme::of(this));
  theme::AppTheme::watch(this, paintBackground);

  _vm->initState(std::move(stockCode), std::move(item));
}

IpoOfferingPage::~IpoOfferingPage() { _vm->dispose(); }

void IpoOfferingPage::setSteps(Steps steps) { _steps = std::move(steps); }

void IpoOfferingPage::place() {
  const int top = _appBar->height();
  _bottom->setGeometry(0, top, width(), std::max(0, height() - top));
}

void IpoOfferingPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void IpoOfferingPage::openQuantitySheet() { async::spawn(QuantitySheet::open(this, *_vm)); }

QCoro::Task<void> IpoOfferingPage::onNext() {
  if (_nextRunning || !_vm->canGoNext()) co_return;
  const std::optional<IpoOfferingInfo> info = _vm->store().offeringInfo.value();
  if (!info) co_return;
  // Set before anything is awaited: a second tap finds it.
  _nextRunning = true;
  _bottom->setNextBusy(true);
  const async::Alive alive = async::guard(this);
  bool goOn = true;
  if (_vm->principalExceedsBalance()) {
    QCoro::Task<bool> asked = _steps.askBalance(this);
    goOn = co_await std::move(asked);
    if (!alive) co_return;
  }
  if (goOn) {
    QCoro::Task<QVariant> pushed = _steps.pushConfirm(*info);
    (void)co_await std::move(pushed);
    if (!alive) co_return;
  }
  _nextRunning = false;
  _bottom->setNextBusy(false);
}

}  // namespace qorvi::module::ipo
