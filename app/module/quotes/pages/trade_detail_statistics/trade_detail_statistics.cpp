#include "app/module/quotes/pages/trade_detail_statistics/trade_detail_statistics.h"

#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"
#include "app/module/utils/quotes/widgets/asset_status.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

namespace qorvi::module::quotes {

namespace {

constexpr qreal kTitleText = 18;
constexpr int kTitleGap = 24;
constexpr int kTitleRightSpace = 50;

// The two tab titles; the active one bold in the primary text colour.
class Title final : public QWidget {
public:
  Title(std::function<int()> active, std::function<void(int)> onTap, QWidget* parent = nullptr)
      : QWidget(parent), _active(std::move(active)), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
  }
  static QFont textStyle(bool active) {
    QFont f;
    f.setPixelSize(static_cast<int>(kTitleText));
    f.setWeight(active ? QFont::Bold : QFont::Normal);
    return f;
  }
  [[nodiscard]] QSize sizeHint() const override {
    int w = kTitleRightSpace + kTitleGap;
    for (int i = 0; i < 2; ++i) w += QFontMetrics(textStyle(true)).horizontalAdvance(kTitles[i]);
    return {w, 44};
  }
  // The rectangle of title `index`.
  [[nodiscard]] QRect titleRect(int index) const {
    const int w0 = QFontMetrics(textStyle(_active() == 0)).horizontalAdvance(kTitles[0]);
    const int w1 = QFontMetrics(textStyle(_active() == 1)).horizontalAdvance(kTitles[1]);
    const int total = w0 + kTitleGap + w1;
    const int left = (width() - kTitleRightSpace - total) / 2;
    return index == 0 ? QRect(left, 0, w0, height()) : QRect(left + w0 + kTitleGap, 0, w1, height());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& c = theme::AppTheme::of(this).color();
    for (int i = 0; i < 2; ++i) {
      const bool active = _active() == i;
      p.setFont(textStyle(active));
      p.setPen(active ? c.primaryText : c.secondaryText);
      p.drawText(titleRect(i), Qt::AlignCenter, kTitles[i]);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < 2; ++i) {
      // The active title does nothing.
      if (titleRect(i).contains(event->position().toPoint()) && _active() != i) _onTap(i);
    }
  }

private:
  static inline const std::array<QString, 2> kTitles{QStringLiteral("逐笔明细"), QStringLiteral("成交统计")};
  std::function<int()> _active;
  std::function<void(int)> _onTap;
};

}  // namespace

TradeDetailStatistics::TradeDetailStatistics(Arguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)), _active(initialIndex(_arguments.initActiveIndex)) {
  _body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(_body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);
  _title = new Title([this] { return _active; }, [this](int index) { handleClick(index); });
  ui::GeneralScaffold::Options options;
  options.titleWidget = _title;
  options.showDivider = true;
  auto* scaffold = new ui::GeneralScaffold(_body, std::move(options));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
  buildTab();
}

int TradeDetailStatistics::initialIndex(std::optional<int> initActiveIndex) {
  return initActiveIndex == 1 ? 1 : 0;
}

void TradeDetailStatistics::handleClick(int index) {
  if (index == _active || (index != 0 && index != 1)) return;
  _active = index;
  buildTab();
  if (_title) _title->update();
}

void TradeDetailStatistics::buildTab() {
  // The other tab's state is not kept. Only the titles call here, and they
  // lie outside the tab.
  delete _tab.data();
  _tab = new QWidget(_body);
  auto* column = new QVBoxLayout(_tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_active == 1) {
    column->addWidget(new TradeStatistics(_arguments.assetId, _arguments.market));
  } else {
    column->addWidget(new AssetStatus(_arguments.assetId));
    // A copy of the caller's ticks, in their order.
    column->addWidget(new ticks::TicksDetail(_arguments.assetId, _arguments.phase, _arguments.initialTicks), 1);
  }
  _body->layout()->addWidget(_tab);
}

}  // namespace qorvi::module::quotes
