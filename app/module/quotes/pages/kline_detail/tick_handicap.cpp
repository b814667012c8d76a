#include "app/module/quotes/pages/kline_detail/tick_handicap.h"

#include "app/module/utils/ticks/tick_trade.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_statistics_style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

TickHandicap::TickHandicap(QString symbol, std::optional<profile::KLineType> kLineType, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _symbol(std::move(symbol)), _kLineType(kLineType), _clock(clock) {
  const theme::MiniHandicapStyle st;
  auto* layout = new QVBoxLayout(this);
  const int border = static_cast<int>(std::ceil(st.border));
  layout->setContentsMargins(border, border, border, border);
  layout->setSpacing(0);
  std::vector<ui::LazyIndexedStack::Child> faces;
  faces.push_back({[this]() -> QWidget* { return new ticks::Ticks(_symbol, ticks::TickTrade::phaseFor(_kLineType)); }, QStringLiteral("ticks")});
  faces.push_back({[this]() -> QWidget* { return new handicap::MiniHandicap({_symbol, {}}, nullptr, _clock); },
                   QStringLiteral("mini_handicap")});
  _stack = new ui::LazyIndexedStack(std::move(faces), 0);
  // Fixed texts: the switch reads the same in every language.
  _segments = new ui::SegmentControl({{QStringLiteral("逐笔明细"), QStringLiteral("买卖盘")},
                                      [this](int index) { _stack->setIndex(index); },
                                      static_cast<qreal>(st.switchPixelSize)});
  layout->addWidget(_stack, 1);
  layout->addWidget(_segments);
  theme::AppTheme::repaintOnChange(this);
}

void TickHandicap::setKLineType(std::optional<profile::KLineType> type) {
  if (type == _kLineType) return;
  _kLineType = type;
  if (auto* list = ticks()) list->setSymbol(_symbol, ticks::TickTrade::phaseFor(type));
}

void TickHandicap::select(int index) {
  if (index < 0 || index >= _stack->count()) return;
  _segments->setSelectedIndex(index);
  _stack->setIndex(index);
}

ticks::Ticks* TickHandicap::ticks() const { return qobject_cast<ticks::Ticks*>(_stack->builtChild(0)); }

handicap::MiniHandicap* TickHandicap::miniHandicap() const {
  return qobject_cast<handicap::MiniHandicap*>(_stack->builtChild(1));
}

void TickHandicap::paintEvent(QPaintEvent*) {
  const auto st = theme::TradeStatisticsStyles::of(this).miniHandicap;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(st.frame, st.border));
  p.setBrush(Qt::NoBrush);
  const qreal half = st.border / 2;
  p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace qorvi::module::quotes
