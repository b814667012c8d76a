#include "app/module/utils/kline_chart/indicator/indicator_messages.h"

namespace qorvi::kline::indicator {

QString Request::toString() const { return symbol + QStringLiteral(" -- ") + type; }

QString Error::toString() const { return symbol + QStringLiteral(" -- ") + type; }

}  // namespace qorvi::kline::indicator
