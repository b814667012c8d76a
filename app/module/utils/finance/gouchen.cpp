#include "app/module/utils/finance/gouchen.h"

#include "animation/animation_controller.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/finance/dropdown_select.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/handicap/handicap_module_desc.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/composition_chart_style.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::finance {

namespace {

constexpr double kRowScale = 1.05;
constexpr int kDot = 6;

}  // namespace

std::vector<QColor> gouchenPalette(bool dark) {
  const auto& slices = theme::compositionChartStyle().slices(!dark);
  return {slices.begin(), slices.end()};
}

std::vector<pie::DataItem> gouchenPieSlices(const std::vector<pie::DataItem>& slices) {
  const bool negative = std::any_of(slices.begin(), slices.end(), [](const pie::DataItem& s) {
    return s.value && std::isfinite(*s.value) && *s.value < 0;
  });
  if (!negative) return slices;
  double total = 0;
  for (const pie::DataItem& s : slices) {
    if (s.value && std::isfinite(*s.value) && *s.value > 0) total += *s.value;
  }
  std::vector<pie::DataItem> out = slices;
  for (pie::DataItem& s : out) {
    const bool drawn = s.value && std::isfinite(*s.value) && *s.value >= 0 && total > 0;
    s.ratio = drawn ? *s.value / total * 100.0 : 0.0;
    if (!drawn) s.value = 0.0;
  }
  return out;
}

QString gouchenReportText(const QString& label) {
  const l10n::L10n t{};
  QString text = label;
  text.replace(QStringLiteral("-F"), t.quotes_finance_gouchen_report_year());
  text.replace(QStringLiteral("-I"), t.quotes_finance_gouchen_report_half_year());
  return text;
}

_SalesTable::_SalesTable(std::function<void(int)> onPressed, std::function<void(int)> onReleased, QWidget* parent)
    : QWidget(parent), _onPressed(std::move(onPressed)), _onReleased(std::move(onReleased)) {
  setCursor(Qt::PointingHandCursor);
  (void)theme::AppTheme::repaintOnChange(this);
}

void _SalesTable::setData(std::vector<pie::DataItem> data, std::vector<QColor> palette) {
  _data = std::move(data);
  _palette = std::move(palette);
  updateGeometry();
  update();
}

void _SalesTable::setHighlight(int index, double scale) {
  _selected = index;
  _scale = scale;
  update();
}

QRect _SalesTable::rowRect(int row) const {
  return {0, kTitleHeight + row * kRowHeight + 6, width(), kRowHeight - 6};
}

QSize _SalesTable::sizeHint() const {
  return {300, kTitleHeight + static_cast<int>(_data.size()) * kRowHeight};
}

