#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar.h"

#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/market_info_widget.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/time_container.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/vertical_scollable_widget.h"
#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/utils/clock_manager.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/bottom_bar_style.h"
#include "clock/clock.h"
#include "qorvi_version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qorvi::module::main {

BottomBarContainer::BottomBarContainer(clock::Clock* clock, QWidget* parent)
    : QWidget(parent), _viewModel(new BottomBarViewModel(this)) {
  setObjectName(QStringLiteral("BottomBarContainer"));
  const theme::BottomBarStyle& s = theme::bottomBarStyle();
  std::vector<QWidget*> rows;
  for (MarketArea area : {MarketArea::hk, MarketArea::cn, MarketArea::us, MarketArea::hk}) {
    rows.push_back(new MarketInfoWidget(area, *_viewModel));
  }
  _rows = new VerticalScollableWidget(std::move(rows), *_viewModel, clock ? *clock : clock::defaultClock());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(_rows, 1);

  auto* version = new QLabel(QString::fromLatin1(config::kVersionLabel));
  version->setObjectName(QStringLiteral("versionLabel"));
  QFont f = version->font();
  f.setPixelSize(s.textSize);
  version->setFont(f);
  version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  version->setMaximumWidth(s.versionMaxWidth);
  QPalette palette = version->palette();
  palette.setColor(QPalette::WindowText, theme::AppTheme::of(this).color().tertiaryText);
  version->setPalette(palette);
  _version = version;
  row->addWidget(version);
  // The divider right of the label, 12 inside and 12 outside it.
  row->addSpacing(2 * s.versionPadding + 1);
  _time = new TimeContainer;
  _time->setCursor(Qt::PointingHandCursor);
  auto* timeMenu = new menu::MenuDialogContainer(_time, {}, {});
  // The items show the times of the moment the menu opens.
  auto refresh = [this, timeMenu] {
    std::vector<menu::DTMenuItem> items;
    for (core::TimeArea area : {core::TimeArea::beijing, core::TimeArea::usEast, core::TimeArea::usCentral}) {
      menu::DTMenuItem item;
      item.title = _time->formatTime(area);
      item.isSelect = _time->area() == area;
      item.willCloseDialog = true;
      item.onItemTap = [this, area] {
        _time->setArea(area);
        (void)config::statistic::SelfSelectTabEvent::clickBottomBarTimeArea(
            QString::fromLatin1(core::ClockManager::zoneId(area)))
            .report();
      };
      items.push_back(std::move(item));
    }
    timeMenu->setItems(std::move(items));
  };
  refresh();
  timeMenu->installEventFilter(this);
  _refreshTimeMenu = refresh;
  row->addWidget(timeMenu);
}

bool BottomBarContainer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && _refreshTimeMenu) _refreshTimeMenu();
  return QWidget::eventFilter(watched, event);
}

void BottomBarContainer::paintEvent(QPaintEvent*) {
  const theme::BottomBarStyle& s = theme::bottomBarStyle();
  QPainter p(this);
  // Palette entry 11: the bars' background.
  p.fillRect(rect(), theme::AppTheme::of(this).color().hoverBackground);
  const int x = _version->geometry().right() + 1 + s.versionPadding;
  p.fillRect(QRect(x, (height() - s.textSize) / 2, 1, s.textSize), theme::AppTheme::of(this).color().primaryDivider);
}

}  // namespace qorvi::module::main
