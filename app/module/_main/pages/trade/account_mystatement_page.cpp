#include "app/module/_main/pages/trade/account_mystatement_page.h"

#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/function/records/record_empty_state.h"
#include "app/module/_main/pages/trade/statement_date_range.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/module/utils/function/records/statement_list_tile.h"
#include "app/module/utils/function/records/statement_pdf_address.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/record_list_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main2::trade {

using function::buildRecordPage;
using function::buildRecordScreen;
using function::RecordFilterItem;
using function::RecordPageParts;
using function::recordEmptyState;
using function::statementMonthHeader;
using function::StatementListTile;
using function::statementPdfAddress;

using providers::ListLoadStatus;
using providers::StatementInfo;

namespace {

const theme::StatementListStyle& listStyle() {
  static const theme::StatementListStyle s;
  return s;
}

void openPdfViewer(const QUrl& url, const QString& title) {
  async::spawn([url, title]() -> QCoro::Task<void> {
    auto* app = controller::AppController::instance();
    if (!app) co_return;
    try {
      QCoro::Task<QVariant> pushed = app->push(
          QStringLiteral("/main2/pdfViewer"),
          controller::RouteArguments(QVariantMap{{QStringLiteral("url"), url.toString()}, {QStringLiteral("title"), title}}));
      co_await std::move(pushed);
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("pdfViewer: %1").arg(QString::fromUtf8(e.what())));
    }
  });
}

}  // namespace

// ---- AccountMystatementPage ----------------------------------------------

AccountMystatementPage::AccountMystatementPage(MystatementViewModel& model, Options options, QWidget* parent)
    : QWidget(parent), _model(model), _options(std::move(options)) {
  setObjectName(QStringLiteral("accountMystatementPage"));
  if (!_options.openPdf) _options.openPdf = &openPdfViewer;
  if (!_options.openDatePicker) _options.openDatePicker = &openStatementDateRange;
  const l10n::L10n texts = l10n::L10n::of(parent ? parent : this);
  _startDate = MystatementViewModel::kEarliestDate;
  _endDate = MystatementViewModel::today();
  _defaultTitles = {texts.trade_statement_all_statement(), texts.trade_statement_all_date()};
  _dateRanges = {texts.trade_statement_all(), texts.trade_statement_oneWeek(), texts.trade_statement_oneMonth(),
                 texts.trade_statement_threeMonth()};

  const RecordPageParts parts = buildRecordPage(this, texts.trade_mystatement(), [this](int index) { tapFilterItem(index); },
                                                 [this] { closeDropDown(); });
  _strip = parts.strip;
  _list = parts.list;
  _dropDown = parts.dropDown;

  // The start: the default titles and the full range of every type.
  _filterTitles = _defaultTitles;
  rebuild();
  async::spawn(filterRequestData(MystatementViewModel::kEarliestDate, _endDate, StatementFilterStatus::all));
}

AccountMystatementPage::~AccountMystatementPage() = default;

bool AccountMystatementPage::isItemHighlighted(int index) const {
  const bool open = _isFilterOpen && _filterIndex == index;
  if (index == 0) return open || _statementType != StatementFilterStatus::all;
  return open || !(_startDate == MystatementViewModel::kEarliestDate && _endDate == MystatementViewModel::today());
}

void AccountMystatementPage::refreshStrip() {
  QVector<RecordFilterItem> items;
  for (int i = 0; i < 2; ++i) {
    items.push_back({_filterTitles.value(i), isItemHighlighted(i), _isFilterOpen && _filterIndex == i});
  }
  _strip->setItems(std::move(items));
  // Only the type filter has a panel under the strip; the dates use the sheet.
  const bool showPanel = _isFilterOpen && _filterIndex == 0;
  if (showPanel && !typePanel()) {
    _dropDown->setPanel(new StatusFilter(_statementType, [this](StatementFilterStatus type, const QString& title) {
      applyType(type, title);
    }, this));
  } else if (!showPanel && _dropDown->panel()) {
    _dropDown->setPanel(nullptr);
  }
  _dropDown->setShown(showPanel);
}

StatusFilter* AccountMystatementPage::typePanel() const { return qobject_cast<StatusFilter*>(_dropDown->panel()); }

