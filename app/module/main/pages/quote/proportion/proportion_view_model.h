// The industry and concept block of a market's overview: the five best and
// the five worst industries and concepts by change rate, four requests of
// five plates together, each followed by the plates' live quotes. A failed
// quarter is an empty list; the others still show. The tree maps follow the
// plates' index-quote pushes between refreshes.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <vector>

namespace qorvi::module::main {

class ProportionViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  using Plates = std::vector<quote::QuoteModelPtr>;
  static constexpr int kPlateCount = 5;

  // Starts the four requests at once.
  explicit ProportionViewModel(core::MarketType market, QObject* parent = nullptr);
  ~ProportionViewModel() override;

  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] const Plates& industryRise() const { return _industryRise; }
  [[nodiscard]] const Plates& industryFall() const { return _industryFall; }
  [[nodiscard]] const Plates& conceptRise() const { return _conceptRise; }
  [[nodiscard]] const Plates& conceptFall() const { return _conceptFall; }
  // Panel 0 industries, 1 concepts: (rising, falling).
  [[nodiscard]] const Plates& rising(int panel) const { return panel == 0 ? _industryRise : _conceptRise; }
  [[nodiscard]] const Plates& falling(int panel) const { return panel == 0 ? _industryFall : _conceptFall; }

  // The four lists again, then the block's refresh click.
  QCoro::Task<void> refresh();
  QCoro::Task<void> _fetchAllList();
  // One quarter: the plates, then their live quotes; empty on failure.
  QCoro::Task<Plates> _fetchList(quote::MarketPlateType type, quote::StockSortType sortType);

  // "行业概念" + the market's name, and the show-all link's "行业概念-" + name.
  [[nodiscard]] static QString refreshDescription(core::MarketType market);
  [[nodiscard]] static QString showAllDescription(core::MarketType market);

private:
  core::MarketType _market;
  Plates _industryRise;
  Plates _industryFall;
  Plates _conceptRise;
  Plates _conceptFall;
  // A later load supersedes one still out: its answers change nothing.
  async::Generation _generation;
};

}  // namespace qorvi::module::main
