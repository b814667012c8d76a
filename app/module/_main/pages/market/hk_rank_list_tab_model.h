// The hot rank tabs of the Hong Kong tab. A tab id is the value's name; the
// remote configuration may carry ids this build does not know, which rank
// like the rise list.
#pragma once

#include "utils/enum_support.h"

#include <QStringView>

namespace qorvi::module::main2::market {

QORVI_ENUM(HKRankListTabModel, changeRate, fallRate, min5ChangeRate, yearChangeRate, turnoverRate, amount);

namespace HKRankListTabModelExtend {
[[nodiscard]] HKRankListTabModel fromValue(QStringView tabId);
}

}  // namespace qorvi::module::main2::market