void _SalesTable::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  const l10n::L10n t{};
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(c.tertiaryText);
  const QRect title(0, 10, width(), kTitleHeight - 10);
  const int valueLeft = width() - kRatioWidth - kValueWidth;
  p.drawText(title.adjusted(0, 0, -(kRatioWidth + kValueWidth), 0), Qt::AlignLeft | Qt::AlignBottom,
             t.quotes_finance_gouchen_sales_column1());
  p.drawText(QRect(valueLeft, title.top(), kValueWidth, title.height()), Qt::AlignRight | Qt::AlignBottom,
             t.quotes_finance_gouchen_sales_column2());
  p.drawText(QRect(valueLeft + kValueWidth, title.top(), kRatioWidth, title.height()), Qt::AlignRight | Qt::AlignBottom,
             t.quotes_finance_gouchen_sales_column3());
  const core::AmountFormatter amount;
  const core::PercentFormatter& percent = core::PercentFormatter::rawPercent();
  QFont bold = f;
  bold.setWeight(QFont::DemiBold);
  for (int i = 0; i < static_cast<int>(_data.size()); ++i) {
    const pie::DataItem& item = _data[static_cast<std::size_t>(i)];
    const QRect r = rowRect(i);
    const double scale = scaleOf(i);
    // Each part grows about its own centre.
    auto scaled = [&p, scale](const QRectF& box, const std::function<void()>& draw) {
      p.save();
      p.translate(box.center());
      p.scale(scale, scale);
      p.translate(-box.center());
      draw();
      p.restore();
    };
    const QRectF nameBox(0, r.top(), valueLeft, r.height());
    scaled(nameBox, [&] {
      const QColor dot = _palette.empty() ? c.primary : _palette[static_cast<std::size_t>(i) % _palette.size()];
      p.setPen(Qt::NoPen);
      p.setBrush(dot);
      p.drawRoundedRect(QRectF(0, r.center().y() - kDot / 2.0 + 0.5, kDot, kDot), 3, 3);
      p.setFont(f);
      p.setPen(c.primaryText);
      const int textLeft = kDot + 10;
      const QString name = QFontMetrics(f).elidedText(item.name, Qt::ElideRight, valueLeft - textLeft - 4);
      p.drawText(QRectF(textLeft, r.top(), valueLeft - textLeft, r.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    });
    const QRectF valueBox(valueLeft, r.top(), kValueWidth, r.height());
    scaled(valueBox, [&] {
      p.setFont(bold);
      p.setPen(c.primaryText);
      p.drawText(valueBox, Qt::AlignRight | Qt::AlignBottom, amount.format(item.value));
    });
    const QRectF ratioBox(valueLeft + kValueWidth, r.top(), kRatioWidth, r.height());
    scaled(ratioBox, [&] {
      p.setFont(bold);
      p.setPen(c.primaryText);
      p.drawText(ratioBox, Qt::AlignRight | Qt::AlignBottom, percent.format(item.ratio));
    });
  }
}

void _SalesTable::mousePressEvent(QMouseEvent* event) {
  _pressed = -1;
  for (int i = 0; i < static_cast<int>(_data.size()); ++i) {
    const QRect r = rowRect(i).adjusted(0, -6, 0, 0);
    if (r.contains(event->position().toPoint())) _pressed = i;
  }
  if (_pressed >= 0 && _onPressed) _onPressed(_pressed);
}

void _SalesTable::mouseReleaseEvent(QMouseEvent*) {
  const int row = _pressed;
  _pressed = -1;
  if (row >= 0 && _onReleased) _onReleased(row);
}

Gouchen::Gouchen(FinanceModel* model, core::MarketType market, QString symbol, QWidget* parent)
    : QWidget(parent), _model(model), _symbol(std::move(symbol)) {
  const l10n::L10n t{};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(12);
  const QString unit = market == core::MarketType::us ? t.marketTab_unit_dollar() : t.marketTab_unit_rmb();
  column->addWidget(new handicap::HandicapModuleDesc(t.quotes_finance_main_business_composition(),
                                                     QStringLiteral("（") + unit + QStringLiteral("）"), this));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(12, 0, 12, 0);
  _switch = new SwitchButton({t.quotes_finance_business(), t.quotes_finance_main_region()}, {true, false},
                             [this](int index) {
                               if (!_model) return;
                               const SegmentType wanted = index == 0 ? SegmentType::Business : SegmentType::Region;
                               if (_model->states().selectedSegmentType.value() != wanted) {
                                 _model->states().selectedSegmentType = wanted;
                               }
                             },
                             this);
  _switch->setFixedHeight(24);
  row->addWidget(_switch);
  row->addStretch(1);
  _reportSlot = new QWidget(this);
  auto* slot = new QHBoxLayout(_reportSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_reportSlot);
  column->addLayout(row);

  auto* content = new QWidget(this);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 8, 0, 0);
  contentColumn->setSpacing(8);
  _pie = new pie::PieChart({}, {.colors = gouchenPalette(!theme::AppTheme::of(this).isLight()),
                                .height = 150,
                                .onShapePressed = [this](int i) { doPressed(i); },
                                .onShapePressedReleased = [this](int i) { doPressedReleased(i); }},
                           content);
  contentColumn->addWidget(_pie);
  _table = new _SalesTable([this](int i) { rowPressed(i); }, [this](int i) { rowReleased(i); }, content);
  contentColumn->addWidget(_table);
  _area = new LoadStatusView(LoadStatus::loading, content, {.retry = [this] {
    if (_model) async::spawn(_model->fetchSegment(_symbol));
  }}, this);
  _area->setMinimumHeight(100);
  auto* areaRow = new QHBoxLayout();
  areaRow->setContentsMargins(12, 0, 12, 0);
  areaRow->addWidget(_area);
  column->addLayout(areaRow);
  // The palette follows the theme.
  _themeWatch = theme::AppTheme::watch(this, [this](theme::AppTheme&) { refresh(); });
  refresh();
}