void AccountMystatementPage::rebuild() {
  _statementList = _model.statementList();
  refreshStrip();
  const auto sections = std::make_shared<std::vector<StatementInfo>>(_statementList);
  const bool empty = sections->empty();
  ui::GroupTableView::Inputs in;
  in.style = ui::ViewStyle::group;
  in.numberOfSections = int(sections->size());
  in.numberOfRowsInSection = [sections](int s) {
    const auto& list = (*sections)[std::size_t(s)].statements;
    return list ? int(list->size()) : 0;
  };
  in.sectionHeaderBuilder = [sections](ui::GroupTableView&, int s) -> ui::GroupListItemPtr {
    return statementMonthHeader((*sections)[std::size_t(s)].month.value_or(QString()));
  };
  in.rowHeight = [](ui::IndexPath) { return listStyle().rowHeight; };
  in.itemBuilder = [this, sections, empty](ui::GroupTableView& list, ui::IndexPath path) -> ui::GroupListItemPtr {
    if (empty) return recordEmptyState(list);
    const auto& statements = (*sections)[std::size_t(path.section)].statements;
    if (!statements || path.row >= int(statements->size())) return nullptr;
    const QPointer<AccountMystatementPage> self(this);
    return std::make_shared<StatementListTile>((*statements)[std::size_t(path.row)], path.row == 0, listStyle().rowHeight,
                                               [self, path] {
                                                 if (self) self->openStatement(path.section, path.row);
                                               });
  };
  in.isEmpty = empty;
  in.isError = _loadStatus == ListLoadStatus::failed;
  in.isLoading = _loadStatus == ListLoadStatus::loading;
  const QPointer<AccountMystatementPage> self(this);
  in.onRefresh = [self]() -> QCoro::Task<ListLoadStatus> {
    if (!self) co_return ListLoadStatus::failed;
    QCoro::Task<ListLoadStatus> asked = self->filterRequestData(self->_startDate, self->_endDate, self->_statementType);
    co_return co_await std::move(asked);
  };
  in.onLoadMore = [self]() -> QCoro::Task<ListLoadStatus> {
    if (!self) co_return ListLoadStatus::failed;
    QCoro::Task<ListLoadStatus> asked =
        self->filterRequestData(self->_startDate, self->_endDate, self->_statementType, false);
    co_return co_await std::move(asked);
  };
  in.onReload = [self] {
    if (self) async::spawn(self->filterRequestData(self->_startDate, self->_endDate, self->_statementType));
  };
  _list->setInputs(std::move(in));
}

void AccountMystatementPage::setLoadStatus(ListLoadStatus status) {
  _loadStatus = status;
  rebuild();
}

QCoro::Task<ListLoadStatus> AccountMystatementPage::filterRequestData(QString startDate, QString endDate,
                                                                      StatementFilterStatus type, bool isReload) {
  const QPointer<AccountMystatementPage> self(this);
  const int request = ++_requests;
  setLoadStatus(ListLoadStatus::loading);
  QMap<QString, QString> filter{{QStringLiteral("stmtType"), wireValue(type)},
                                {QStringLiteral("startDate"), startDate},
                                {QStringLiteral("endDate"), endDate}};
  QCoro::Task<ListLoadStatus> asked = _model.requestTradeMystatements(std::move(filter), isReload);
  const ListLoadStatus status = co_await std::move(asked);
  // Only the newest request speaks for the page.
  if (self && request == self->_requests) self->setLoadStatus(status);
  co_return status;
}

void AccountMystatementPage::tapFilterItem(int index) {
  _isFilterOpen = _filterIndex == index ? !_isFilterOpen : true;
  _filterIndex = index;
  refreshStrip();
  if (index != 1) return;
  // The sheet opens even when this tap closed the item.
  const QPointer<AccountMystatementPage> self(this);
  _options.openDatePicker(
      this, _startDate, _endDate, _dateRanges,
      [self](QString start, QString end, QString title) {
        if (self) self->applyDates(start, end, title);
      },
      [self] {
        if (self) self->closeDropDown();
      });
}

void AccountMystatementPage::closeDropDown() {
  _isFilterOpen = false;
  refreshStrip();
}

void AccountMystatementPage::applyType(StatementFilterStatus type, const QString& title) {
  _filterTitles[0] = title;
  _statementType = type;
  _isFilterOpen = false;
  refreshStrip();
  _model.resetList();
  async::spawn(filterRequestData(_startDate, _endDate, _statementType));
}

void AccountMystatementPage::applyDates(const QString& startDate, const QString& endDate, const QString& dateTitle) {
  _startDate = startDate;
  _endDate = endDate;
  _filterTitles[1] = dateTitle;
  _isFilterOpen = false;
  refreshStrip();
  _model.resetList();
  async::spawn(filterRequestData(_startDate, _endDate, _statementType));
}

void AccountMystatementPage::openStatement(int section, int row) {
  if (section < 0 || section >= int(_statementList.size())) return;
  const auto& statements = _statementList[std::size_t(section)].statements;
  if (!statements || row < 0 || row >= int(statements->size())) return;
  const providers::Statements& statement = (*statements)[std::size_t(row)];
  const std::optional<QUrl> url = statementPdfAddress(config::Settings::baseUrl(), statement.pdfUrl.value_or(QString()));
  if (!url) {
    ui::QORVLoading::showToast(l10n::L10n::of(this).tradeTab_tips_action_failed());
    return;
  }
  const l10n::L10n texts = l10n::L10n::of(this);
  const QString type = statement.stmtType.value_or(QString()) == u"monthly" ? texts.trade_statement_month()
                                                                             : texts.trade_statement_day();
  _options.openPdf(*url, statement.date.value_or(QStringLiteral("--")) + type);
}

// ---- AccountMystatementContainer -------------------------------------------

AccountMystatementContainer::AccountMystatementContainer(AccountMystatementPage::Options options, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("accountMystatementContainer"));
  _builder = buildRecordScreen<MystatementViewModel>(this, _page, [options = std::move(options)](MystatementViewModel& model) {
    return new AccountMystatementPage(model, options);
  });
}

MystatementViewModel& AccountMystatementContainer::model() const {
  return static_cast<view_model::ViewModelBuilder<MystatementViewModel>*>(_builder)->model();
}

}  // namespace qorvi::module::main2::trade
