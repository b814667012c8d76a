#include "app/module/main/pages/function/my_statement/my_statement_page.h"

#include "app/config/settings.h"
#include "app/config/statistic/function_event.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/function/records/record_empty_state.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/module/utils/function/records/record_page.h"
#include "app/module/utils/function/records/statement_list_tile.h"
#include "app/module/utils/function/records/statement_pdf_address.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/date_picker/date_picker.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/record_list_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

using providers::StatementInfo;

namespace {

const theme::StatementListStyle& listStyle() {
  static const theme::StatementListStyle s;
  return s;
}


const providers::Statements* statementAt(const std::vector<StatementInfo>& months, ui::IndexPath path) {
  if (path.section < 0 || path.section >= int(months.size())) return nullptr;
  const auto& list = months[std::size_t(path.section)].statements;
  if (!list || path.row < 0 || path.row >= int(list->size())) return nullptr;
  return &(*list)[std::size_t(path.row)];
}

}  // namespace

MyStatementPage::MyStatementPage(MyStatementViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("myStatementPage"));
  const function::RecordPageParts parts = function::buildRecordPage(
      this, QString(), [this](int index) { tapHeaderItem(index); }, [this] { closePanel(); },
      _model.scrollController());
  _strip = parts.strip;
  _list = parts.list;
  _dropDown = parts.dropDown;
  _strip->setIdleSecondary(true);
  rebuild();
}

bool MyStatementPage::isItemOpen(int index) const {
  return _model.store().panelOpen.value() && _model.openHeaderItem == index;
}

bool MyStatementPage::isItemHighlighted(int index) const {
  if (isItemOpen(index)) return true;
  if (index == 0) return _model.store().filterStatus.value() != StatementFilterStatus::all;
  return _model.startDate != MyStatementViewModel::kEarliestDate || _model.endDate != MyStatementViewModel::today();
}

void MyStatementPage::refreshHeader() {
  QVector<function::RecordFilterItem> items;
  for (int i = 0; i < 2; ++i) items.push_back({_model.headerTitles.value(i), isItemHighlighted(i), isItemOpen(i)});
  _strip->setItems(std::move(items));
  // Only the kind item has a panel under the header; the date item has its sheet.
  const int wanted = isItemOpen(0) ? 0 : -1;
  if (wanted != _shownPanel) {
    _shownPanel = wanted;
    QWidget* panel = nullptr;
    if (wanted == 0) {
      panel = new function::StatusFilter(
          _model.store().filterStatus.value(),
          [this](StatementFilterStatus type, const QString& title) { applyKind(type, title); }, this);
    }
    _dropDown->setPanel(panel);
  }
  _dropDown->setShown(wanted == 0);
}

void MyStatementPage::rebuild() {
  refreshHeader();
  const auto months = std::make_shared<std::vector<StatementInfo>>(_model.statements);
  const bool empty = months->empty();
  ui::GroupTableView::Inputs in;
  in.style = ui::ViewStyle::group;
  in.numberOfSections = empty ? 1 : int(months->size());
  in.numberOfRowsInSection = [months, empty](int s) {
    if (empty) return 1;
    if (s < 0 || s >= int(months->size())) return 0;
    const auto& list = (*months)[std::size_t(s)].statements;
    return list ? int(list->size()) : 0;
  };
  in.sectionHeaderBuilder = [months, empty](ui::GroupTableView&, int s) -> ui::GroupListItemPtr {
    if (empty || s < 0 || s >= int(months->size())) return nullptr;
    return function::statementMonthHeader((*months)[std::size_t(s)].month.value_or(QString()));
  };
  in.rowHeight = [empty](ui::IndexPath) { return empty ? function::kWindowEmptyHeight : listStyle().rowHeight; };
  const QPointer<MyStatementPage> self(this);
  in.itemBuilder = [months, empty, self](ui::GroupTableView&, ui::IndexPath path) -> ui::GroupListItemPtr {
    if (empty) return function::recordEmptyState(function::kWindowEmptyHeight, function::kWindowEmptyTop);
    const providers::Statements* found = statementAt(*months, path);
    providers::Statements statement = found ? *found : providers::Statements{};
    return std::make_shared<function::StatementListTile>(statement, path.row == 0, listStyle().rowHeight,
                                                         [self, statement] {
                                                           if (self) async::spawn(self->download(statement));
                                                         });
  };
  in.isEmpty = empty;
  const QPointer<MyStatementViewModel> vm(&_model);
  function::wireRecordListLoads(in, vm.data(), [vm](bool isReload) {
    return vm->filterRequestData(vm->startDate, vm->endDate, vm->store().filterStatus.value(), isReload);
  });
  _list->setInputs(std::move(in));
}

