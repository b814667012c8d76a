// Texts that rarely change (axis labels, the time-sharing title, the water
// mark) are laid out once and kept, with the inputs they were made from, in
// one RenderCacheManager per chart. A later frame replays them while its
// inputs compare equal: every number exactly, so a NaN never matches.
//
// On a raster target the whole frame under the legends and the cross line is
// kept the same way, as an image at the device pixel ratio: a frame that only
// moves the cross line (or repaints unchanged) blits it and draws the legends
// and the cross line on top.
//
// The pattern every user follows: build the depends; replay a valid entry and
// stop when that worked; otherwise remove the entry, draw afresh recording
// each text, and save a new entry with the depends (see replayCache).
#pragma once

#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/component/setting/kline_config.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kline_multi_lang.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"
#include "app/module/utils/kline_chart/model/kline_bars.h"
#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <QColor>
#include <QDateTime>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QRect>
#include <QRegion>
#include <QRectF>
#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace qorvi::kline {

enum class RenderCacheType { topText, waterMark, xAxis, yAxis, baseLayer };

[[nodiscard]] QString nameOf(RenderCacheType type);
// "RenderCacheType.yAxis".
[[nodiscard]] QString toString(RenderCacheType type);

struct TopTextRenderDepends {
  double width = 0;
  // Name of the K-line type.
  QString type;
  [[nodiscard]] bool valid(const TopTextRenderDepends& other) const {
    return width == other.width && type == other.type;
  }
  [[nodiscard]] QString toString() const;
};

struct YAxisRenderDepends {
  QString type;
  double min = 0;
  double max = 0;
  double height = 0;
  double width = 0;
  // The rise colour of the main axis; none for the panes.
  std::optional<QColor> gainColor;
  // The unit words of a pane follow the language.
  KLineMultiLang lang = KLineMultiLang::CNLang();
  // The rows the latest-price badges cover, whose labels are left out.
  std::optional<std::pair<double, double>> covered;
  // What the main axis's texts are written from besides the range: the
  // security's price digits (by market and kind) and, for the percent column
  // of a time-sharing chart, the previous close. Two securities of one range
  // still label it differently.
  KlineMarket market = KlineMarket::hk;
  SecurityType securityType = SecurityType::stock;
  std::optional<double> preClose;
  [[nodiscard]] bool valid(const YAxisRenderDepends& other) const {
    return type == other.type && height == other.height && width == other.width && min == other.min &&
           max == other.max && gainColor == other.gainColor && lang == other.lang && covered == other.covered &&
           market == other.market && securityType == other.securityType && preClose == other.preClose;
  }
  [[nodiscard]] QString toString() const;
};

struct XAxisRenderDepends {
  QString type;
  double top = 0;
  double width = 0;
  QDateTime firstTime;
  QDateTime lastTime;
  [[nodiscard]] bool valid(const XAxisRenderDepends& other) const {
    return type == other.type && top == other.top && width == other.width && firstTime == other.firstTime &&
           lastTime == other.lastTime;
  }
  [[nodiscard]] QString toString() const;
};

struct WaterMarkRenderDepends {
  QSizeF size;
  [[nodiscard]] bool valid(const WaterMarkRenderDepends& other) const {
    return size.width() == other.size.width() && size.height() == other.size.height();
  }
  [[nodiscard]] QString toString() const;
};

