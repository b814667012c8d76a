#include "app/core/utils/formatter/percent_formatter.h"

#include "app_core/utils/num_utils.h"
#include "safe_convert/text_reading.h"

#include <cmath>
#include <string_view>

namespace qorvi::core {

PercentFormatter::PercentFormatter() : PercentFormatter(PercentOptions{}) {}

PercentFormatter::PercentFormatter(const PercentOptions& options)
    : _mulFactor(options.mulFactor),
      _minValue(options.minValue),
      _formatter(DecimalFormatter::Options{.floatDigits = options.floatDigits, .withSymbol = options.withSymbol}) {
  if (_minValue) _minText = numberText(*_minValue, 0);
}

QString PercentFormatter::numberText(double value, int powerOfTen) const {
  const auto& o = _formatter.options();
  return app_core::NumUtils::format(value, o.withSymbol, o.floatDigits,
                                    {.keepTailZero = o.keepTailZero,
                                     .omitMode = roundingModeOf(o.omitMode),
                                     .powerOfTen = powerOfTen,
                                     .after = u"%"});
}

namespace {

// The real a shown number reads as ("--%" reads as nothing).
std::optional<double> shownValue(QStringView text) {
  if (text.endsWith(u'%')) text.chop(1);
  char buffer[64];
  if (text.size() > qsizetype(sizeof buffer)) return std::nullopt;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c > 0x7f) return std::nullopt;
    buffer[i] = static_cast<char>(c);
  }
  return safe_convert::readReal(std::string_view(buffer, static_cast<size_t>(text.size())));
}

}  // namespace

QString PercentFormatter::format(const std::optional<double>& value) const {
  if (!value) return QStringLiteral("--");
  // The ratio is scaled by 100 exactly: 0.0057 shows as 0.57%, not 0.5700000000000001%.
  QString text = numberText(*value, _mulFactor ? 2 : 0);
  if (text == u"--") return QStringLiteral("--%");
  if (_minValue) {
    // The shown value, not the raw one, is held against the minimum; minus
    // zero counts as below zero.
    if (const std::optional<double> shown = shownValue(text)) {
      const double min = *_minValue;
      const bool below = *shown < min || (*shown == 0 && min == 0 && std::signbit(*shown) && !std::signbit(min));
      if (below) return _minText;  // shared, not copied
    }
  }
  return text;
}

const PercentFormatter& PercentFormatter::changeRate() {
  static const PercentFormatter instance(PercentOptions{.mulFactor = false, .withSymbol = true});
  return instance;
}

const PercentFormatter& PercentFormatter::percent() {
  static const PercentFormatter instance;
  return instance;
}

const PercentFormatter& PercentFormatter::rawPercent() {
  static const PercentFormatter instance(PercentOptions{.mulFactor = false});
  return instance;
}

}  // namespace qorvi::core
