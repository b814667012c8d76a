// The order-book window's page: the security's live price line and the
// "逐笔明细" / "成交统计" switch over the ticks and trade statistics tabs.
#pragma once

#include "app/module/quotes/pages/self_select/stock_handicap_view_model.h"
#include "app/module/utils/ticks/ticks.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace qorvi::ui {
class BatchAssetSubscribe;
}
namespace qorvi::module::finance {
class CustomSegment;
}

namespace qorvi::module::quotes {

class TicksDetailContainer;
class TradeStatisticsContainer;

// The price line: name, price, arrow, change and change rate, all 14 px;
// empty while there is no quote.
class StockHandicapInfo final : public QWidget {
  Q_OBJECT

public:
  StockHandicapInfo(StockHandicapViewModel& model, QWidget* parent = nullptr);

  // The texts as drawn: name, price, change, change rate (empty without a quote).
  [[nodiscard]] QStringList texts() const;
  // 59039 rise, 59040 fall, 0 none.
  [[nodiscard]] char32_t arrow() const;
  [[nodiscard]] QColor themeColor() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StockHandicapViewModel& _model;
};

class StockHandicapPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr QSize kSegmentSize{178, 25};

  StockHandicapPage(StockHandicapViewModel& model, QWidget* parent = nullptr,
                    ticks::TradeListFetch fetch = ticks::defaultTradeListFetch());

  [[nodiscard]] StockHandicapInfo* info() const { return _info; }
  [[nodiscard]] finance::CustomSegment* segment() const { return _segment; }
  [[nodiscard]] ui::BatchAssetSubscribe* quoteSubscription() const { return _subscribe; }
  [[nodiscard]] int currentPage() const;
  // The tab pages; the statistics tab is made when first shown.
  [[nodiscard]] TicksDetailContainer* ticks() const { return _ticks; }
  [[nodiscard]] TradeStatisticsContainer* statistics() const { return _statistics; }

private:
  void sync();
  void showPage(int index);

  StockHandicapViewModel& _model;
  QPointer<StockHandicapInfo> _info;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
  finance::CustomSegment* _segment = nullptr;
  QPointer<QStackedWidget> _pages;
  TicksDetailContainer* _ticks = nullptr;
  TradeStatisticsContainer* _statistics = nullptr;
};

// One view model for the symbol, living as long as the container.
class StockHandicapContainer final : public QWidget {
  Q_OBJECT

public:
  explicit StockHandicapContainer(QString symbol, QWidget* parent = nullptr);

  [[nodiscard]] StockHandicapViewModel& viewModel() const { return *_model; }
  [[nodiscard]] StockHandicapPage* page() const { return _page; }

private:
  StockHandicapViewModel* _model;
  StockHandicapPage* _page;
};

}  // namespace qorvi::module::quotes
