// The statements of the current trading account ("我的结单"), grouped by
// month: a strip of two filters (type, date range) over a grouped list whose
// month headers float. A tap on a statement opens its PDF in the document
// viewer, on the API base's own host only. The page asks for no account: each
// request is about the current one.
#pragma once

#include "app/module/_main/pages/trade/mystatement_view_model.h"
#include "app/module/utils/function/records/statement_status_filter.h"
#include "app/providers/list_load_status.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class ButtonGroup;
class GroupTableView;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module::function {
class RecordFilterDropDown;
class RecordFilterStrip;
}  // namespace qorvi::module::function

namespace qorvi::module::main2::trade {

using function::RecordFilterDropDown;
using function::RecordFilterStrip;

using function::StatusFilter;

class AccountMystatementPage final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // Opens the viewer; unset: the route "/main2/pdfViewer" {"url", "title"}.
    std::function<void(const QUrl& url, const QString& title)> openPdf;
    // Opens the date-range sheet; unset: the house DatePicker.
    std::function<void(QWidget* context, QString startDate, QString endDate, QStringList titles,
                       std::function<void(QString startDate, QString endDate, QString dateTitle)> onConfirm,
                       std::function<void()> onClose)>
        openDatePicker;
  };

  AccountMystatementPage(MystatementViewModel& model, Options options, QWidget* parent = nullptr);
  ~AccountMystatementPage() override;

  // The view model notified: the list shows its months again.
  void rebuild();

  // Sets loading, asks for the page, stores the outcome.
  QCoro::Task<providers::ListLoadStatus> filterRequestData(QString startDate, QString endDate,
                                                            StatementFilterStatus type, bool isReload = true);

  // A tap on strip item 0 (type) or 1 (date).
  void tapFilterItem(int index);
  void closeDropDown();
  // The type panel's and the date sheet's reports.
  void applyType(StatementFilterStatus type, const QString& title);
  void applyDates(const QString& startDate, const QString& endDate, const QString& dateTitle);
  // A tap on a statement.
  void openStatement(int section, int row);

  [[nodiscard]] bool isFilterOpen() const { return _isFilterOpen; }
  [[nodiscard]] int filterIndex() const { return _filterIndex; }
  [[nodiscard]] providers::ListLoadStatus loadStatus() const { return _loadStatus; }
  [[nodiscard]] StatementFilterStatus statementType() const { return _statementType; }
  [[nodiscard]] const QString& startDate() const { return _startDate; }
  [[nodiscard]] const QString& endDate() const { return _endDate; }
  [[nodiscard]] const QStringList& filterTitles() const { return _filterTitles; }
  // Whether strip item i is drawn highlighted.
  [[nodiscard]] bool isItemHighlighted(int index) const;
  [[nodiscard]] RecordFilterStrip* strip() const { return _strip; }
  [[nodiscard]] RecordFilterDropDown* dropDown() const { return _dropDown; }
  [[nodiscard]] StatusFilter* typePanel() const;
  [[nodiscard]] ui::GroupTableView* list() const { return _list; }

private:
  void refreshStrip();
  void setLoadStatus(providers::ListLoadStatus status);

  MystatementViewModel& _model;
  Options _options;
  bool _isFilterOpen = false;
  int _filterIndex = -1;
  providers::ListLoadStatus _loadStatus = providers::ListLoadStatus::idle;
  StatementFilterStatus _statementType = StatementFilterStatus::all;
  QString _startDate;
  QString _endDate;
  QStringList _defaultTitles;
  QStringList _dateRanges;
  QStringList _filterTitles;
  std::vector<providers::StatementInfo> _statementList;
  int _requests = 0;
  RecordFilterStrip* _strip = nullptr;
  RecordFilterDropDown* _dropDown = nullptr;
  ui::GroupTableView* _list = nullptr;
};

// The route's screen: one view model for its lifetime, the page rebuilt each
// time it notifies.
class AccountMystatementContainer final : public QWidget {
  Q_OBJECT

public:
  explicit AccountMystatementContainer(AccountMystatementPage::Options options = {}, QWidget* parent = nullptr);

  [[nodiscard]] AccountMystatementPage* page() const { return _page; }
  [[nodiscard]] MystatementViewModel& model() const;

private:
  QPointer<AccountMystatementPage> _page;
  QWidget* _builder = nullptr;
};

}  // namespace qorvi::module::main2::trade
