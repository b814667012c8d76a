#include "app/module/main/pages/quote/hk/hk_rank_ah_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_ah_view_model.h"

#include <QResizeEvent>

namespace qorvi::module::main {

HKRankAHContainer::Settings HKRankAHContainer::Settings::subTab() {
  return {.needSortNum = true,
          .showBmpTip = true,
          .supportLoadMore = !isBMP(core::MarketType::hk),
          .refreshGroup = QStringLiteral("quote/hk")};
}

HKRankAHContainer::Settings HKRankAHContainer::Settings::rankBlock() {
  return {.needSortNum = false, .showBmpTip = false, .supportLoadMore = false, .refreshGroup = QStringLiteral("quote/hk/rank")};
}

HKRankAHContainer::HKRankAHContainer(Settings settings, QWidget* parent)
    : HKRankListFrame({.refreshGroup = settings.refreshGroup, .bmpTip = settings.showBmpTip, .reportBmpUse = true}, parent) {
  setObjectName(settings.needSortNum ? QStringLiteral("ahRank") : QStringLiteral("rankAH"));
  _list = &build<HKRankAHViewModel>([settings] {
    return std::make_shared<HKRankAHViewModel>(settings.needSortNum, hkListPageSize(), settings.supportLoadMore);
  });
}

HKRankAHContainer::HKRankAHContainer(bool needSortNum, bool showBmpTip, bool supportLoadMore, QString refreshGroup,
                                     QWidget* parent)
    : HKRankAHContainer(Settings{needSortNum, showBmpTip, supportLoadMore, std::move(refreshGroup)}, parent) {}

void HKRankAHContainer::resizeEvent(QResizeEvent* event) {
  HKRankListFrame::resizeEvent(event);
  _list->fitWidth(width());
}

}  // namespace qorvi::module::main
