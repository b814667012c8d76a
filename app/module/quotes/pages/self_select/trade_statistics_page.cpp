#include "app/module/quotes/pages/self_select/trade_statistics_page.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/table/cell_text_image.h"
#include "app/widgets/table/figure_run.h"
#include "app_theme/app_theme.h"
#include "app_theme/stock_handicap_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

using l10n::L10n;
using ticks::StatisticsDetails;

namespace {

QFont statFontOf(const QWidget* w, qreal size, int weight = 400) {
  QFont f = w ? w->font() : QFont();
  f.setPixelSize(static_cast<int>(size));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

const core::KiloFormatter& statVolumeFormatter() {
  static const core::KiloFormatter f({.floatDigits = 2, .keepTailZero = true, .isIntegerUnit = true});
  return f;
}

const core::AmountFormatter& statAmountFormatter() {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = true});
  return f;
}

core::PriceFormatter statPriceFormatter(const TradeStatisticsViewModel& model) {
  return core::PriceFormatter::price({.marketType = model.market(),
                                      .targetType = trade_helper::getAssetTargetType(model.symbol())});
}

QString headerTitle(const QString& key, const QWidget* context) {
  const L10n& t = L10n::of(context);
  if (key == u"dealPrice") return t.quotes_asset_detail_make_bargain_price();
  if (key == u"buyVolume") return t.quotes_asset_detail_main_buy();
  if (key == u"sellVolume") return t.quotes_asset_detail_main_sell();
  if (key == u"volume") return t.quotes_table_header_volume();
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------

StatisticsPickerButton::StatisticsPickerButton(Look look, bool open, QWidget* parent)
    : QWidget(parent), _look(std::move(look)), _open(open) {
  setCursor(Qt::PointingHandCursor);
}

QSize StatisticsPickerButton::sizeHint() const {
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  const QFontMetricsF m(statFontOf(this, _look.pixelSize));
  const qreal w = m.horizontalAdvance(_look.prefix + _look.label + _look.suffix) + s.arrowGap + s.arrowSize + 2;
  return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(m.height())) + 4};
}

void StatisticsPickerButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  const QFont f = statFontOf(this, _look.pixelSize);
  p.setFont(f);
  const QFontMetricsF m(f);
  qreal x = 0;
  const QRectF full(0, 0, width(), height());
  auto draw = [&](const QString& text, const QColor& color) {
    if (text.isEmpty()) return;
    p.setPen(color);
    p.drawText(full.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += m.horizontalAdvance(text);
  };
  draw(_look.prefix, s.labelFg);
  draw(_look.label, _look.mainLabel ? s.valueFg : s.labelFg);
  draw(_look.suffix, s.labelFg);
  x += s.arrowGap;
  theme::paintIconGlyph(p, QRectF(x, 0, s.arrowSize, height()), _open ? 0xE63F : 0xE63E, s.arrowSize, s.labelFg);
}


// ---------------------------------------------------------------------------

