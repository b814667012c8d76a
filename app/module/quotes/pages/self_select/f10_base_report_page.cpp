#include "app/module/quotes/pages/self_select/f10_base_report_page.h"

#include "app/module/quotes/pages/self_select/f10_base_report_view_model.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/qorv_table.h"
#include "frame/first_frame.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

table::QorvTableConfig F10BaseReportPage::tableConfig(const F10BaseReportViewModel& model, const QWidget* context) {
  return tableConfig(model.tableHead(), model.data(), context);
}

table::QorvTableConfig F10BaseReportPage::tableConfig(const QStringList& head, const std::vector<finance::StatementTable::Row>& data,
                                                      const QWidget* context) {
  const theme::F10Style style = theme::F10Style::of(context);
  table::QorvTableOptions o = f10TableOptions(style, kRowHeight);
  auto rows = std::make_shared<const std::vector<finance::StatementTable::Row>>(data);
  for (int i = 0; i < head.size(); ++i) {
    const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
    const QString title = head[i];
    o.columns.push_back(f10Column(
        i == 0 ? kFirstColumnWidth : kColumnWidth, [title, align, style] { return F10TableItem::header(title, align, style); },
        [rows, i, align, style](int row) {
          const finance::StatementTable::Row& r = (*rows)[std::size_t(row)];
          if (i == 0) return F10TableItem::cell(r.name, align, style);
          const std::size_t at = std::size_t(i - 1);
          const QString text = at < r.cells.size() && r.cells[at] ? *r.cells[at] : QString();
          return F10TableItem::number(text, style.cellFg, style);
        }));
  }
  o.rowCount = static_cast<int>(rows->size());
  o.pinColumnCount = head.isEmpty() ? 0 : 1;
  o.needBorderTop = true;
  o.needBorderLeft = true;
  return table::QorvTableConfig(std::move(o));
}

F10BaseReportPage::F10BaseReportPage(F10BaseReportViewModel* model, QWidget* parent) : QWidget(parent), _model(model) {
  const theme::F10Style style = theme::F10Style::of(this);
  const l10n::L10n t = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(style.contentPadding), int(style.contentPadding), 0, 0);
  column->setSpacing(int(style.segmentGap));
  _segment = new finance::CustomSegment({t.f10_base_llb(), t.f10_base_zcfzb(), t.f10_base_xjllb()}, model->statementIndex(),
                                        [model](int index) { model->onTapTab(index); }, this);
  _segment->setFixedSize(kSegmentSize);
  column->addWidget(_segment, 0, Qt::AlignLeft);
  ui::StatusContainer::Options options;
  options.controller = model->statusController();
  options.onLoad = [model = QPointer<F10BaseReportViewModel>(model)](QWidget*) { return f10Refresh(model); };
  options.builder = [model](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* {
    return f10Table(tableConfig(*model, p), p);
  };
  options.emptyBuilder = [](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new EmptyWidget(p); };
  _status = new ui::StatusContainer(std::move(options), this);
  column->addWidget(_status, 1);
  model->listen(this, [this] { sync(); });
}

table::QorvTable* F10BaseReportPage::table() const { return qobject_cast<table::QorvTable*>(_status->view()); }

void F10BaseReportPage::sync() {
  _segment->setSelected(_model->statementIndex());
  if (table::QorvTable* shown = table()) shown->setConfig(tableConfig(*_model, this));
}

F10BaseReportContainer::F10BaseReportContainer(quote::QuoteModel quote, int statementIndex, F10EventHandler* handler,
                                               QWidget* parent)
    : QWidget(parent) {
  _model = new F10BaseReportViewModel(this, std::move(quote), statementIndex, handler, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new F10BaseReportPage(_model, this);
  column->addWidget(_page);
  // Labels and period texts follow the language: every statement again.
  QPointer<F10BaseReportContainer> self(this);
  frame::afterFirstFrame(this, [self] {
    if (!self) return;
    connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, self, [self] {
      if (self) self->_model->reloadAll();
    });
  });
}

}  // namespace qorvi::module::quotes
