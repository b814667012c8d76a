// The record of one card on a canvas: identity, type, placement, size limits,
// stacking order, link group and the card type's own data. A plain value:
// every owner (controller, canvas, frame, card, store) holds its own copy.
#pragma once

#include "ccview/cc_card_data.h"
#include "json/json.h"

#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace qorvi::ccview {

class CCCardManager;

// Where a record is read from. A card whose "data" cannot be read gets its
// type's default data when read from the store or a share (one log line);
// from a template file it is unusable and the importer counts it.
enum class CCReadMode { store, templateFile };

// The new values of a geometry change; every other field is kept.
struct CCResize {
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> minHeight;
  std::optional<int> zIndex;
};

struct CCCardConfig {
  // The smallest width and height a record reads with when none is given.
  static constexpr double kDefaultMinSize = 373;
  // Link groups are 0 (not linked) to 9.
  static constexpr int kMaxGroup = 9;

  QString id;
  double x = 0;
  double y = 0;
  int zIndex = 0;
  double width = 0;
  double height = 0;
  double minWidth = kDefaultMinSize;
  std::optional<double> maxWidth;
  double minHeight = kDefaultMinSize;
  std::optional<double> maxHeight;
  int groupId = 0;
  QString type;
  CCCardDataPtr data;

  // The keys a template card must carry, and the keys it may carry.
  static const std::array<const char*, 3> requireKeys;
  static const std::array<const char*, 10> normalKeys;

  // Reads a card object; `defaultZIndex` is used when "zIndex" gives none.
  // Nothing when `json` is no object, or, reading a template file, when the
  // card's "data" cannot be read. Never throws.
  [[nodiscard]] static std::optional<CCCardConfig> fromJson(const Json& json, int defaultZIndex,
                                                           CCReadMode mode = CCReadMode::store);
  [[nodiscard]] static std::optional<CCCardConfig> fromJson(const Json& json, int defaultZIndex, CCReadMode mode,
                                                           const CCCardManager& registry);

  [[nodiscard]] Json toJson() const;
  // A copy with the given values replaced (the data deep-copied).
  [[nodiscard]] CCCardConfig resize(const CCResize& values) const;
  [[nodiscard]] CCCardConfig copy() const { return *this; }

  // (x, y, x + width, y + height).
  [[nodiscard]] QRectF rect() const { return {x, y, width, height}; }
  // The upper limits; 0 or less means none.
  [[nodiscard]] bool hasMaxWidth() const { return maxWidth && *maxWidth > 0; }
  [[nodiscard]] bool hasMaxHeight() const { return maxHeight && *maxHeight > 0; }

  // "CCCardConfig >> id : a, x: 0.0, y 0.0, zIndex: 3, width: 0.0, height: 0.0 group:0"
  [[nodiscard]] QString toString() const;
  [[nodiscard]] std::size_t hash() const;

  template <class T>
  [[nodiscard]] T* dataAs() const {
    return dynamic_cast<T*>(data.get());
  }

  friend bool operator==(const CCCardConfig& a, const CCCardConfig& b);
};

// The stacking value above `zIndex`, kept within the integer range.
[[nodiscard]] int nextZIndex(int zIndex);

}  // namespace qorvi::ccview