StatisticsLevelsTable::StatisticsLevelsTable(TradeStatisticsViewModel& model, ui::Select* pageSizeSelect,
                                             QWidget* parent)
    : QWidget(parent), _model(model), _select(pageSizeSelect) {
  setObjectName(QStringLiteral("statisticsLevels"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (_select) _select->setParent(this);
  theme::AppTheme::repaintOnChange(this);
}

std::vector<qreal> StatisticsLevelsTable::columnWidths() const {
  const auto& columns = _model.columns();
  std::vector<qreal> widths;
  widths.reserve(columns.size());
  qreal fixed = 0;
  for (const auto& column : columns) fixed += column.flex ? 0 : column.width;
  for (const auto& column : columns) {
    widths.push_back(column.flex ? std::max<qreal>(column.width, width() - fixed) : column.width);
  }
  return widths;
}

QColor StatisticsLevelsTable::priceColor(std::optional<double> price) const {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  // Without a previous close there is no rise or fall to show.
  if (!(_model.preClose() > 0)) return c.flat;
  return c.raiseFall(price.value_or(0.0) - _model.preClose());
}

void StatisticsLevelsTable::sync() {
  if (_formatted != _model.rowsVersion()) {
    _formatted = _model.rowsVersion();
    _rows.clear();
    _rows.resize(_model.rows().size());
    _offset = std::clamp(_offset, 0, maxVerticalOffset());
  }
  placeSelect();
  update();
}

const StatisticsLevelsTable::Row& StatisticsLevelsTable::row(int index) {
  std::unique_ptr<Row>& slot = _rows[static_cast<std::size_t>(index)];
  if (!slot) {
    const StatisticsDetails& l = _model.rows()[static_cast<std::size_t>(index)];
    const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
    const core::KiloFormatter& volume = statVolumeFormatter();
    slot = std::make_unique<Row>();
    slot->texts = {statPriceFormatter(_model).format(l.price), volume.format(l.buyVolume), volume.format(l.sellVolume),
                   volume.format(l.volume), sharePercentText(l.totalPercent)};
    const QFont font = statFontOf(this, s.cellPixelSize);
    const QString* texts[5] = {&slot->texts.price, &slot->texts.buy, &slot->texts.sell, &slot->texts.volume,
                               &slot->texts.percent};
    for (int i = 0; i < 5; ++i) {
      Cell& cell = slot->cells[i];
      if (auto figure = table::shapeFigure(*texts[i], font)) {
        cell.figure = std::move(figure->run);
        cell.size = figure->size;
      } else {
        cell.laidOut = laidOut(*texts[i], font);
        cell.size = cell.laidOut->size();
      }
    }
  }
  return *slot;
}

const StatisticsLevelsTable::RowTexts& StatisticsLevelsTable::rowTexts(int index) { return row(index).texts; }

std::shared_ptr<const QStaticText> StatisticsLevelsTable::laidOut(const QString& text, const QFont& font) {
  if (const auto it = _laidOut.constFind(text); it != _laidOut.constEnd()) return *it;
  // Bounded: a long-open window asked for many days starts again.
  if (_laidOut.size() >= 4096) _laidOut.clear();
  auto shaped = std::make_shared<QStaticText>(text);
  shaped->setTextFormat(Qt::PlainText);
  shaped->prepare(QTransform(), font);
  return *_laidOut.insert(text, shaped);
}

int StatisticsLevelsTable::maxVerticalOffset() const {
  return std::max(0, static_cast<int>(_rows.size()) * kRowHeight - (height() - kRowHeight));
}

void StatisticsLevelsTable::setVerticalOffset(int offset) {
  const int clamped = std::clamp(offset, 0, maxVerticalOffset());
  if (clamped == _offset) return;
  _offset = clamped;
  update();
}

void StatisticsLevelsTable::wheelEvent(QWheelEvent* event) {
  setVerticalOffset(_offset - event->angleDelta().y());
  event->accept();
}

void StatisticsLevelsTable::resizeEvent(QResizeEvent*) {
  _offset = std::clamp(_offset, 0, maxVerticalOffset());
  placeSelect();
}

void StatisticsLevelsTable::placeSelect() {
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  if (!_select) return;
  const auto widths = columnWidths();
  if (widths.empty()) {
    _select->hide();
    return;
  }
  qreal x = 0;
  for (std::size_t i = 0; i + 1 < widths.size(); ++i) x += widths[i];
  _select->adjustSize();
  const QSize hint = _select->sizeHint();
  _select->setGeometry(static_cast<int>(x) + s.cellPadding, (kRowHeight - hint.height()) / 2, hint.width(),
                       hint.height());
  _select->show();
}

void StatisticsLevelsTable::paintEvent(QPaintEvent*) {
  ++_paints;
  QPainter p(this);
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::CustomColor& c = theme.color();
  p.fillRect(rect(), s.background);
  const auto& columns = _model.columns();
  const auto widths = columnWidths();
  // Header: its titles laid out once per language.
  p.setFont(statFontOf(this, s.cellPixelSize));
  p.setPen(s.labelFg);
  if (_headers.size() != columns.size()) _headers.assign(columns.size(), QStaticText());
  qreal x = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].key != u"percent") {
      const QString title = headerTitle(columns[i].key, this);
      if (_headers[i].text() != title) {
        _headers[i].setText(title);
        _headers[i].setTextFormat(Qt::PlainText);
        _headers[i].prepare(QTransform(), p.font());
      }
      const QSizeF size = _headers[i].size();
      const QRectF box(x + s.cellPadding, 0, widths[i] - 2 * s.cellPadding, kRowHeight);
      const qreal tx = (columns[i].align & Qt::AlignRight) ? box.right() - size.width() : box.left();
      p.drawStaticText(QPointF(tx, (kRowHeight - size.height()) / 2), _headers[i]);
    }
    x += widths[i];
  }
  p.fillRect(QRectF(0, kRowHeight - 1, width(), 1), s.divider);
  if (columns.empty()) return;
  // Rows in view only.
  p.setClipRect(QRect(0, kRowHeight, width(), height() - kRowHeight));
  const int count = static_cast<int>(_rows.size());
  const int first = _offset / kRowHeight;
  const int last = std::min(count - 1, (_offset + height() - kRowHeight) / kRowHeight);
  const QColor buy = theme.raiseFall(c.fall, c.raise);
  const QColor sell = theme.raiseFall(c.fall, c.raise, true);
  const double maxVolume = _model.maxVolume();
  const QFontMetricsF metrics(p.font());
  const bool raster = table::CellTextImage::isRaster(p);
  for (int r = std::max(0, first); r <= last; ++r) {
    const StatisticsDetails& level = _model.rows()[static_cast<std::size_t>(r)];
    const Row& cached = row(r);
    const qreal top = kRowHeight + r * kRowHeight - _offset;
    p.fillRect(QRectF(0, top, width(), kRowHeight), r % 2 == 0 ? s.background : s.band);
    p.fillRect(QRectF(0, top + kRowHeight - 1, width(), 1), s.divider);
    x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const QRectF box(x + s.cellPadding, top, widths[i] - 2 * s.cellPadding, kRowHeight);
      const QString& key = columns[i].key;
      int cell = -1;
      QColor color = s.valueFg;
      if (key == u"dealPrice") {
        cell = 0;
        color = priceColor(level.price);
      } else if (key == u"buyVolume") {
        cell = 1;
        color = buy;
      } else if (key == u"sellVolume") {
        cell = 2;
        color = sell;
      } else if (key == u"volume") {
        cell = 3;
      } else if (key == u"percent") {
        cell = 4;
      }
      if (cell >= 0) {
        const Cell& text = cached.cells[cell];
        const QSizeF size = text.size;
        const QString* plains[5] = {&cached.texts.price, &cached.texts.buy, &cached.texts.sell, &cached.texts.volume,
                                    &cached.texts.percent};
        const QString& plain = *plains[cell];
        p.setPen(color);
        const bool right = cell != 4 && (columns[i].align & Qt::AlignRight);
        if (size.width() > box.width()) {
          // Only a text wider than its cell is cut (rare: a huge volume).
          p.drawText(box, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                     metrics.elidedText(plain, Qt::ElideRight, box.width()));
        } else {
          const QPointF at(right ? box.right() - size.width() : box.left(), top + (kRowHeight - size.height()) / 2);
          if (text.figure && raster) {
            p.drawGlyphRun(at, *text.figure);
          } else if (text.figure) {
            // A printer or recorder is given the text, not glyphs.
            p.drawText(QRectF(at, size), Qt::AlignLeft | Qt::AlignVCenter, plain);
          } else {
            p.drawStaticText(at, *text.laidOut);
          }
        }
        if (cell == 4) {
          const qreal barLeft = box.left() + size.width() + s.shareBarGap;
          const qreal barWidth = box.right() - barLeft;
          if (barWidth > 0) {
            const auto parts = ShareBarParts::of(level, maxVolume).widths(barWidth);
            const QColor colors[3] = {buy, sell, s.neutral};
            qreal bx = barLeft;
            const qreal by = top + (kRowHeight - s.shareBar) / 2.0;
            for (int k = 0; k < 3; ++k) {
              if (parts[static_cast<std::size_t>(k)] > 0) {
                p.fillRect(QRectF(bx, by, parts[static_cast<std::size_t>(k)], s.shareBar), colors[k]);
              }
              bx += parts[static_cast<std::size_t>(k)];
            }
          }
        }
      }
      x += widths[i];
    }
  }
}