void MyStatementPage::tapHeaderItem(int index) {
  const bool open = _model.openHeaderItem == index ? !_model.store().panelOpen.value() : true;
  _model.openHeaderItem = index;
  _model.store().panelOpen = open;
  // At once: the rebuild the store asks for comes a loop turn later.
  refreshHeader();
  if (index != 1) return;
  const QPointer<MyStatementPage> self(this);
  const QPointer<MyStatementViewModel> vm(&_model);
  ui::DatePicker::Options options;
  options.startDate = _model.startDate;
  options.endDate = _model.endDate;
  options.titles = _model.dateOptions;
  options.onConfirm = [self](const QString& start, const QString& end, const QString& dateTitle) {
    if (self) self->applyDates(dateTitle, start, end);
  };
  options.onClose = [self] {
    if (self) self->closePanel();
  };
  async::spawn([self, options = std::move(options)]() mutable -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<void> shown = ui::DatePicker::show(self, std::move(options));
    co_await std::move(shown);
  });
}

void MyStatementPage::closePanel() {
  _model.store().panelOpen = false;
  refreshHeader();
}

void MyStatementPage::reload() {
  _model.statements.clear();
  _model.store().statementList = _model.statements;
  rebuild();
  async::spawn(_model.filterRequestData(_model.startDate, _model.endDate, _model.store().filterStatus.value()));
}

void MyStatementPage::applyKind(StatementFilterStatus type, const QString& title) {
  if (_model.headerTitles.size() < 2) _model.headerTitles = _model.defaultHeaderTitles;
  _model.headerTitles[0] = title;
  _model.store().filterStatus = type;
  _model.store().panelOpen = false;
  reload();
  (void)config::statistic::FunctionEvent::statementFilter(function::statusName(type)).report();
}

void MyStatementPage::applyDates(const QString& dateTitle, const QString& start, const QString& end) {
  if (_model.headerTitles.size() < 2) _model.headerTitles = _model.defaultHeaderTitles;
  _model.startDate = start;
  _model.endDate = end;
  _model.headerTitles[1] = dateTitle;
  _model.store().panelOpen = false;
  reload();
}

QCoro::Task<void> MyStatementPage::download(providers::Statements statement) {
  const QString pdfUrl = statement.pdfUrl.value_or(QString());
  // The server's path is checked here as well: a refused one is never sent on.
  if (!function::signedDocumentAddress(config::Settings::tradeBaseUrl(), pdfUrl)) {
    ui::QORVLoading::showError(QString::fromUtf8(AppUtils::kDownloadFailed));
    co_return;
  }
  const QString name = core::DownloadClient::safeFileName(statement.date.value_or(QStringLiteral("--")));
  QCoro::Task<std::optional<QString>> choosing =
      AppUtils::savePath((name.isEmpty() ? QStringLiteral("statement") : name) + QStringLiteral(".pdf"),
                         QStringLiteral("pdf"));
  const std::optional<QString> path = co_await std::move(choosing);
  if (!path || path->isEmpty()) co_return;  // dismissed: nothing to say
  QCoro::Task<bool> downloading = function::MyStatementMethods::downloadStatement(pdfUrl, *path);
  const bool ok = co_await std::move(downloading);
  if (ok) {
    ui::QORVLoading::showSuccess(QString::fromUtf8(AppUtils::kDownloadSucceeded));
  } else {
    ui::QORVLoading::showError(QString::fromUtf8(AppUtils::kDownloadFailed));
  }
}

MyStatementContainer::MyStatementContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myStatementContainer"));
  _builder = function::buildRecordScreen<MyStatementViewModel>(
      this, _page, [](MyStatementViewModel& model) { return new MyStatementPage(model); },
      [](MyStatementViewModel& model) { model.initState(); });
}

MyStatementViewModel& MyStatementContainer::model() const {
  return static_cast<view_model::ViewModelBuilder<MyStatementViewModel>*>(_builder)->model();
}

QString MyStatementWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_my_statement_title();
}

QWidget* MyStatementWindowInfo::windowEntry(QWidget* parent) { return new MyStatementContainer(parent); }

void MyStatementWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
}

std::shared_ptr<window::WindowInfo> myStatementWindowInfoCreator(const Json&) {
  return std::make_shared<MyStatementWindowInfo>();
}

}  // namespace qorvi::module::main
