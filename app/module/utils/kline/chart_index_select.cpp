#include "app/module/utils/kline/chart_index_select.h"

#include "app/module/utils/kline/kline_setting_descriptions.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/fonts.h"
#include "app_theme/kline_setting_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qorvi::module::kline {

using profile::ChartIndex;

namespace {

int positionIn(const std::vector<ChartIndex>& options, ChartIndex index) {
  const auto it = std::find(options.begin(), options.end(), index);
  return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

}  // namespace

ChartIndexSelect::ChartIndexSelect(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setMouseTracking(true);
  setSizePolicy(_options.equalWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
  theme::AppTheme::repaintOnChange(this);
  // "成交量" follows the language; the other labels are the same in every one.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    updateGeometry();
    update();
  });
}

std::vector<ChartIndex> ChartIndexSelect::select(const Options& o, ChartIndex index) {
  std::vector<ChartIndex> current = o.selected.value_or(std::vector<ChartIndex>{});
  if (const auto it = std::find(current.begin(), current.end(), index); o.selected && it != current.end()) {
    current.erase(it);
    return current;
  }
  if (!o.multiple) return {index};
  current.push_back(index);
  std::stable_sort(current.begin(), current.end(), [&](ChartIndex a, ChartIndex b) {
    return positionIn(o.options, a) < positionIn(o.options, b);
  });
  return current;
}

void ChartIndexSelect::setSelected(std::optional<std::vector<ChartIndex>> selected) {
  if (selected == _options.selected) return;
  _options.selected = std::move(selected);
  update();
}

bool ChartIndexSelect::isChosen(ChartIndex index) const {
  return _options.selected &&
         std::find(_options.selected->begin(), _options.selected->end(), index) != _options.selected->end();
}

QFont ChartIndexSelect::labelFont(bool chosen) const {
  const theme::ChartIndexPadStyle st;
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = st.labelPixelSize, .weight = chosen ? 500 : 400})
      .font(font());
}

qreal ChartIndexSelect::labelWidth(ChartIndex index) const {
  // Measured chosen (the wider weight) so a cell never grows when chosen.
  return std::ceil(QFontMetricsF(labelFont(true)).horizontalAdvance(ChartIndexDescription::description(index)));
}

int ChartIndexSelect::naturalWidth() const {
  const theme::ChartIndexPadStyle st;
  qreal total = 0;
  for (const ChartIndex index : _options.options) total += labelWidth(index) + 2 * st.cellPadding;
  return static_cast<int>(std::ceil(total));
}

QSize ChartIndexSelect::sizeHint() const { return {naturalWidth(), 24}; }

QSize ChartIndexSelect::minimumSizeHint() const {
  return _options.equalWidth ? QSize(0, 0) : QSize(naturalWidth(), 0);
}

QRectF ChartIndexSelect::cellRect(int position) const {
  const int count = static_cast<int>(_options.options.size());
  if (position < 0 || position >= count) return {};
  if (_options.equalWidth) {
    const qreal w = qreal(width()) / count;
    return {position * w, 0, w, qreal(height())};
  }
  const theme::ChartIndexPadStyle st;
  qreal left = 0;
  for (int i = 0; i < position; ++i) left += labelWidth(_options.options[size_t(i)]) + 2 * st.cellPadding;
  return {left, 0, labelWidth(_options.options[size_t(position)]) + 2 * st.cellPadding, qreal(height())};
}

std::optional<ChartIndex> ChartIndexSelect::hitTest(QPointF point) const {
  for (int i = 0; i < static_cast<int>(_options.options.size()); ++i) {
    if (cellRect(i).contains(point)) return _options.options[size_t(i)];
  }
  return std::nullopt;
}

void ChartIndexSelect::paintEvent(QPaintEvent*) {
  const theme::ChartIndexPadStyle st = theme::klineSettingStyles(theme::AppTheme::of(this).color()).chartIndexPad;
  QPainter p(this);
  for (int i = 0; i < static_cast<int>(_options.options.size()); ++i) {
    const ChartIndex index = _options.options[size_t(i)];
    const bool chosen = isChosen(index);
    p.setFont(labelFont(chosen));
    p.setPen(chosen ? st.chosenFg : st.labelFg);
    p.drawText(cellRect(i), Qt::AlignCenter | Qt::TextSingleLine, ChartIndexDescription::description(index));
  }
}

void ChartIndexSelect::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hitTest(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ChartIndexSelect::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? hitTest(event->position()) : std::nullopt;
  event->accept();
}

void ChartIndexSelect::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<ChartIndex> pressed = std::exchange(_pressed, std::nullopt);
  event->accept();
  if (!pressed || event->button() != Qt::LeftButton || hitTest(event->position()) != pressed) return;
  const std::vector<ChartIndex> next = select(_options, *pressed);
  if (_options.onSelectionChanged) _options.onSelectionChanged(next);
}

}  // namespace qorvi::module::kline