// ---------------------------------------------------------------------------

StatisticsSummaryPanel::StatisticsSummaryPanel(TradeStatisticsViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("statisticsSummary"));
  finance::pie::PieChart::Options options;
  options.height = theme::StockHandicapStyles::of(this).statistics.pie;
  _pie = new finance::pie::PieChart({}, options, this);
  _pie->hide();
  theme::AppTheme::repaintOnChange(this);
}

qreal StatisticsSummaryPanel::padding() const {
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  return _model.isUsMarket() ? s.usPadding : s.padding;
}

QString StatisticsSummaryPanel::splitHeading() const {
  const L10n& t = L10n::of(this);
  return _model.market() == quote::MarketType::sz ? t.quotes_asset_detail_hand_statistics()
                                                    : t.quotes_asset_detail_share_num_tatistics();
}

QStringList StatisticsSummaryPanel::figureTexts() const {
  const auto& o = _model.overview();
  const std::optional<double> avg = o ? o->avgPrice : std::nullopt;
  const std::optional<double> num = o ? o->totalNum : std::nullopt;
  const std::optional<double> total = o ? o->totalVolume : std::nullopt;
  return {statPriceFormatter(_model).format(avg),
          num ? QString::number(static_cast<qint64>(std::llround(*num))) : QStringLiteral("--"),
          statAmountFormatter().format(total, this)};
}