Gouchen::~Gouchen() = default;

animation::AnimationController& Gouchen::rowController() {
  if (!_controller) {
    _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this),
                                                                   std::chrono::milliseconds(200));
    connect(_controller.get(), &animation::AnimationController::valueChanged, this,
            [this] { _table->setHighlight(_selectedIndex, scale()); });
  }
  return *_controller;
}

double Gouchen::scale() const { return 1.0 + (kRowScale - 1.0) * (_controller ? _controller->value() : 0.0); }

void Gouchen::doPressed(int index) {
  _selectedIndex = index;
  rowController().stop();
  rowController().forward();
  _table->setHighlight(_selectedIndex, scale());
}

void Gouchen::doPressedReleased(int index) {
  _selectedIndex = index;
  rowController().stop();
  rowController().reverse();
  _table->setHighlight(_selectedIndex, scale());
}

void Gouchen::rowPressed(int index) {
  doPressed(index);
  _pie->startAnimation(index);
}

void Gouchen::rowReleased(int index) {
  doPressedReleased(index);
  _pie->stopAnimation();
}

void Gouchen::rebuildReportSelect() {
  const _State& s = _model->states();
  const auto wanted = std::make_pair(s.segmentReports.value(), s.segmentReport.value());
  if (_report && _reportShown == wanted) return;
  delete _report;
  std::vector<SelectItem<QString>> items;
  for (const QString& label : wanted.first) items.push_back({gouchenReportText(label), label});
  _report = new DropdownSelect<QString>(wanted.second, std::move(items), 110, [this](const QString& chosen) {
    if (_model) _model->states().segmentReport = chosen;
  }, _reportSlot);
  _reportSlot->layout()->addWidget(_report);
  _report->show();
  _reportShown = wanted;
}

void Gouchen::refresh() {
  if (!_model) return;
  const _State& s = _model->states();
  _switch->setSelected({s.selectedSegmentType.value() == SegmentType::Business,
                        s.selectedSegmentType.value() == SegmentType::Region});
  rebuildReportSelect();
  std::vector<pie::DataItem> slices = s.getSegmentDataItem();
  LoadStatus status = s.segmentStatus.value();
  const bool anyValue = std::any_of(slices.begin(), slices.end(),
                                    [](const pie::DataItem& d) { return d.ratio.has_value() || d.value.has_value(); });
  if (status == LoadStatus::success && !anyValue) status = LoadStatus::noData;
  std::vector<QColor> palette = gouchenPalette(!theme::AppTheme::of(this).isLight());
  // Another panel's change leaves the pie and the table as they are.
  if (slices != _shownSlices || palette != _shownPalette) {
    std::vector<pie::DataItem> drawn = gouchenPieSlices(slices);
    for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i].color = palette[i % palette.size()];
    _pie->setData(std::move(drawn));
    _table->setData(slices, palette);
    _shownSlices = std::move(slices);
    _shownPalette = std::move(palette);
  }
  _area->setStatus(status);
  _shown = status;
}

}  // namespace qorvi::module::finance
