#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"

#include "app/config/statistic/self_select_tab_event.h"

namespace qorvi::module::main {

QString marketAreaName(MarketArea area) {
  switch (area) {
    case MarketArea::hk: return QStringLiteral("hk");
    case MarketArea::us: return QStringLiteral("us");
    default: return QStringLiteral("cn");
  }
}

BottomBarViewModel::BottomBarViewModel(QObject* parent) : view_model::ViewModelNotifier(parent) {}

int BottomBarViewModel::currentAreaIndex() const {
  switch (_area) {
    case MarketArea::hk: return 0;
    case MarketArea::cn: return 1;
    case MarketArea::us: return 2;
  }
  return 0;
}

void BottomBarViewModel::setAutoScroll() {
  _autoScroll = true;
  notifyListeners();
}

void BottomBarViewModel::onTap(MarketArea area) {
  _area = area;
  notifyListeners();
  _autoScroll = false;
  notifyListeners();
}

void BottomBarViewModel::onTapArea(std::optional<MarketArea> area) {
  using config::statistic::SelfSelectTabEvent;
  if (area) {
    onTap(*area);
    (void)SelfSelectTabEvent::clickBottomBarArea(marketAreaName(*area)).report();
  } else {
    setAutoScroll();
    (void)SelfSelectTabEvent::clickBottomBarArea(QStringLiteral("自动轮播")).report();
  }
}

}  // namespace qorvi::module::main