QStringList StatisticsSummaryPanel::splitTexts() const {
  const auto& o = _model.overview();
  return {statAmountFormatter().format(o ? o->totalBuyVolume : std::nullopt, this),
          statAmountFormatter().format(o ? o->totalSellVolume : std::nullopt, this),
          statAmountFormatter().format(o ? o->totalNeutralVolume : std::nullopt, this)};
}

bool StatisticsSummaryPanel::showsGreyDisc() const { return _model.isEmpty(); }

std::array<QColor, 3> StatisticsSummaryPanel::sliceColors() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::CustomColor& c = theme.color();
  return {theme.raiseFall(c.fall, c.raise), theme.raiseFall(c.fall, c.raise, true),
          theme::StockHandicapStyles::of(this).statistics.neutral};
}

QRectF StatisticsSummaryPanel::pieRect() const {
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  const QFontMetricsF heading(statFontOf(this, s.headingPixelSize, s.headingWeight));
  const QFontMetricsF value(statFontOf(this, s.valuePixelSize, s.valueWeight));
  const qreal line = value.height();
  const qreal summary = s.summaryTop + heading.height() + s.headingGap + 3 * line + 2 * s.lineGap;
  const qreal top = summary + s.splitTop + heading.height() + s.splitGap;
  return {padding(), top, qreal(s.pie), qreal(s.pie)};
}

void StatisticsSummaryPanel::resizeEvent(QResizeEvent*) { _pie->setGeometry(pieRect().toRect()); }

void StatisticsSummaryPanel::sync() {
  if (_model.isEmpty()) {
    _pie->hide();
  } else {
    const L10n& t = L10n::of(this);
    const auto colors = sliceColors();
    const auto& o = *_model.overview();
    _pie->setData({{t.quotes_asset_detail_accord_buy(), _model.buyPercent(), o.totalBuyVolume, colors[0], {}},
                   {t.quotes_asset_detail_accord_sell(), _model.sellPercent(), o.totalSellVolume, colors[1], {}},
                   {t.quotes_asset_detail_center_dish(), _model.neutralPercent(), o.totalNeutralVolume, colors[2], {}}});
    _pie->setGeometry(pieRect().toRect());
    _pie->show();
  }
  update();
}

void StatisticsSummaryPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  const L10n& t = L10n::of(this);
  const qreal left = padding();
  const qreal w = std::max<qreal>(0, width() - left - s.padding);
  const QFont headingFont = statFontOf(this, s.headingPixelSize, s.headingWeight);
  const QFont labelFont = statFontOf(this, s.labelPixelSize);
  const QFont valueFont = statFontOf(this, s.valuePixelSize, s.valueWeight);
  const qreal headingHeight = QFontMetricsF(headingFont).height();
  const qreal line = QFontMetricsF(valueFont).height();
  auto drawLine = [&](qreal y, const QString& label, const QString& value, const QColor& valueColor, qreal indent) {
    p.setFont(labelFont);
    p.setPen(s.labelFg);
    p.drawText(QRectF(left + indent, y, w / 2 - indent, line), Qt::AlignLeft | Qt::AlignVCenter, label);
    p.setFont(valueFont);
    p.setPen(valueColor);
    p.drawText(QRectF(left + w / 2, y, w / 2, line), Qt::AlignLeft | Qt::AlignVCenter, value);
  };
  qreal y = s.summaryTop;
  p.setFont(headingFont);
  p.setPen(s.valueFg);
  p.drawText(QRectF(left, y, w, headingHeight), Qt::AlignLeft | Qt::AlignVCenter, t.quotes_asset_detail_all_looks());
  y += headingHeight + s.headingGap;
  const QStringList figures = figureTexts();
  const QString labels[3] = {t.quotes_asset_detail_mean_bargin_price(), t.quotes_asset_detail_all_bargin_stroke_count(),
                             t.marketTab_total_volume()};
  for (int i = 0; i < 3; ++i) {
    drawLine(y, labels[i], figures[i], s.valueFg, 0);
    y += line + s.lineGap;
  }
  y += s.splitTop - s.lineGap;
  p.setFont(headingFont);
  p.setPen(s.valueFg);
  p.drawText(QRectF(left, y, w, headingHeight), Qt::AlignLeft | Qt::AlignVCenter, splitHeading());
  const QRectF pie = pieRect();
  if (_model.isEmpty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(s.emptyPie);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawEllipse(pie);
  }
  y = pie.bottom() + s.splitGap;
  const auto colors = sliceColors();
  const QStringList totals = splitTexts();
  const QString splitLabels[3] = {t.quotes_asset_detail_accord_buy(), t.quotes_asset_detail_accord_sell(),
                                  t.quotes_asset_detail_center_dish()};
  for (int i = 0; i < 3; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(colors[static_cast<std::size_t>(i)]);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawRoundedRect(QRectF(left, y + (line - s.dot) / 2, s.dot, s.dot), s.dot / 2.0, s.dot / 2.0);
    drawLine(y, splitLabels[i], totals[i], colors[static_cast<std::size_t>(i)], s.dot + s.dotGap);
    y += line + s.lineGap;
  }
}

// ---------------------------------------------------------------------------

