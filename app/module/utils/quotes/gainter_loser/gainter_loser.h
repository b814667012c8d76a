// A tile map of rising and falling securities (the quote centre shows the
// best and worst industries and concepts): the rising side left, the falling
// side right, each tile's area following the size of its change rate (the
// largest at most four times the smallest), its colour the side's, fading
// with rank. Index-quote pushes update the quotes in place; the map is built
// again at most once per frame of its window, however many pushes came, so
// the tiles' 250-ms moves are not restarted by every push.
#pragma once

#include "app/module/utils/charts/tree_map/tree_map.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/quote/models/quote_model.h"
#include "frame/ticker.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::frame {
class FrameClock;
}

namespace qorvi::module::quotes {

using QuoteList = std::vector<std::shared_ptr<quote::QuoteModel>>;

class GainterLoser final : public QWidget {
  Q_OBJECT

public:
  struct Params {
    QuoteList gainers;
    QuoteList losers;
    // Null: the window's frame clock.
    frame::FrameClock* frameClock = nullptr;
  };

  // One side's tiles, largest weight first: the scaled weight and the quote.
  struct Weighted {
    double weight;
    std::shared_ptr<quote::QuoteModel> model;
  };

  // The quotes of `list` whose change rate is above 0 (`rising`) or below 0.
  [[nodiscard]] static QuoteList validOf(const QuoteList& list, bool rising);
  // Scaled weights of one side's valid quotes, ordered largest first (equal
  // weights: the later quote first).
  [[nodiscard]] static std::vector<Weighted> sideWeights(const QuoteList& valid);

  explicit GainterLoser(Params params, QWidget* parent = nullptr);
  ~GainterLoser() override;

  void setLists(QuoteList gainers, QuoteList losers);

  // Builds done so far (the first one included).
  [[nodiscard]] int buildCount() const { return _builds; }
  [[nodiscard]] charts::TreeMap* treeMap() const { return _treeMap; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  // The empty state is shown (nothing offered has moved).
  [[nodiscard]] bool isEmpty() const;
  // A push arrived: one build on the next frame.
  void scheduleBuild();
  // Builds now (also what the frame does).
  void build();

protected:
  void showEvent(QShowEvent* event) override;

private:
  [[nodiscard]] charts::TreeNodePtr buildNodes(bool rising, const QuoteList& valid) const;
  void ensureTicker();

  Params _params;
  QWidget* _content = nullptr;
  QPointer<charts::TreeMap> _treeMap;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
  std::optional<frame::Ticker> _ticker;
  bool _dirty = false;
  int _builds = 0;
};

}  // namespace qorvi::module::quotes
