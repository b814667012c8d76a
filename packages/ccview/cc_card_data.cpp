#include "ccview/cc_card_data.h"

#include <functional>
#include <string>

namespace qorvi::ccview {

bool CCRawCardData::equals(const CCCardData& other) const {
  const auto* raw = dynamic_cast<const CCRawCardData*>(&other);
  return raw && raw->_raw == _raw;
}

std::size_t CCRawCardData::hash() const { return std::hash<std::string>()(_raw.dump()); }

}  // namespace qorvi::ccview