TradeStatisticsPage::TradeStatisticsPage(TradeStatisticsViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("tradeStatisticsPage"));
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  QPointer<TradeStatisticsViewModel> vm(&model);
  auto spawnOn = [vm](std::function<QCoro::Task<void>(TradeStatisticsViewModel&)> run) {
    if (!vm) return;
    async::spawn([vm, run = std::move(run)]() -> QCoro::Task<> {
      if (!vm) co_return;
      QCoro::Task<void> running = run(*vm);
      co_await std::move(running);
    });
  };
  ui::Select::Options dateOptions;
  dateOptions.buttonBuilder = [](const ui::SelectItem& selected, bool open) -> QWidget* {
    return new StatisticsPickerButton({.label = selected.label}, open);
  };
  _dateSelect = new ui::Select(dateItems(), selectedDateItem(), [spawnOn](const ui::SelectItem& item) {
    spawnOn([day = item.value](TradeStatisticsViewModel& m) { return m.selectDay(day); });
  }, dateOptions, this);
  if (model.isUsMarket()) {
    ui::Select::Options options;
    options.width = s.sessionWidth;
    options.buttonBuilder = dateOptions.buttonBuilder;
    _sessionSelect = new ui::Select(sessionItems(), selectedSessionItem(), [spawnOn](const ui::SelectItem& item) {
      bool ok = false;
      const int session = item.value.toInt(&ok);
      spawnOn([session, ok](TradeStatisticsViewModel& m) {
        return m.changeTradingPeriod(ok ? std::optional<int>(session) : std::nullopt);
      });
    }, options, this);
  }
  ui::Select::Options sizeOptions;
  sizeOptions.width = s.pageSizeEntry;
  sizeOptions.buttonBuilder = [cellPixelSize = s.cellPixelSize](const ui::SelectItem& selected, bool open) -> QWidget* {
    return new StatisticsPickerButton({.prefix = L10n::text(l10n::Msg::quotes_profiles_brief_proportion) + u'(',
                                       .label = selected.label,
                                       .suffix = QStringLiteral(" )"),
                                       .pixelSize = qreal(cellPixelSize),
                                       .mainLabel = false},
                                      open);
  };
  sizeOptions.itemBuilder = [](int index, const ui::SelectItem& item, const ui::SelectItem& selected) -> QWidget* {
    return makeLevelCountEntry(index, item.label, item.value == selected.value);
  };
  _pageSizeSelect = new ui::Select(pageSizeItems(), selectedPageSizeItem(), [spawnOn](const ui::SelectItem& item) {
    bool ok = false;
    const int size = item.value.toInt(&ok);
    if (!ok) return;
    spawnOn([size](TradeStatisticsViewModel& m) { return m.changePageSize(size); });
  }, sizeOptions);
  _summary = new StatisticsSummaryPanel(model, this);
  _table = new StatisticsLevelsTable(model, _pageSizeSelect, this);
  _refresh = new ui::RefreshLoadingButton([vm]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  }, this);
  _refresh->setObjectName(QStringLiteral("statisticsRefresh"));
  theme::AppTheme::repaintOnChange(this);
  sync();
}

int TradeStatisticsPage::panelWidth() const { return _model.isUsMarket() ? kUsPanelWidth : kPanelWidth; }

std::vector<ui::SelectItem> TradeStatisticsPage::dateItems() const {
  const QString today = _model.todayText();
  const QString mark = u'(' + L10n::of(this).selfTab_today() + u')';
  std::vector<ui::SelectItem> items;
  for (const QString& day : _model.tradeDays()) items.push_back({day == today ? day + mark : day, day});
  return items;
}

ui::SelectItem TradeStatisticsPage::selectedDateItem() const {
  if (!_model.date()) return {QStringLiteral("--"), QStringLiteral("--")};
  const QString& day = *_model.date();
  const QString mark = u'(' + L10n::of(this).selfTab_today() + u')';
  return {day == _model.todayText() ? day + mark : day, day};
}

std::vector<ui::SelectItem> TradeStatisticsPage::sessionItems() {
  return {{L10n::text(l10n::Msg::newsTab_24hTabBar1), QStringLiteral("2")},
          {L10n::text(l10n::Msg::marketTab_market_before), QStringLiteral("-1")},
          {L10n::text(l10n::Msg::marketTab_market_ing), QStringLiteral("1")},
          {L10n::text(l10n::Msg::marketTab_market_after), QStringLiteral("-2")}};
}

ui::SelectItem TradeStatisticsPage::selectedSessionItem() const {
  const QString value = QString::number(_model.sessionId());
  for (const ui::SelectItem& item : sessionItems()) {
    if (item.value == value) return item;
  }
  return sessionItems().front();
}

std::vector<ui::SelectItem> TradeStatisticsPage::pageSizeItems() { return StatisticsTableHeader::levelCountItems(); }

ui::SelectItem TradeStatisticsPage::selectedPageSizeItem() const {
  return StatisticsTableHeader::levelCountItem(_model.pageSize());
}

