// Text into the JSON the IPO records write.
#pragma once

#include <QString>
#include <string>

namespace qorvi::module::ipo {

[[nodiscard]] inline std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace qorvi::module::ipo
