#include "app/module/example/pages/gallery_tables_section.h"

#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/change_highlight.h"
#include "app/widgets/table/element_widget.h"
#include "app/widgets/table/qorv_fill_blank_table.h"
#include "app/widgets/table/qorv_table.h"
#include "app/widgets/table/table_controller.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/sample_pages_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

namespace t = theme;

const QStringList kNames{QStringLiteral("腾讯控股"), QStringLiteral("阿里巴巴-W"), QStringLiteral("美团-W"),
                         QStringLiteral("小米集团-W"), QStringLiteral("香港交易所"), QStringLiteral("汇丰控股")};
const QStringList kSymbols{QStringLiteral("00700.hk"), QStringLiteral("09988.hk"), QStringLiteral("03690.hk"),
                           QStringLiteral("01810.hk"), QStringLiteral("00388.hk"), QStringLiteral("00005.hk")};

table::QorvTableConfig quoteConfig(t::CustomColor c, int rows, bool fixed) {
  table::QorvTableConfig::Options o;
  for (int i = 0; i < 8; ++i) {
    table::TableColumnConfig col;
    col.width = i == 0 ? 110 : 80;
    col.headerBuilder = [i, c] {
      return table::GridCell::ofText(i == 0 ? QStringLiteral("名称") : QStringLiteral("字段%1").arg(i), c.tertiaryText,
                                     12, Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(8, 0, 8, 0));
    };
    col.cellBuilder = [i, c](int row) {
      if (i == 0) {
        return table::GridCell::ofText(kNames[row % kNames.size()], c.primaryText, 13, Qt::AlignLeft | Qt::AlignVCenter,
                                       QMarginsF(8, 0, 8, 0));
      }
      const double v = (row * 7 + i * 3) % 19 - 9;
      return table::GridCell::ofNumber(QString::number(v * 1.23, 'f', 2), c.raiseFall(v), 13, QMarginsF(8, 0, 8, 0));
    };
    o.columns.push_back(std::move(col));
  }
  o.rowCount = rows;
  o.zebraColors = {c.contentBackground, c.background};
  o.hoverColor = c.hoverBackground;
  o.selectColor = c.tintBackground;
  o.borderColor = c.primaryDivider;
  o.pinColumnCount = fixed ? 0 : 1;
  if (fixed) o.fixedWidth = 460;
  o.headerHeight = 28;
  o.rowHeight = 28;
  o.isSupportHotKey = true;
  o.needBorderLeft = true;
  return table::QorvTableConfig(std::move(o));
}

// A controller that selects the row the keys or a tap ask for.
class GalleryController final : public QObject, public table::TableController {
public:
  using QObject::QObject;
};

QWidget* captioned(QWidget* w, const QString& caption, QSize size) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  w->setFixedSize(size);
  column->addWidget(w);
  auto* label = new QLabel(caption);
  column->addWidget(label);
  return box;
}

QWidget* qorvTables() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  auto* controller = new GalleryController(row);
  const auto& c = t::AppTheme::instance().color();
  auto* plain = new table::QorvTable(quoteConfig(c, 30, false), controller);
  QObject::connect(plain, &table::QorvTable::rowTapped, plain, [controller](int r, int) { controller->updateSelectIndex(r); });
  auto* fill = new table::QorvFillBlankTable(quoteConfig(c, 3, false));
  // Rebuilt with the new palette on a theme switch, as screens do.
  t::AppTheme::watch(plain, [plain, fill](t::AppTheme& theme) {
    plain->setConfig(quoteConfig(theme.color(), 30, false));
    fill->setConfig(quoteConfig(theme.color(), 3, false));
  });
  layout->addWidget(captioned(plain, QStringLiteral("QorvTable · 1 pinned · ↑↓"), QSize(460, 240)));
  layout->addWidget(captioned(fill, QStringLiteral("QorvFillBlankTable"), QSize(460, 240)));
  layout->addStretch(1);
  return row;
}

QWidget* bigTable() {
  big_table::BigTable2::Options o;
  big_table::TableColumn name{QStringLiteral("name"), QStringLiteral("名称"), 110};
  name.fixed = true;
  big_table::TableColumn price{QStringLiteral("price"), QStringLiteral("最新价"), 90};
  price.sortable = true;
  price.alignment = Qt::AlignRight | Qt::AlignVCenter;
  big_table::TableColumn change{QStringLiteral("change"), QStringLiteral("涨跌幅"), 90};
  change.sortable = true;
  change.alignment = Qt::AlignRight | Qt::AlignVCenter;
  big_table::TableColumn volume{QStringLiteral("volume"), QStringLiteral("成交量"), 120};
  volume.alignment = Qt::AlignRight | Qt::AlignVCenter;
  o.columns = {name, price, change, volume};
  for (int i = 0; i < 40; ++i) {
    o.data.push_back(QVariantMap{{QStringLiteral("name"), kNames[i % kNames.size()]},
                                 {QStringLiteral("price"), 100.0 + i},
                                 {QStringLiteral("change"), QStringLiteral("%1%").arg((i % 9 - 4) * 0.37, 0, 'f', 2)}});
  }
  o.rowHeight = 36;
  o.zebra = true;
  o.rowBottomLine = true;
  o.sortColumn = 1;
  o.sortOrder = core::Order::ASC;
  o.onRefresh = []() -> QCoro::Task<void> { co_return; };
  o.onLoadMore = []() -> QCoro::Task<std::optional<bool>> { co_return false; };
  auto* table = new big_table::BigTable2(o);
  auto* empty = new big_table::BigTable2(big_table::BigTable2::Options{.columns = o.columns});
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  layout->addWidget(captioned(table, QStringLiteral("BigTable2 · pull to refresh"), QSize(360, 260)));
  layout->addWidget(captioned(empty, QStringLiteral("BigTable2 · empty"), QSize(360, 260)));
  layout->addStretch(1);
  return box;
}

