// The settings window's categories, in menu order; the window's
// "initialIndex" is a position in this order.
#pragma once

#include <QString>
#include <optional>

namespace qorvi::module::main {

enum class SettingCategory : quint8 { userInfo, general, watchlist, proxy, hotkeys, contactus, aboutus };

inline constexpr int kSettingCategoryCount = 7;

// The category at `index`; user information for any index outside 0-6.
[[nodiscard]] SettingCategory settingCategoryAt(qint64 index);
[[nodiscard]] int indexOf(SettingCategory category);
[[nodiscard]] QString settingCategoryName(SettingCategory category);

}  // namespace qorvi::module::main
