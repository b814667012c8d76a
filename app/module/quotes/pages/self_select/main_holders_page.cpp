#include "app/module/quotes/pages/self_select/main_holders_page.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/module/quotes/pages/self_select/main_holders_view_model.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/qorv_table.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

std::optional<double> numberOf(const Json& entry, const char* key) {
  const auto it = entry.is_object() ? entry.find(key) : entry.end();
  if (!entry.is_object() || it == entry.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

QString amountText(std::optional<double> value) {
  static const core::AmountFormatter amount(core::AmountFormatter::Options{.floatDigits = 2, .keepTailZero = false});
  return value ? amount.format(value) : QStringLiteral("--");
}

// The content: the segment over the table of the selected view, or the
// empty-data view without holders.
class HoldersContent final : public QWidget {
public:
  HoldersContent(MainHoldersViewModel* model, QWidget* parent) : QWidget(parent), _model(model) {
    const theme::F10Style style = theme::F10Style::of(this);
    const l10n::L10n t = l10n::L10n::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(style.segmentGap));
    segment = new finance::CustomSegment({t.f10_holder_tab_detail(), t.f10_holder_tab_change()}, model->selectedView(),
                                         [model](int index) { model->onTapTab(index); }, this);
    segment->setFixedSize(MainHoldersPage::kSegmentSize);
    column->addWidget(segment, 0, Qt::AlignLeft);
    if (model->holders().empty()) {
      column->addWidget(new EmptyWidget(this), 1);
    } else {
      table = f10Table(MainHoldersPage::tableConfig(*model, this), this);
      table->setFixedWidth(int(MainHoldersPage::kAreaWidth));
      column->addWidget(table, 1, Qt::AlignLeft);
    }
    model->listen(this, [this] {
      segment->setSelected(_model->selectedView());
      if (table) table->setConfig(MainHoldersPage::tableConfig(*_model, this));
    });
  }

  finance::CustomSegment* segment = nullptr;
  table::QorvTable* table = nullptr;

private:
  MainHoldersViewModel* _model;
};

}  // namespace

QString MainHoldersPage::cellText(const MainHoldersViewModel& model, int row, int column) {
  const Json& h = model.holders()[std::size_t(row)];
  if (model.selectedView() == 0) {
    switch (column) {
      case 0:
        return f10Text(h, "holderName");
      case 1:
        return f10Text(h, "holdingNumber");
      case 2: {
        const QString ratio = f10Text(h, "holdingRatio");
        return ratio.contains(u'%') ? ratio : ratio + u'%';
      }
      default:
        return f10Text(h, "reportDate");
    }
  }
  switch (column) {
    case 0:
      return f10Text(h, "reportDate");
    case 1:
      return f10Text(h, "holderName");
    case 2:
      return amountText(numberOf(h, "changeNumber"));
    default:
      return amountText(numberOf(h, "holdingNumber"));
  }
}

table::QorvTableConfig MainHoldersPage::tableConfig(const MainHoldersViewModel& model, const QWidget* context) {
  const theme::F10Style style = theme::F10Style::of(context);
  const l10n::L10n t = l10n::L10n::of(context);
  table::QorvTableOptions o = f10TableOptions(style, kRowHeight);
  struct Column {
    QString title;
    qreal width;
    bool fixed;
    Qt::Alignment align;
  };
  const std::vector<Column> columns =
      model.selectedView() == 0
          ? std::vector<Column>{{t.quotes_profiles_brief_positions_share_name(), 320, true, Qt::AlignLeft},
                                {t.quotes_profiles_brief_positions_num(), 120, false, Qt::AlignRight},
                                {t.quotes_profiles_brief_positions_hold_stock_proportion(), 120, false, Qt::AlignRight},
                                {t.quotes_profiles_brief_positions_release_date(), 120, false, Qt::AlignRight}}
          : std::vector<Column>{{t.quotes_profiles_brief_date_1(), 100, false, Qt::AlignLeft},
                                {t.quotes_profiles_brief_positions_share_name(), 220, true, Qt::AlignLeft},
                                {t.quotes_profiles_brief_positions_variation_share_num(), 100, false, Qt::AlignRight},
                                {t.quotes_profiles_brief_positions_total_stock_after_change(), 140, false, Qt::AlignRight}};
  QPointer<const MainHoldersViewModel> vm(&model);
  for (int c = 0; c < int(columns.size()); ++c) {
    const Column col = columns[std::size_t(c)];
    o.columns.push_back(f10Column(
        col.width, [col, style] { return F10TableItem::header(col.title, col.align, style); },
        [vm, c, col, style](int row) {
          return vm && row < int(vm->holders().size()) ? F10TableItem::cell(cellText(*vm, row, c), col.align, style)
                                                      : table::GridCell();
        },
        !col.fixed));
  }
  o.rowCount = static_cast<int>(model.holders().size());
  o.fixedWidth = kAreaWidth;
  o.needBorderTop = true;
  o.needBorderBottom = true;
  o.needBorderLeft = true;
  return table::QorvTableConfig(std::move(o));
}

MainHoldersPage::MainHoldersPage(MainHoldersViewModel* model, QWidget* parent) : QWidget(parent), _model(model) {
  const theme::F10Style style = theme::F10Style::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(style.contentPadding), int(style.contentPadding), 0, 0);
  ui::StatusContainer::Options options;
  options.controller = model->statusController();
  options.onLoad = [m = QPointer<MainHoldersViewModel>(model)](QWidget*) { return f10Refresh(m); };
  options.builder = [model](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new HoldersContent(model, p); };
  options.emptyBuilder = [](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new EmptyWidget(p); };
  _status = new ui::StatusContainer(std::move(options), this);
  column->addWidget(_status);
}

table::QorvTable* MainHoldersPage::table() const {
  auto* content = dynamic_cast<HoldersContent*>(_status->view());
  return content ? content->table : nullptr;
}

finance::CustomSegment* MainHoldersPage::segment() const {
  auto* content = dynamic_cast<HoldersContent*>(_status->view());
  return content ? content->segment : nullptr;
}

MainHoldersContainer::MainHoldersContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent)
    : QWidget(parent) {
  _model = new MainHoldersViewModel(pageModel, std::move(quote), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new MainHoldersPage(_model, this);
  column->addWidget(_page);
}

}  // namespace qorvi::module::quotes
