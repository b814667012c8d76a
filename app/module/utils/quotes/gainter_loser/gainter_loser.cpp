#include "app/module/utils/quotes/gainter_loser/gainter_loser.h"

#include "app/module/utils/charts/tree_map/tree_map.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/gainter_loser/asset_node.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/status/empty_data.h"
#include "frame/frame_clock.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

double rateOf(const quote::QuoteModel& model) {
  if (!model.snapshot || !model.snapshot->changeRate) return 0;
  const double rate = *model.snapshot->changeRate;
  return std::isfinite(rate) ? rate : 0;
}

}  // namespace

QuoteList GainterLoser::validOf(const QuoteList& list, bool rising) {
  QuoteList out;
  for (const auto& model : list) {
    if (!model) continue;
    const double rate = rateOf(*model);
    if (rising ? rate > 0 : rate < 0) out.push_back(model);
  }
  return out;
}

std::vector<GainterLoser::Weighted> GainterLoser::sideWeights(const QuoteList& valid) {
  std::vector<double> raw;
  raw.reserve(valid.size());
  for (const auto& model : valid) raw.push_back(std::abs(rateOf(*model)));
  const std::vector<double> scaled = QuoteUtils::statisticMaxScale(raw);
  std::vector<Weighted> out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size(); ++i) out.push_back({scaled[i], valid[i]});
  // Ascending and stable, then reversed: among equal weights the later comes first.
  std::stable_sort(out.begin(), out.end(), [](const Weighted& a, const Weighted& b) { return a.weight < b.weight; });
  std::reverse(out.begin(), out.end());
  return out;
}

GainterLoser::GainterLoser(Params params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {
  setObjectName(QStringLiteral("gainterLoser"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  build();
}

GainterLoser::~GainterLoser() = default;

void GainterLoser::setLists(QuoteList gainers, QuoteList losers) {
  _params.gainers = std::move(gainers);
  _params.losers = std::move(losers);
  build();
}

bool GainterLoser::isEmpty() const { return qobject_cast<ui::EmptyData*>(_content) != nullptr; }

charts::TreeNodePtr GainterLoser::buildNodes(bool rising, const QuoteList& valid) const {
  const std::vector<Weighted> weighted = sideWeights(valid);
  if (weighted.empty()) return std::make_shared<charts::EmptyNode>();
  charts::TreeNodeList leaves;
  leaves.reserve(weighted.size());
  for (std::size_t i = 0; i < weighted.size(); ++i) {
    const auto model = weighted[i].model;
    const int rank = static_cast<int>(i);
    // Keyed by side and symbol, so a tile keeps its widget while it moves.
    const QString key = (rising ? u"+"_qs : u"-"_qs) + model->symbol;
    leaves.push_back(std::make_shared<charts::LeafNode>(key, weighted[i].weight, [model, rank, rising](QWidget* previous) -> QWidget* {
      if (auto* node = qobject_cast<AssetNode*>(previous)) {
        node->update(model, rank, rising);
        return node;
      }
      return new AssetNode(model, rank, rising);
    }));
  }
  return std::make_shared<charts::HNode>(charts::TreeNodeList{std::make_shared<charts::FlatNode>(std::move(leaves))}, 1.0);
}

void GainterLoser::build() {
  ++_builds;
  _dirty = false;
  const QuoteList gains = validOf(_params.gainers, true);
  const QuoteList losses = validOf(_params.losers, false);
  if (gains.empty() && losses.empty()) {
    // Nothing moved: the empty state, and nothing subscribed.
    if (!isEmpty()) {
      delete _content;
      _content = new ui::EmptyData({.mainAxisAlignment = Qt::AlignCenter, .hasPadding = false}, this);
      layout()->addWidget(_content);
    }
    return;
  }
  // Every offered plate stays subscribed, not only those shown: one that
  // crossed zero must still hear the push that brings it back; watching only
  // the shown ones would empty the map for good as plates swing.
  QStringList assets;
  for (const QuoteList* list : {&_params.gainers, &_params.losers}) {
    for (const auto& m : *list) {
      if (m && !assets.contains(m->symbol)) assets << m->symbol;
    }
  }
  auto root = std::make_shared<charts::HNode>(charts::TreeNodeList{buildNodes(true, gains), buildNodes(false, losses)});
  ui::BatchAssetSubscribe::Params sub;
  sub.assets = assets;
  sub.types = {quote::MessageReqCmd::subscribeIndexQuote};
  sub.isSubscribed = BuildContextExtension::isSubscribeEnable(this);
  QPointer<GainterLoser> self(this);
  sub.onChanged = [self](const quote::Dispatcher&) {
    if (self) self->scheduleBuild();
  };
  if (!_treeMap) {
    delete _content;
    charts::TreeMap::Params params;
    params.root = root;
    params.frameClock = _params.frameClock;
    _treeMap = new charts::TreeMap(std::move(params));
    _subscribe = new ui::BatchAssetSubscribe(_treeMap, std::move(sub), this);
    _content = _subscribe;
    layout()->addWidget(_content);
  } else {
    _subscribe->setParams(std::move(sub));
    _treeMap->setRoot(root);
  }
}

void GainterLoser::ensureTicker() {
  if (_ticker) return;
  frame::FrameClock& clock = _params.frameClock ? *_params.frameClock : frame::FrameClock::of(this);
  _ticker.emplace(clock, [this](std::chrono::milliseconds) {
    _ticker->stop();
    if (_dirty) build();
  });
}

void GainterLoser::scheduleBuild() {
  _dirty = true;
  ensureTicker();
  if (!_ticker->isActive()) _ticker->start();
}

void GainterLoser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Whether an enclosing marker lets quotes through is known once placed.
  if (_subscribe && _subscribe->params().isSubscribed != BuildContextExtension::isSubscribeEnable(this)) build();
}

}  // namespace qorvi::module::quotes
