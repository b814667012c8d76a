// Security symbols ("00700.hk", "AAPL.us", "BRK.B.us"): the code, a dot and the
// market abbreviation. Takes them apart, maps them to markets and builds the
// small market and currency badges shown beside a security.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app_theme/icon_glyph.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class QPainter;

namespace qorvi::core {

// Overrides applied on top of a tag's own code text style.
struct TagTextStyle {
  std::optional<QFont> font;  // only the properties set on it override
  std::optional<QColor> color;
};

class SymbolUtils final {
public:
  SymbolUtils() = delete;

  // Abbreviations that make a text a security symbol, in this order.
  static const QStringList& supportStock();
  // Abbreviations (upper case) that have a market badge image, in this order.
  static const QStringList& supportSvgMarket();

  // The text before the last dot; the whole text without a dot.
  [[nodiscard]] static QString code(const QString& symbol);
  // The text after the last dot; the whole text without a dot or when the dot is last.
  [[nodiscard]] static QString marketAbbr(const QString& symbol);
  // sh, sz and us by the abbreviation in any case; everything else is hk (never unknown).
  [[nodiscard]] static MarketType market(const QString& symbol);
  // The code with ".hk" appended unless it already contains ".hk" (exact case).
  [[nodiscard]] static QString symbolWithHk(const QString& code);
  // A dot, and a supported abbreviation after the last one (any case).
  [[nodiscard]] static bool isStock(const QString& symbol);
  [[nodiscard]] static bool isAllStock(const QStringList& symbols);
  [[nodiscard]] static bool isAnyStock(const QStringList& symbols);
  // "assets/images/<abbr>.svg" when the abbreviation (exact case) has a badge image.
  [[nodiscard]] static std::optional<QString> assets(const QString& abbreviation);

  // Colour of the symbol's market (ARGB), from the market tag table.
  [[nodiscard]] static QRgb iconColor(const QString& symbol);
  // Glyph of the icon font kIconFontFamily for the symbol's market.
  [[nodiscard]] static char16_t icon(const QString& symbol);

  // The market badge image of the upper-cased abbreviation, 10 high; a text
  // badge when there is no image.
  [[nodiscard]] static QWidget* marketTag(const QString& symbol, QWidget* parent = nullptr);
  // The same badge painted (table rows paint theirs): its size, and the badge
  // drawn with its top-left corner at `topLeft`.
  [[nodiscard]] static QSizeF marketTagSize(const QString& symbol, const QFont& base = QFont());
  static void paintMarketTag(QPainter& painter, QPointF topLeft, const QString& symbol, const QFont& base = QFont());
  // Currency or market tag of the abbreviation, then (withCode) the upper-cased
  // code in size 11, weight 500; nothing gives an empty component.
  [[nodiscard]] static QWidget* stockTag(const std::optional<QString>& symbol, const TagTextStyle& codeStyle = {},
                                         bool withCode = false, QWidget* parent = nullptr);

  // Currency badge asset of sh, sz, us, hk, cnh, cny, hkd, usd (any case).
  [[nodiscard]] static std::optional<QString> currencySvgPath(const QString& code);
  // Colour of an abbreviation or currency code (any case).
  [[nodiscard]] static QRgb iconColorByCode(const QString& code);
  // The currency badge of the code, or a coloured text badge of it.
  [[nodiscard]] static QWidget* createTagByCode(const QString& code, QWidget* parent = nullptr);

  static constexpr const char* kIconFontFamily = theme::kIconFontFamily;
  static constexpr char16_t kDefaultIcon = 0xE624;
  static constexpr char16_t kShIcon = 0xE6B7;
  static constexpr char16_t kSzIcon = 0xE640;
  static constexpr char16_t kUsIcon = 0xE6B8;
};

}  // namespace qorvi::core
