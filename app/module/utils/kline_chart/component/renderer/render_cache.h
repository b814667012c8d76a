// Texts that rarely change (axis labels, the time-sharing title, the water
// mark) are laid out once and kept, with the inputs they were made from, in
// one RenderCacheManager per chart. A later frame replays them while its
// inputs compare equal: every number exactly, so a NaN never matches.
//
// The pattern every user follows: build the depends; replay a valid entry and
// stop when that worked; otherwise remove the entry, draw afresh recording
// each text, and save a new entry with the depends (see replayCache).
#pragma once

#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::kline {

enum class RenderCacheType { topText, waterMark, xAxis, yAxis };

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
  [[nodiscard]] bool valid(const YAxisRenderDepends& other) const {
    return type == other.type && height == other.height && width == other.width && min == other.min &&
           max == other.max && gainColor == other.gainColor;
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
  void clear();
  [[nodiscard]] qsizetype size() const { return _caches.size(); }

  // "yAxis", or "yAxis_MACD" with an extra flag.
  [[nodiscard]] static QString _getKey(RenderCacheType type, const QString& extraFlag = {});

private:
  QHash<QString, std::shared_ptr<RenderCache>> _caches;
};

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
