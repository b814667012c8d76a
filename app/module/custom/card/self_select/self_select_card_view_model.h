// The state behind the self-select card: the watchlist list's own view model
// (the self-select page's left list, reused), the security selected in it and
// the title bar's two-tab controller. The card's title tab, its watchlist
// group and the mini-chart switch live in the card's record.
//
// A row tap and a double tap both select (the second call is a no-op); a
// selected stock goes to the card's link group, a fund only to the list. A
// security from the group is revealed: in its watchlist group when the user
// follows it, else under "最近浏览", where it is added.
#pragma once

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/self_select/self_select_card_data.h"
#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "ccview/cc_link_event.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace qorvi::ui {
class TabController;
}

namespace qorvi::module::custom {

class SelfSelectCardViewModel final : public BaseCardViewModel<SelfSelectCardData> {
  Q_OBJECT

public:
  explicit SelfSelectCardViewModel(ccview::CCCardConfig config);
  ~SelfSelectCardViewModel() override;

  [[nodiscard]] watchlist::SelfStockVieModel& selfStockVm() const { return *_selfStockVm; }
  [[nodiscard]] const QString& selectedSymbol() const { return _selectedSymbol; }
  [[nodiscard]] ui::TabController* titleBarTabController() const { return _titleTabs; }

  // Where the list's own selections publish from when they come without a
  // widget (its arrow keys): the card's body.
  void setLinkContext(QWidget* context) { _linkContext = context; }

  // The title bar's controller: moved to the stored tab, then followed (the
  // list's top tab moves with it and the tab is stored).
  void setTitleBarTabController(ui::TabController* controller);
  void _onTopTabChange(int index);
  // The list's actions: its group tab, its mini-chart toggle and a row opened.
  void _onGroupTabChange(int groupId);
  void _changeTimeSharing(QWidget* context, bool hidden);
  void _updateAssetId(QWidget* context, const QString& symbol);
  // A security from the card's link group.
  void changeAssetId(const QString& symbol);

  // The selected security when it is a stock; none otherwise.
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkSymbolEvent> symbolEvent() const;

  void dispose() override;

private:
  void _onSelectAssetChange();
  void moveTopTab(int index);

  std::unique_ptr<watchlist::SelfStockVieModel> _selfStockVm;
  QString _selectedSymbol;
  QPointer<ui::TabController> _titleTabs;
  QMetaObject::Connection _titleTabChanged;
  QPointer<QWidget> _linkContext;
};

}  // namespace qorvi::module::custom