// Everything the frame under the legends and the cross line is drawn from.
// Bars are compared by identity: a bar is immutable once shared, so a new
// value is a new bar.
struct BaseLayerRenderDepends {
  // The loaded list, and the bars pushes laid over its end.
  std::shared_ptr<const KlineList> data;
  std::size_t tailFrom = 0;
  KlineList tail;
  std::size_t dataSize = 0;
  std::vector<KlineVOPtr> visible;
  KlineVOPtr latestKline;
  QSizeF size;
  double devicePixelRatio = 1;
  KlineType klineType = KlineType::day;
  ElementStyle elementStyle = ElementStyle::solid;
  CandleMode candleMode = CandleMode::none;
  KlineMarket market = KlineMarket::hk;
  SecurityType securityType = SecurityType::stock;
  TradeSession tradeSession = TradeSession::all;
  TradeDayType tradeDayType = TradeDayType::full;
  KLineTheme theme;
  KLineConfig config;
  KLineMultiLang multiLang = KLineMultiLang::CNLang();
  std::optional<double> preClose;
  std::optional<double> maxLimit;
  std::optional<double> minLimit;
  std::optional<double> mainHeight;
  bool showLatestPriceLine = true;
  bool showPreCloseLine = true;
  bool showMaxMinValue = true;
  bool loading = false;
  MainIndicator mainIndicator = MainIndicator::MA;
  std::vector<SecondaryIndicator> secondaryIndicators;
  std::vector<int> maPeriods;
  std::vector<QColor> maColors;
  std::vector<int> emaPeriods;
  std::vector<QColor> emaColors;
  // A time-sharing chart draws the average-price dot under its price line:
  // the slot of that dot, -1 for none.
  int underlaidCrossIndex = -1;

  [[nodiscard]] bool valid(const BaseLayerRenderDepends& other) const { return *this == other; }
  [[nodiscard]] QString toString() const;
  friend bool operator==(const BaseLayerRenderDepends&, const BaseLayerRenderDepends&) = default;
};

// The visible slots [first, last] whose bars `now` replaced in place of
// those of `was` (same times, no placeholders) when nothing else differs:
// what a push laying the newest bar again changes. None otherwise.
[[nodiscard]] std::optional<std::pair<int, int>> barsReplacedInPlace(const BaseLayerRenderDepends& was,
                                                                     const BaseLayerRenderDepends& now);
// Two placements of an area equal number for number (a scale that is not a
// number in both counts as held).
[[nodiscard]] bool samePlacement(const std::vector<double>& a, const std::vector<double>& b);

struct TopTextRenderData {
  ElementPaints texts;
};
struct XAxisRenderData {
  ElementPaints texts;
};
// Painted left texts first.
struct YAxisRenderData {
  ElementPaints left;
  ElementPaints right;
};
struct WaterMarkRenderData {
  std::shared_ptr<const ElementPaint> mark;
};
// What the kept image was laid out by, besides its depends: the placements
// of the main area (first) and of each pane, and where its latest-price line
// and the labels it hides lie. A later frame that keeps the main placement
// patches the image.
struct BaseLayerLayout {
  std::vector<std::vector<double>> placements;
  // Measured only for a layer kept as an image.
  std::optional<QRegion> latest;
};
// The image and what it shows: the frame it was drawn (or last patched)
// for, which a later frame's depends may have left behind.
struct BaseLayerRenderData {
  QImage image;
  BaseLayerRenderDepends shown;
  BaseLayerLayout layout;
};

class RenderCache {
public:
  virtual ~RenderCache() = default;
  // Paints the recorded texts at their offsets; false when it cannot, so
  // that the caller draws afresh.
  [[nodiscard]] virtual bool paintCache(QPainter& painter) const = 0;
};

template <class Depends, class Data>
class RenderCacheOf : public RenderCache {
public:
  using DependsType = Depends;
  using DataType = Data;

  RenderCacheOf(Depends depends, Data data) : _depends(std::move(depends)), _data(std::move(data)) {}

  [[nodiscard]] bool valid(const Depends& depends) const { return _depends.valid(depends); }
  [[nodiscard]] const Depends& depends() const { return _depends; }
  [[nodiscard]] const Data& data() const { return _data; }

protected:
  Depends _depends;
  Data _data;
};

class TopTextCache final : public RenderCacheOf<TopTextRenderDepends, TopTextRenderData> {
public:
  using RenderCacheOf::RenderCacheOf;
  [[nodiscard]] bool paintCache(QPainter& painter) const override;
};

