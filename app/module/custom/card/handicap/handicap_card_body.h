// The body of an order-book card on the card background: the security's
// live price header, a 1-pixel divider, and the order book filling the rest.
// The header and the book follow every security in place; the book is made
// anew for every depth the card chooses (it reads its depth from the card
// when it is made).
// A change is applied on the next loop turn, so a depth switch inside the
// book never deletes the control it is handling.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace qorvi::module::quotes {
class StockRealTimeInfo;
}
namespace qorvi::module::trade {
class TradePageHandicapContainer;
}

namespace qorvi::module::custom {

class HandicapCardViewModel;

class HandicapCardBody final : public QWidget {
  Q_OBJECT

public:
  HandicapCardBody(HandicapCardViewModel& viewModel, qreal headerHeight, QWidget* parent = nullptr);

  [[nodiscard]] quotes::StockRealTimeInfo* header() const;
  [[nodiscard]] trade::TradePageHandicapContainer* book() const;
  // Books made so far (tests).
  [[nodiscard]] int bookBuilds() const { return _bookBuilds; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void scheduleBuild();
  void build();
  void layoutParts();

  QPointer<HandicapCardViewModel> _viewModel;
  qreal _headerHeight;
  QPointer<quotes::StockRealTimeInfo> _header;
  QPointer<trade::TradePageHandicapContainer> _book;
  QString _builtSymbol;
  std::optional<int> _builtDepth;
  bool _pending = false;
  int _bookBuilds = 0;
};

}  // namespace qorvi::module::custom
