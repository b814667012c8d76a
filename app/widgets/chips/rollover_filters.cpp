#include "app/widgets/chips/rollover_filters.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

template <class E>
QVector<ButtonConfig> filterChipsOf(const QStringList& labels, int fontSize) {
  QVector<ButtonConfig> chips;
  for (const E value : utils::enumValues<E>()) {
    chips.push_back({labels.value(utils::enumIndex(value)), utils::enumText(value), fontSize, std::nullopt});
  }
  return chips;
}

const theme::ChipGroupStyle& filterChipStyle() { return theme::AppTheme::instance().styles().chipGroup; }

QFont filterCaptionFont(const QWidget* w) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = theme::AppTheme::of(w).styles().chipGroup.captionPixelSize})
      .font(w->font());
}

}  // namespace

FilterPanel::FilterPanel(QString caption, QVector<ButtonConfig> chips, QString selected, QWidget* parent)
    : QWidget(parent), _caption(std::move(caption)), _chips(std::move(chips)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  _group = new ButtonGroup({.onChanged =
                                [this](const QString& value) {
                                  for (int i = 0; i < _chips.size(); ++i) {
                                    if (_chips[i].value != value) continue;
                                    _group->setSelected(value);
                                    chosen(i);
                                    return;
                                  }
                                },
                            .selected = std::move(selected),
                            .chips = _chips,
                            .columns = st.panelColumns,
                            .horizontalGap = st.panelHorizontalGap,
                            .cellRatio = st.panelCellRatio},
                           this);
  theme::AppTheme::repaintOnChange(this);
}

QRectF FilterPanel::captionRect() const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  const qreal h = std::ceil(QFontMetricsF(filterCaptionFont(this)).height());
  return {st.panelMargin, st.panelMargin, std::max<qreal>(0, width() - 2 * st.panelMargin), h};
}

int FilterPanel::heightForWidth(int width) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  const int inner = static_cast<int>(width - 2 * st.panelMargin);
  const qreal h = st.panelMargin + captionRect().height() + st.captionGap + _group->heightForWidth(inner) +
                  st.captionGap + st.panelMargin;
  return static_cast<int>(std::ceil(h));
}

QSize FilterPanel::sizeHint() const {
  const int w = width() > 100 ? width() : 360;
  return {w, heightForWidth(w)};
}

QSize FilterPanel::minimumSizeHint() const { return {0, heightForWidth(width())}; }

void FilterPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeGroup();
}

bool FilterPanel::event(QEvent* event) {
  // The chip group's height changed (it animates): follow it.
  if (event->type() == QEvent::LayoutRequest) {
    placeGroup();
    updateGeometry();
  }
  return QWidget::event(event);
}

void FilterPanel::placeGroup() {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  const QRectF caption = captionRect();
  const int inner = static_cast<int>(width() - 2 * st.panelMargin);
  _group->setGeometry(static_cast<int>(st.panelMargin), static_cast<int>(caption.bottom() + st.captionGap), inner,
                      _group->heightForWidth(inner));
}

void FilterPanel::paintEvent(QPaintEvent*) {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  QPainter p(this);
  p.fillRect(rect(), st.panelBg);
  p.setPen(st.captionFg);
  p.setFont(filterCaptionFont(this));
  p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _caption);
}

StatusFilter::StatusFilter(core::MarketFilterStatus type, OnChanged onChanged, QWidget* parent)
    : FilterPanel(l10n::L10n::of(parent).trade_rollover_mark_tip(),
                  filterChipsOf<core::MarketFilterStatus>(
                      {l10n::L10n::of(parent).trade_rollover_mark_all(), l10n::L10n::of(parent).trade_rollover_mark_HKEX(),
                       l10n::L10n::of(parent).trade_rollover_mark_USA(), l10n::L10n::of(parent).trade_rollover_mark_MAMK(),
                       l10n::L10n::of(parent).trade_rollover_mark_OTHER()},
                      filterChipStyle().panelChipPixelSize),
                  utils::enumText(type), parent),
      _type(type),
      _onChanged(std::move(onChanged)) {
  setTitleFor(utils::enumIndex(type));
}

void StatusFilter::setTitleFor(int index) {
  setFilterTitle(_type == core::MarketFilterStatus::ALL ? l10n::L10n::of(this).trade_rollover_mark_title()
                                                        : chips()[index].label);
}

void StatusFilter::chosen(int index) {
  _type = utils::enumValues<core::MarketFilterStatus>()[static_cast<std::size_t>(index)];
  setTitleFor(index);
  if (_onChanged) _onChanged(_type, filterTitle());
}

DirectionFilter::DirectionFilter(core::DirectionFilterStatus type, OnChanged onChanged, QWidget* parent)
    : FilterPanel(l10n::L10n::of(parent).trade_rollover_direction_tip(),
                  filterChipsOf<core::DirectionFilterStatus>({l10n::L10n::of(parent).trade_rollover_direction_all(),
                                                        l10n::L10n::of(parent).trade_rollover_direction_in(),
                                                        l10n::L10n::of(parent).trade_rollover_direction_out()},
                                                       filterChipStyle().panelChipPixelSize),
                  utils::enumText(type), parent),
      _type(type),
      _onChanged(std::move(onChanged)) {
  setTitleFor(utils::enumIndex(type));
}

void DirectionFilter::setTitleFor(int index) {
  setFilterTitle(_type == core::DirectionFilterStatus::ALL ? l10n::L10n::of(this).trade_rollover_direction_title()
                                                           : chips()[index].label);
}

void DirectionFilter::chosen(int index) {
  _type = utils::enumValues<core::DirectionFilterStatus>()[static_cast<std::size_t>(index)];
  setTitleFor(index);
  if (_onChanged) _onChanged(_type, filterTitle());
}

}  // namespace qorvi::ui