class XAxisCache final : public RenderCacheOf<XAxisRenderDepends, XAxisRenderData> {
public:
  using RenderCacheOf::RenderCacheOf;
  [[nodiscard]] bool paintCache(QPainter& painter) const override;
};

class YAxisCache final : public RenderCacheOf<YAxisRenderDepends, YAxisRenderData> {
public:
  using RenderCacheOf::RenderCacheOf;
  [[nodiscard]] bool paintCache(QPainter& painter) const override;
};

class WaterMarkCache final : public RenderCacheOf<WaterMarkRenderDepends, WaterMarkRenderData> {
public:
  using RenderCacheOf::RenderCacheOf;
  [[nodiscard]] bool paintCache(QPainter& painter) const override;
};

class BaseLayerCache final : public RenderCacheOf<BaseLayerRenderDepends, BaseLayerRenderData> {
public:
  using RenderCacheOf::RenderCacheOf;
  // Blits the image at the painter's origin.
  [[nodiscard]] bool paintCache(QPainter& painter) const override;
  [[nodiscard]] bool hasImage() const { return !_data.image.isNull(); }
  // The image shows the frame of `depends`.
  [[nodiscard]] bool shows(const BaseLayerRenderDepends& depends) const {
    return hasImage() && _data.shown == depends;
  }
  // The image handed over, so that it can be drawn on without a copy.
  [[nodiscard]] QImage takeImage() { return std::move(_data.image); }
};

// What a kept text is laid out from: its runs and their colours, and the
// options (sizes compared bit for bit).
struct KeptTextKey {
  std::vector<TextSpan> spans;
  TextLayoutOptions options;
  friend bool operator==(const KeptTextKey& a, const KeptTextKey& b);
};
[[nodiscard]] size_t qHash(const KeptTextKey& key, size_t seed = 0);

// A piece of the frame over the kept base that follows the cross line (a
// legend band, the value panel), by what it shows: its kind, its area and
// the bar it shows (compared by identity: a bar is immutable once shared),
// and which side it sits on.
enum class KeptPieceKind { mainLegend, paneLegend, valuePanel };
struct KeptPieceKey {
  KeptPieceKind kind = KeptPieceKind::mainLegend;
  int area = 0;
  const void* bar = nullptr;
  bool side = false;
  friend bool operator==(const KeptPieceKey&, const KeptPieceKey&) = default;
};
[[nodiscard]] size_t qHash(const KeptPieceKey& key, size_t seed = 0);
// Where a left-aligned text painted at `at` may leave pixels: its lines'
// box with a margin for glyphs reaching past it.
[[nodiscard]] QRectF keptTextMarks(const TextPainter& text, QPointF at);

// The piece's pixels (the kept base with the piece drawn over it), where they
// go in the surface's device pixels, and the drawing, kept with its laid-out
// texts, to draw it again under a clip.
struct KeptPiece {
  QImage image;
  QRect deviceRect;
  std::function<void(QPainter&)> paint;
};

// One per chart, for as long as the chart lives; its owner empties it when
// the theme type changes. UI thread only.
class RenderCacheManager {
public:
  void saveCache(RenderCacheType type, std::unique_ptr<RenderCache> cache, const QString& extraFlag = {});
  // The entry under the key when it is a Cache, else null.
  template <class Cache>
  [[nodiscard]] const Cache* getCache(RenderCacheType type, const QString& extraFlag = {}) const {
    const auto it = _caches.constFind(_getKey(type, extraFlag));
    return it == _caches.cend() ? nullptr : dynamic_cast<const Cache*>(it->get());
  }
  void remove(RenderCacheType type, const QString& extraFlag = {});
  // The kept base layer's entry taken out of the manager (its pieces go with
  // it); null when there is none.
  [[nodiscard]] std::shared_ptr<BaseLayerCache> takeBaseLayer();
  // Empties the entries and the kept texts.
  void clear();

