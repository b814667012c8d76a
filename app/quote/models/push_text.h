// Texts of pushed messages as QStrings. Short texts repeat from push to push
// (symbols, the time within a second, flags and codes), so they come from a
// small table per thread that hands out the same shared string instead of
// decoding and allocating it again.
#pragma once

#include <QString>
#include <string>

namespace qorvi::quote {

[[nodiscard]] QString pushText(const std::string& utf8);

}  // namespace qorvi::quote
