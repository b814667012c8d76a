#include "app/module/ipo/pages/ipo_record/ipo_record_page.h"

#include "app/core/controller/app_controller.h"
#include "app/module/ipo/pages/ipo_record/ipo_order_cancel.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_list.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/user_account/account_info_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::ipo {

namespace {

QCoro::Task<void> settle(QCoro::Task<QVariant> task, QString path) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("ipo records: ") + path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

IpoRecordPage::IpoRecordPage(QWidget* parent) : IpoRecordPage(std::make_unique<IpoRecordViewModel>(), parent) {}

IpoRecordPage::IpoRecordPage(std::unique_ptr<IpoRecordViewModel> model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
  setObjectName(QStringLiteral("ipoRecordPage"));
  const l10n::L10n texts = l10n::L10n::of(this);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _band = new QWidget(body);
  _band->setObjectName(QStringLiteral("ipoRecordAccountBand"));
  auto* bandLayout = new QVBoxLayout(_band);
  bandLayout->setContentsMargins(16, 0, 16, 0);
  // Switching the account here reloads the list through the view model's listener.
  bandLayout->addWidget(new AccountInfoWidget(true, _band));
  column->addWidget(_band);

  _list = new IpoRecordList;
  _list->setBusy([this](int row) {
    return row >= 0 && row < static_cast<int>(_model->records().size()) &&
           IpoOrderCancel::isRunning(_model->records()[static_cast<std::size_t>(row)].orderNumber);
  });
  _scroll = new QScrollArea;
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidget(_list);
  _scroll->setAlignment(Qt::AlignTop);
  finance::LoadStatusView::Options options;
  options.retry = [this] { _model->loadData(); };
  _status = new finance::LoadStatusView(_model->loadStatus(), _scroll, std::move(options), body);
  column->addWidget(_status, 1);

  ui::GeneralScaffold::Options scaffoldOptions;
  scaffoldOptions.title = texts.marketTab_subscription_record();
  auto* scaffold = new ui::GeneralScaffold(body, std::move(scaffoldOptions), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  connect(_list, &IpoRecordList::rowActivated, this, &IpoRecordPage::openDetail);
  connect(_list, &IpoRecordList::cancelRequested, this, &IpoRecordPage::cancel);
  connect(&IpoOrderCancel::running(), &IpoOrderCancelRegistry::changed, _list, qOverload<>(&QWidget::update));
  _model->listen(this, [this] { refresh(); });
  _model->initState();
  refresh();
}

IpoRecordPage::~IpoRecordPage() { _model->dispose(); }

void IpoRecordPage::refresh() {
  _status->setStatus(_model->loadStatus());
  _list->setRecords(_model->records());
}

QVariantMap IpoRecordPage::detailArguments(int row) const {
  const IpoRecordItem& item = _model->records().at(static_cast<std::size_t>(row));
  return QVariantMap{{QStringLiteral("orderNumber"), item.orderNumber},
                     {QStringLiteral("stockName"), item.stockName.value_or(QString())},
                     {QStringLiteral("stockCode"), item.stockCode}};
}

void IpoRecordPage::openDetail(int row) {
  if (row < 0 || row >= static_cast<int>(_model->records().size())) return;
  QVariantMap arguments = detailArguments(row);
  Q_EMIT detailRequested(arguments);
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  const QString path = QString::fromLatin1(kIpoRecordDetailPath);
  async::spawn(settle(app->push(path, controller::RouteArguments(std::move(arguments))), path));
}

void IpoRecordPage::cancel(int row) {
  if (row < 0 || row >= static_cast<int>(_model->records().size())) return;
  async::spawn(onOrderCancel(this, _model->records()[static_cast<std::size_t>(row)]));
}

}  // namespace qorvi::module::ipo
