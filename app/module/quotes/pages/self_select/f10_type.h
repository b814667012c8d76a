// The tabs of the company-data window, in list order; a tab's index is the
// one every window message carries.
#pragma once

#include <QString>
#include <array>

class QWidget;

namespace qorvi::module::quotes {

enum class F10Type { historyFundFlow, baseReport, companyProfile, mainBrief, briefProfitPayout, briefCompanyBuy, briefSplitJoint };

namespace F10TypeExtension {

inline constexpr std::array<F10Type, 7> kAll{F10Type::historyFundFlow,   F10Type::baseReport,      F10Type::companyProfile,
                                             F10Type::mainBrief,         F10Type::briefProfitPayout, F10Type::briefCompanyBuy,
                                             F10Type::briefSplitJoint};

[[nodiscard]] QString localName(F10Type type, const QWidget* context);
// The tab of an index 0-6; historyFundFlow for any other.
[[nodiscard]] F10Type fromIndex(int index);
[[nodiscard]] inline int indexOf(F10Type type) { return static_cast<int>(type); }

}  // namespace F10TypeExtension

// The statement of the statements tab: 0 income, 1 balance, 2 cash flow;
// anything else reads as 0.
[[nodiscard]] inline int f10StatementIndex(int index) { return index >= 0 && index <= 2 ? index : 0; }

}  // namespace qorvi::module::quotes