  // The legends and the cross-line bubbles follow the pointer, so they are
  // laid out on every frame; the last couple of thousand are kept by their text,
  // colours and options, and an unchanged one costs no new layout.
  [[nodiscard]] TextPainter keptLayout(const std::vector<TextSpan>& spans, const TextLayoutOptions& options);
  [[nodiscard]] qsizetype size() const { return _caches.size(); }

  // Rows of horizontal lines stroked once onto a transparent strip, by their
  // pen and their place within whole device pixels (see drawKeptHorizontalLines).
  [[nodiscard]] const QImage* keptStroke(const QByteArray& key) const;
  void keepStroke(const QByteArray& key, QImage strip);
  [[nodiscard]] qsizetype keptStrokeCount() const { return _strokes.size(); }
  // Off: those rows are stroked directly, as a baseline to compare with.
  void setStrokesKept(bool kept) { _keepsStrokes = kept; }
  [[nodiscard]] bool keepsStrokes() const { return _keepsStrokes; }

  // Off: the frame after a push on the newest bar draws the whole kept base
  // again rather than patching it, as a baseline to compare with.
  void setBasePatched(bool patched) { _patchesBase = patched; }
  [[nodiscard]] bool patchesBase() const { return _patchesBase; }
  // How many frames brought the kept base up to date by a patch.
  [[nodiscard]] qsizetype basePatchCount() const { return _basePatches; }
  void countBasePatch() { ++_basePatches; }

  // Pieces over the kept base; a new base layer (or none) drops them all.
  // The last few megabytes' worth are kept, the least recently shown go first.
  static constexpr qsizetype kPieceBudget = 24 << 20;
  [[nodiscard]] const KeptPiece* keptPiece(const KeptPieceKey& key);
  [[nodiscard]] bool hasPiece(const KeptPieceKey& key) const { return _pieces.contains(key); }
  void keepPiece(const KeptPieceKey& key, KeptPiece piece);
  [[nodiscard]] qsizetype keptPieceBytes() const { return _pieceBytes; }
  // Off: the pieces are drawn on every frame, as a baseline to compare with.
  void setPiecesKept(bool kept);
  [[nodiscard]] bool keepsPieces() const { return _keepsPieces; }

  // "yAxis", or "yAxis_MACD" with an extra flag.
  [[nodiscard]] static QString _getKey(RenderCacheType type, const QString& extraFlag = {});

private:
  QHash<QString, std::shared_ptr<RenderCache>> _caches;
  QHash<KeptTextKey, TextPainter> _texts;
  QList<KeptTextKey> _textOrder;
  QHash<QByteArray, QImage> _strokes;
  bool _keepsStrokes = true;
  bool _patchesBase = true;
  qsizetype _basePatches = 0;
  void dropPieces();
  std::list<std::pair<KeptPieceKey, KeptPiece>> _pieceOrder;
  QHash<KeptPieceKey, std::list<std::pair<KeptPieceKey, KeptPiece>>::iterator> _pieces;
  qsizetype _pieceBytes = 0;
  bool _keepsPieces = true;
};

// A text laid out through the manager's kept texts, or afresh without a manager.
[[nodiscard]] TextPainter keptLayout(RenderCacheManager* manager, const std::vector<TextSpan>& spans,
                                     const TextLayoutOptions& options);
[[nodiscard]] TextPainter keptLayout(RenderCacheManager* manager, const QString& text, const QColor& color,
                                     const TextLayoutOptions& options);

// Replays a valid entry of `Cache` under the key; true when it painted.
// Otherwise the entry under the key is removed and false returned.
template <class Cache>
bool replayCache(RenderCacheManager* manager, RenderCacheType type, const QString& extraFlag,
                 const typename Cache::DependsType& depends, QPainter& painter) {
  if (!manager) return false;
  if (const Cache* cache = manager->getCache<Cache>(type, extraFlag); cache && cache->valid(depends)) {
    if (cache->paintCache(painter)) return true;
  }
  manager->remove(type, extraFlag);
  return false;
}

}  // namespace qorvi::kline
