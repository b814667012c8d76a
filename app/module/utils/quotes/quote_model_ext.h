// How a quote is shown: every price, change, volume, time and ratio text of a
// security, its rise/fall colour and arrow, in one place so that every page
// prints the same thing. Each getter reads the model afresh (the quote cache
// keeps it current); a missing or non-finite value shows "--" alone.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::quotes {

// Code points of the rise and fall arrows in the "redirodoro" icon font.
inline constexpr char32_t kRiseArrowGlyph = 59039;
inline constexpr char32_t kFallArrowGlyph = 59040;

inline const QString kPriceRiseSvg = QStringLiteral("assets/icons/price_rise.svg");
inline const QString kPriceFallSvg = QStringLiteral("assets/icons/price_fall.svg");

namespace QuoteModelFieldDisplay {

using quote::QuoteModel;

// Price decimals: an index 2 in every market; on Shanghai a B share 3; on
// Shanghai and Shenzhen an ETF 3, the rest 2; every other market 3.
[[nodiscard]] int formatFloat(const QuoteModel& model);

// The latest price; without one the close, and for a security still to be
// listed the previous close. Zero shows "--".
[[nodiscard]] QString priceStr(const QuoteModel& model);

[[nodiscard]] std::optional<double> preClose(const QuoteModel& model);
[[nodiscard]] std::optional<double> open(const QuoteModel& model);
[[nodiscard]] std::optional<double> high(const QuoteModel& model);
[[nodiscard]] std::optional<double> low(const QuoteModel& model);
[[nodiscard]] QString preCloseStr(const QuoteModel& model);
[[nodiscard]] QString openStr(const QuoteModel& model);
[[nodiscard]] QString highStr(const QuoteModel& model);
[[nodiscard]] QString lowStr(const QuoteModel& model);

// "+0.020", "-0.50", "0.000".
[[nodiscard]] QString changeStr(const QuoteModel& model);
// "+1.23%", "-0.50%", "0.00%".
[[nodiscard]] QString changeRateStr(const QuoteModel& model);

// Rise, fall or flat colour of the change, reversal applied.
[[nodiscard]] QColor getThemeColor(const QuoteModel& model, const theme::AppTheme& theme);
[[nodiscard]] std::optional<QString> inlineStatusSvgPath(const QuoteModel& model);
[[nodiscard]] std::optional<char32_t> raiseFallArrowIcon(const QuoteModel& model);

// Whether a name of the security is known.
[[nodiscard]] bool isActive(const QuoteModel& model);
[[nodiscard]] bool hasPreMarketLine(const QuoteModel& model);
[[nodiscard]] bool hasAfterMarketLine(const QuoteModel& model);

[[nodiscard]] std::optional<qint64> lotSize(const QuoteModel& model);
// "港币", "美元", "人民币", else the upper-cased code.
[[nodiscard]] std::optional<QString> displayCurrency(const QuoteModel& model);

// Shanghai and Shenzhen in lots ("手"), elsewhere in shares ("股"); the scale
// words from `context` when given.
[[nodiscard]] QString volumeStr(const QuoteModel& model, const QWidget* context = nullptr);
[[nodiscard]] QString amountStr(const QuoteModel& model, const QWidget* context = nullptr);

// The quote time; a US security's is followed by " 美东" (localised).
[[nodiscard]] QString time(const QuoteModel& model);
// "03-05 09:31": no year, no seconds.
[[nodiscard]] QString shortTime(const QuoteModel& model);

// Figures of the regular snapshot only (never the pre-market or after-hours one).
[[nodiscard]] QString perTtmStr(const QuoteModel& model);
[[nodiscard]] QString perLyrStr(const QuoteModel& model);
[[nodiscard]] QString volumeRateStr(const QuoteModel& model);
[[nodiscard]] QString bidAskRateStr(const QuoteModel& model);
[[nodiscard]] QString amplitudeStr(const QuoteModel& model);
[[nodiscard]] QString turnoverRateStr(const QuoteModel& model);
[[nodiscard]] QString yearChangeRateStr(const QuoteModel& model);
[[nodiscard]] QString min5ChangeRateStr(const QuoteModel& model);
[[nodiscard]] QString totalMarketValueStr(const QuoteModel& model, const QWidget* context);
[[nodiscard]] QString circulationMarketValueStr(const QuoteModel& model);

}  // namespace QuoteModelFieldDisplay

namespace QuoteModelExt {

// The broker's name for the symbol in the current locale, else the quote's
// own name ("--" without one).
[[nodiscard]] QString getDisplayName(const quote::QuoteModel& model, QWidget* context, bool listen = true);
// The name an order or position row shows: the broker's name for the symbol,
// else the quote's "nameCn", else its "name"; none without any.
[[nodiscard]] std::optional<QString> getOrderDisplayName(const quote::QuoteModel& model, QWidget* context,
                                                         bool listen = true);

}  // namespace QuoteModelExt

}  // namespace qorvi::module::quotes
