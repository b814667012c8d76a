#include "app/module/main/pages/quote/proportion/constituent_list_page.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/main/pages/quote/proportion/constituent_list_view_model.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

using ConstituentStyle = ConstituentListPageStyle;

namespace {

const QString kNoCount = QStringLiteral("--");

QFont constituentHeaderFont(const QWidget* w, int px, int weight = 400) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = px, .weight = weight}).font(w->font());
}

}  // namespace

ConstituentListHeader::ConstituentListHeader(ConstituentListViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("constituentListHeader"));
  setFixedHeight(ConstituentStyle::kHeaderHeight + 1);
  theme::AppTheme::repaintOnChange(this);
}

QString ConstituentListHeader::plateName() const {
  const auto& plate = _model.plate();
  return plate ? quotes::QuoteModelExt::getDisplayName(*plate, const_cast<ConstituentListHeader*>(this), false)
               : kNoCount;
}

QString ConstituentListHeader::countText(std::optional<qint64> count) const {
  if (!_model.listAllowed() || !count) return kNoCount;
  static const core::DecimalFormatter whole({.floatDigits = 0, .keepTailZero = false});
  return whole.format(static_cast<double>(*count));
}

QString ConstituentListHeader::riseText() const {
  const auto& plate = _model.plate();
  return countText(plate && plate->snapshot ? plate->snapshot->rise : std::nullopt);
}

QString ConstituentListHeader::flatText() const {
  const auto& plate = _model.plate();
  return countText(plate && plate->snapshot ? plate->snapshot->flat : std::nullopt);
}

QString ConstituentListHeader::fallText() const {
  const auto& plate = _model.plate();
  return countText(plate && plate->snapshot ? plate->snapshot->fall : std::nullopt);
}

void ConstituentListHeader::paintEvent(QPaintEvent*) {
  const theme::AppTheme& app = theme::AppTheme::of(this);
  const auto& c = app.color();
  QPainter p(this);
  p.fillRect(QRectF(0, ConstituentStyle::kHeaderHeight, width(), 1), c.primaryDivider);
  const l10n::L10n texts = l10n::L10n::of(this);
  qreal x = ConstituentStyle::kLeading;
  const auto draw = [&](const QString& text, const QFont& font, const QColor& color) {
    p.setFont(font);
    p.setPen(color);
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    p.drawText(QRectF(x, 0, w + 1, ConstituentStyle::kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    x += w;
  };
  draw(plateName(), constituentHeaderFont(this, ConstituentStyle::kNamePx, 900), c.primaryText);
  const QFont small = constituentHeaderFont(this, ConstituentStyle::kCountPx);
  const std::pair<QString, std::pair<QString, QColor>> groups[] = {
      {texts.quotes_stock_count_raise(), {riseText(), c.raiseFall(1.0)}},
      {texts.quotes_stock_count_flat(), {flatText(), c.flat}},
      {texts.quotes_stock_count_fall(), {fallText(), c.raiseFall(-1.0)}},
  };
  for (const auto& [label, count] : groups) {
    x += ConstituentStyle::kGroupGap;
    draw(label, small, c.secondaryText);
    x += ConstituentStyle::kLabelGap;
    draw(count.first, small, count.second);
  }
}

ConstituentListPage::ConstituentListPage(ConstituentListViewModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("constituentListPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new ConstituentListHeader(model, this);
  column->addWidget(_header);
  _table = new tables::RankList(&model, {.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true},
                                this);
  column->addWidget(_table, 1);
}

void ConstituentListPage::rebuild() {
  _header->update();
  if (_table) _table->rebuild();
}

}  // namespace qorvi::module::main
