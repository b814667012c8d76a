// The rows of the blocks shown for securities that are not plain shares: an
// ETF's basic data and investment style, a warrant's or callable bull/bear
// contract's basic data, and a bond's basic data. Each is a list of label and
// value texts, so the blocks and their tests read the same thing.
#pragma once

#include "app/module/utils/profiles/basic_info.h"
#include "app/module/utils/profiles/bond_basic_info.h"

#include <QString>
#include <vector>

class QWidget;

namespace qorvi::module::profiles {

struct RowText {
  QString label;
  QString value;
  friend bool operator==(const RowText&, const RowText&) = default;
};

// Nine rows; "流通份额" instead of "发行数量" for a US fund.
[[nodiscard]] std::vector<RowText> etfBasicRows(const BasicInfo& info);
// "资产类别" and "投资地区".
[[nodiscard]] std::vector<RowText> etfStyleRows(const BasicInfo& info);
// Ten rows for an inline warrant, eleven for a bull/bear contract, twelve
// for any other warrant.
[[nodiscard]] std::vector<RowText> warrantRows(const BasicInfo& info);
[[nodiscard]] std::vector<RowText> bondRows(const BondBasicInfo& info,
                                            bool isSimplifyChinese = BondBasicInfoExtension::_isSimplifyChinese());

// The units of an ETF: "250.00万股", "0" for none, "--" for a text that is
// not a number.
[[nodiscard]] QString etfUnits(const BasicInfo& info);

// A column of InfoRows.
[[nodiscard]] QWidget* infoRows(const std::vector<RowText>& rows);

}  // namespace qorvi::module::profiles