void TradeStatisticsPage::sync() {
  const auto days = dateItems();
  if (days != _dateSelect->items()) _dateSelect->setItems(days);
  const ui::SelectItem date = selectedDateItem();
  if (!(date == _dateSelect->selectedItem()) || date.label != _dateSelect->selectedItem().label) {
    _dateSelect->setSelectedItem(date);
  }
  if (_sessionSelect) {
    const ui::SelectItem session = selectedSessionItem();
    if (!(session == _sessionSelect->selectedItem())) _sessionSelect->setSelectedItem(session);
  }
  const ui::SelectItem size = selectedPageSizeItem();
  if (!(size == _pageSizeSelect->selectedItem())) _pageSizeSelect->setSelectedItem(size);
  _summary->sync();
  _table->sync();
  place();
  update();
}

void TradeStatisticsPage::resizeEvent(QResizeEvent*) { place(); }

void TradeStatisticsPage::place() {
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  const int panel = panelWidth();
  const QRect box(0, s.topMargin, width(), height() - s.topMargin);
  // The pickers in the bar, the session first for US securities.
  int x = s.barPadding;
  const QFontMetricsF label(statFontOf(this, s.labelPixelSize));
  if (_sessionSelect) {
    _sessionSelect->adjustSize();
    const QSize session = _sessionSelect->sizeHint();
    _sessionSelect->setGeometry(box.left() + 1 + x, box.top() + 1 + (s.barHeight - session.height()) / 2, session.width(),
                                session.height());
    x += session.width() + s.sessionGap;
  }
  x += static_cast<int>(std::ceil(label.horizontalAdvance(QStringLiteral("日期")))) + s.dateLabelGap;
  _dateSelect->adjustSize();
  const QSize d = _dateSelect->sizeHint();
  _dateSelect->setGeometry(box.left() + 1 + x, box.top() + 1 + (s.barHeight - d.height()) / 2,
                           std::min(d.width(), std::max(0, panel - x)), d.height());
  _summary->setGeometry(box.left() + 1, box.top() + 1 + s.barHeight + 1, panel, std::max(0, box.height() - s.barHeight - 3));
  _table->setGeometry(box.left() + 1 + panel + 1, box.top() + 1, std::max(0, box.width() - panel - 3),
                      std::max(0, box.height() - 2));
  _refresh->setGeometry(width() - s.refreshRight - s.refreshSize, s.refreshTop, s.refreshSize, s.refreshSize);
  _refresh->raise();
}

void TradeStatisticsPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::HandicapStatisticsStyle s = theme::StockHandicapStyles::of(this).statistics;
  p.fillRect(rect(), s.background);
  const QRectF box(0.5, s.topMargin + 0.5, width() - 1, height() - s.topMargin - 1);
  const int panel = panelWidth();
  p.fillRect(QRectF(1, s.topMargin + 1, panel, s.barHeight), s.band);
  p.fillRect(QRectF(1, s.topMargin + 1 + s.barHeight, panel, 1), s.divider);
  p.fillRect(QRectF(1 + panel, s.topMargin + 1, 1, height() - s.topMargin - 2), s.divider);
  p.setPen(QPen(s.divider, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);
  // "日期" before the date picker.
  int x = s.barPadding + 1;
  if (_sessionSelect) x = _sessionSelect->geometry().right() + 1 + s.sessionGap;
  p.setFont(statFontOf(this, s.labelPixelSize));
  p.setPen(s.labelFg);
  p.drawText(QRectF(x, s.topMargin + 1, panel, s.barHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("日期"));
}

// ---------------------------------------------------------------------------

TradeStatisticsContainer::TradeStatisticsContainer(QString symbol, QWidget* parent)
    : TradeStatisticsContainer(new TradeStatisticsViewModel(symbol, !symbol.isEmpty()), parent) {}

TradeStatisticsContainer::TradeStatisticsContainer(TradeStatisticsViewModel* model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("tradeStatisticsContainer"));
  _model->setParent(this);
  build();
}

void TradeStatisticsContainer::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new TradeStatisticsPage(*_model, this);
  layout->addWidget(_page);
  connect(_model, &TradeStatisticsViewModel::changed, _page, [page = _page] { page->sync(); });
  // The columns come with the first frame.
  QPointer<TradeStatisticsViewModel> vm(_model);
  QTimer::singleShot(0, this, [vm] {
    if (vm) vm->init();
  });
}

}  // namespace qorvi::module::quotes
