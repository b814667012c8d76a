// The body of the Hong Kong tab, top to bottom: the index carousel, a gap,
// the market overview card in its 228-high box, the IPO entries block, the
// hot, main-board, A/H premium and new-listing cards, and a closing gap. Each
// section rebuilds only from its own slice of the tab's model.
#pragma once

#include "app/module/_main/pages/market/list_header.h"
#include "app/module/_main/pages/market/rank_list_view.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace qorvi::module::market {
class StockIndexSlides;
}
namespace qorvi::module::market::hsg {
class MarketOverview;
}

namespace qorvi::module::main2 {
// The IPO entries block lives beside the tab pages, outside the market namespace.
class EntriesBlock;
}  // namespace qorvi::module::main2

namespace qorvi::module::main2::market {

class CustomRankListTab;
class HkCardFrame;
class StockHK;

class StockHKSections final : public QWidget {
  Q_OBJECT

public:
  explicit StockHKSections(StockHK& page);

  [[nodiscard]] module::market::StockIndexSlides* indexSlides() const { return _indexSlides; }
  [[nodiscard]] module::market::hsg::MarketOverview* overview() const { return _overview; }
  [[nodiscard]] EntriesBlock* entries() const { return _entries; }
  [[nodiscard]] HkCardFrame* hotCard() const { return _hotCard; }
  [[nodiscard]] HkCardFrame* mainCard() const { return _mainCard; }
  [[nodiscard]] HkCardFrame* ahCard() const { return _ahCard; }
  [[nodiscard]] HkCardFrame* newCard() const { return _newCard; }
  [[nodiscard]] CustomRankListTab* hotTabs() const { return _hotTabs; }
  [[nodiscard]] RankListView* mainList() const { return _mainList; }
  [[nodiscard]] RankListView* ahList() const { return _ahList; }
  [[nodiscard]] RankListView* newList() const { return _newList; }

  // The all-Hong-Kong-stocks list as the hot card opens it for a hot tab.
  [[nodiscard]] static QVariantMap hotListArguments(const QString& hotTab, const QString& title);
  // The overview card's note: the suspended count, "--" without one.
  [[nodiscard]] QString suspendFootnote() const;

  // The cards' actions (their titles and "查看更多").
  void openHotList() const;
  void openMainList() const;
  static void openAhPremium();
  static void openNewListings();
  // A row's tap: the security's detail page with the list's symbols.
  static void openRow(const QString& symbol, const QStringList& assetList);

private:
  void buildOverview();
  void buildEntries();
  void buildCards();
  RankListView* addRankList(HkCardFrame* card, std::vector<ListHeaderColumn> columns,
                            std::optional<qreal> headerPadding, std::function<void()> onMore);
  template <class T>
  static void showRows(RankListView* list, const std::vector<T>& rows, bool loading,
                       std::shared_ptr<const RankListSpec<T>> spec);

  StockHK& _page;
  QVBoxLayout* _column = nullptr;
  module::market::StockIndexSlides* _indexSlides = nullptr;
  module::market::hsg::MarketOverview* _overview = nullptr;
  EntriesBlock* _entries = nullptr;
  HkCardFrame* _hotCard = nullptr;
  HkCardFrame* _mainCard = nullptr;
  HkCardFrame* _ahCard = nullptr;
  HkCardFrame* _newCard = nullptr;
  CustomRankListTab* _hotTabs = nullptr;
  RankListView* _mainList = nullptr;
  RankListView* _ahList = nullptr;
  RankListView* _newList = nullptr;
};

}  // namespace qorvi::module::main2::market