QWidget* simpleTable() {
  simple_table::SimpleTable::Options o;
  o.horizontalScroll = true;
  o.rowCount = 12;
  o.columnCount = 6;
  o.rowHeaderWidth = 130;
  o.headerHeight = 32;
  o.rowHeight = [](int) { return 52.0; };
  o.columnWidth = [](int) { return 90.0; };
  o.rightMask = true;
  o.corner = [] { return table::GridCell::ofText(QStringLiteral("名称"), theme::samplePagesStyle().tableCornerFg, 12); };
  o.headerCellBuilder = [](int c) {
    table::ColumnHeader::Options h;
    h.title = QStringLiteral("字段%1").arg(c + 1);
    h.sortable = c < 2;
    h.sortType = c == 0 ? std::optional(table::ColumnSortType::DESC) : std::nullopt;
    h.alignment = Qt::AlignRight | Qt::AlignVCenter;
    h.padding = QMarginsF(0, 0, 8, 0);
    return table::GridCell::ofElement(std::make_shared<table::ColumnHeader>(h));
  };
  o.rowHeaderBuilder = [](int r) {
    return table::GridCell::ofElement(
        std::make_shared<table::RowHeader>(kNames[r % kNames.size()], kSymbols[r % kSymbols.size()]));
  };
  o.cellBuilder = [](int c, int r) {
    table::ValueTableCell::Options v;
    v.colorByValue = true;
    v.percent = c % 2 == 0;
    v.fractionDigits = 2;
    v.value = ((r * 5 + c * 3) % 11 - 5) * 1.7;
    v.padding = QMarginsF(0, 0, 8, 0);
    return table::GridCell::ofElement(std::make_shared<table::ValueTableCell>(v));
  };
  return captioned(new simple_table::SimpleTable(o), QStringLiteral("SimpleTable · RowHeader · ColumnHeader · ValueTableCell"),
                   QSize(480, 300));
}

QWidget* flashes() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  auto* highlightText = new QLabel(QStringLiteral("10.00"));
  highlightText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* highlight = new table::HighLightContainer(highlightText);
  const auto& c = t::AppTheme::instance().color();
  auto* rippleText = new QLabel(QStringLiteral("10.00"));
  rippleText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* ripple = new table::RippleWell(rippleText, {.gradient = false, .riseColor = c.raise, .fallColor = c.fall,
                                                    .fillOpacity = 0.15, .borderOpacity = 0.6, .fullBorder = true});
  auto value = std::make_shared<double>(10.0);
  highlight->setValue(*value, QStringLiteral("00700.hk"));
  ripple->setValue(*value, QStringLiteral("00700.hk"));
  auto* timer = new QTimer(row);
  QObject::connect(timer, &QTimer::timeout, row, [=] {
    *value += (std::rand() % 2 ? 0.1 : -0.1);
    highlightText->setText(QString::number(*value, 'f', 2));
    rippleText->setText(QString::number(*value, 'f', 2));
    highlight->setValue(*value, QStringLiteral("00700.hk"));
    ripple->setValue(*value, QStringLiteral("00700.hk"));
  });
  timer->start(2000);
  layout->addWidget(captioned(highlight, QStringLiteral("HighLightContainer"), QSize(120, 32)));
  layout->addWidget(captioned(ripple, QStringLiteral("RippleWell"), QSize(120, 32)));
  table::ColumnHeader::Options h;
  h.title = QStringLiteral("涨跌幅");
  h.sortable = true;
  h.sortType = table::ColumnSortType::ASC;
  layout->addWidget(captioned(new table::ElementWidget(std::make_shared<table::ColumnHeader>(h)),
                              QStringLiteral("ColumnHeader"), QSize(100, 32)));
  layout->addWidget(captioned(new table::ElementWidget(std::make_shared<table::SortIcon>(table::SortDirection::descend)),
                              QStringLiteral("SortIcon"), QSize(20, 20)));
  layout->addWidget(captioned(new table::ElementWidget(std::make_shared<table::StringTableCell>(
                                  QStringLiteral("港股通"), c.primaryText)),
                              QStringLiteral("StringTableCell"), QSize(100, 32)));
  layout->addStretch(1);
  return row;
}

}  // namespace

QWidget* tablesSection() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(qorvTables());
  column->addWidget(bigTable());
  column->addWidget(simpleTable());
  column->addWidget(flashes());
  return body;
}

}  // namespace qorvi::module::example
