// The US overview's hot-ranking card: five tabs ("中概股", "盘前", "盘中",
// "盘后", "ETF"), opening on "盘中", each a US table without row numbers; a
// refresh button while the pointer is over the card (group "quote/us/rank",
// then one US BMP use) and "查看全部", which shows the tab's full list in the
// US tab. The tab's refresh reaches the tables through group "quote/us".
#pragma once

#include "app/core/enums/market_enums.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HKRankPage;
class HotRankViewModel;

class HotRankContainer final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTabCount = 5;
  static constexpr int kInitialTab = 2;

  explicit HotRankContainer(QWidget* parent = nullptr);
  ~HotRankContainer() override;

  [[nodiscard]] HKRankPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

  // The US sub-tab that lists a card tab in full.
  [[nodiscard]] static core::QuoteUSCategory showAllCategory(int tab);
  // The list under a card tab, as a child of `parent`.
  [[nodiscard]] static QWidget* buildList(int tab, QWidget* parent);
  static QCoro::Task<void> refreshCard();

private:
  HotRankViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
