#include "app/module/ipo/pages/ipo_center/table_data_widget.h"

#include "app/module/ipo/pages/ipo_center/ipo_center_texts.h"
#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::ipo {

namespace {

// The three columns' shares of the width inside the side margins.
constexpr qreal kShares[] = {3, 1, 2};

std::array<QRectF, 3> columns(const QRectF& inner) {
  const qreal unit = inner.width() / (kShares[0] + kShares[1] + kShares[2]);
  qreal x = inner.left();
  std::array<QRectF, 3> boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i] = QRectF(x, inner.top(), unit * kShares[i], inner.height());
    x += unit * kShares[i];
  }
  return boxes;
}

// The lines of `text` centred vertically in `box`.
void paintWrapped(QPainter& p, const QRectF& box, const QString& text, const QFont& font, int lines) {
  const QStringList shown = wrapLines(text, font, box.width(), lines);
  const qreal lineHeight = QFontMetricsF(font).height();
  qreal y = box.center().y() - lineHeight * qreal(shown.size()) / 2;
  p.setFont(font);
  for (const QString& line : shown) {
    p.drawText(QRectF(box.left(), y, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += lineHeight;
  }
}

// The pinned header: hairlines above and below, the three titles.
class TableHeader final : public QWidget {
public:
  TableHeader() {
    setObjectName(QStringLiteral("ipoTableHeader"));
    theme::AppTheme::repaintOnChange(this);
    l10n::L10nProvider::shared().listen(this, [this] { update(); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::IpoCenterStyle s = centerStyle(this);
    const l10n::L10n texts;
    QPainter p(this);
    p.fillRect(rect(), s.background);
    p.fillRect(QRectF(0, 0, width(), s.tableHairline), s.divider);
    p.fillRect(QRectF(0, height() - s.tableHairline, width(), s.tableHairline), s.divider);
    p.setFont(centerFont(font(), s.tableHeaderTextSize));
    p.setPen(s.label);
    const auto boxes = columns(QRectF(rect()).adjusted(s.tableSide, 0, -s.tableSide, 0));
    p.drawText(boxes[0], Qt::AlignLeft | Qt::AlignVCenter, texts.marketTab_company_name());
    p.drawText(boxes[1], Qt::AlignRight | Qt::AlignVCenter, texts.marketTab_application_status());
    p.drawText(boxes[2], Qt::AlignRight | Qt::AlignVCenter, texts.marketTab_time_of_application());
  }
};

}  // namespace

TableDataWidget::TableDataWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent)
    : IpoCenterTab(parent), _model(model), _context(context) {
  const theme::IpoCenterStyle s;
  _header = new ui::plain::SliverFixedHeightDelegate(s.tableHeaderHeight, new TableHeader, this);
  PaintedRowsSection::Delegate rows;
  rows.count = [this] { return int(_items.size()); };
  rows.height = [](int, qreal) { return theme::IpoCenterStyle().tableRowHeight; };
  rows.paint = [this](QPainter& p, const QRectF& box, int row, bool) { paintRow(p, box, row); };
  _rows = new PaintedRowsSection(std::move(rows), this);
  _rows->canvas()->setObjectName(QStringLiteral("ipoTableRows"));
  makePlaceholder(QStringLiteral("ipoTableEmpty"));
  refresh();
}

TableDataWidget::~TableDataWidget() = default;

std::vector<ui::SliverSection*> TableDataWidget::sections() const {
  if (_items.empty()) return {_placeholder};
  return {_header, _rows};
}

QWidget* TableDataWidget::header() const { return _header ? _header->child() : nullptr; }

void TableDataWidget::refresh() {
  follow(_items, _model.store().tableList.value(), _rows);
}

void TableDataWidget::paintRow(QPainter& p, const QRectF& box, int row) const {
  const quote::ipo::TableItem& item = _items[std::size_t(row)];
  const theme::IpoCenterStyle s = centerStyle(_context);
  const QFont base = _context ? _context->font() : QFont();
  p.fillRect(box, s.background);
  p.fillRect(QRectF(box.left(), box.top(), box.width(), s.tableDivider), s.divider);
  const QRectF inner = box.adjusted(s.tableSide, s.tableRowVertical, -s.tableRowRight, -s.tableRowVertical);
  const auto boxes = columns(inner);
  const QFont font = centerFont(base, s.tableTextSize);
  p.setPen(s.value);
  paintWrapped(p, boxes[0].adjusted(0, 0, -s.tableNameRight, 0), app_core::toSBC(item.companyName), font, 2);
  p.setFont(font);
  const QFontMetricsF fm(font);
  p.drawText(boxes[1], Qt::AlignRight | Qt::AlignVCenter,
             fm.elidedText(tableStatusText(item), Qt::ElideRight, boxes[1].width()));
  p.drawText(boxes[2], Qt::AlignRight | Qt::AlignVCenter, ipoDateText(item.applyDate));
}

}  // namespace qorvi::module::ipo
