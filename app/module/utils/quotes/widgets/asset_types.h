// The kind badges beside a security's name: market, quote level, margin and
// Stock Connect, each a picture or glyph with its explanation. The row paints
// itself and opens the explanations (AssetsTypePopover) on a click.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::overlay {
class Popover;
}

namespace qorvi::module::quotes {

// One badge: the picture when its path is set, else the glyph in its colour.
struct AssetKindItem {
  QColor color;
  char32_t icon = 0;
  QString text;
  std::optional<QString> assetPath;

  friend bool operator==(const AssetKindItem&, const AssetKindItem&) = default;
};

// House glyphs of the badges.
namespace badge_glyph {
inline constexpr char32_t hkMarket = 59097;
inline constexpr char32_t usMarket = 59096;
inline constexpr char32_t hsMarket = 59054;
inline constexpr char32_t level2 = 58953;
inline constexpr char32_t level = 58955;
inline constexpr char32_t margin = 58957;
inline constexpr char32_t connect = 58956;
}  // namespace badge_glyph

// The badges of a security in order: market (not for an unknown market),
// quote level (when the level has a label and `isShowLevelIcon`), margin
// (a stored ratio other than 0 on a tradable kind), Stock Connect.
[[nodiscard]] std::vector<AssetKindItem> assetKindItems(const quote::QuoteModel& model, quote::MarketType market,
                                                        quote::AssetTargetType targetType,
                                                        bool isShowLevelIcon = true);

class AssetTypes final : public QWidget {
  Q_OBJECT

public:
  AssetTypes(QString symbol, quote::MarketType market, QMargins padding, quote::AssetTargetType targetType,
             bool isShowLevelIcon = true, QWidget* parent = nullptr);

  // Read from the cache and the permissions at every call.
  [[nodiscard]] std::vector<AssetKindItem> items() const;
  [[nodiscard]] QSize sizeHint() const override;
  // Opens on a click on the row (no delay).
  [[nodiscard]] overlay::Popover* popover() const { return _popover; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString _symbol;
  quote::MarketType _market;
  QMargins _padding;
  quote::AssetTargetType _targetType;
  bool _isShowLevelIcon;
  // The cached quote, taken once when made.
  const quote::QuoteModelPtr _model;
  overlay::Popover* _popover;
};

}  // namespace qorvi::module::quotes
