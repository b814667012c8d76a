// The way of an IPO subscription: cash, or margin financing (SF).
#pragma once

#include <QString>
#include <optional>

namespace qorvi::module::ipo {

enum class OfferType { CASH, SF };

struct OfferTypeValue {
  // "2" for CASH, "1" for SF: the application type the broker takes.
  [[nodiscard]] static QString code(OfferType type);
  // The way of an application-type code; none for any other text.
  [[nodiscard]] static std::optional<OfferType> parse(const std::optional<QString>& code);
  // "OfferType.CASH", "OfferType.SF".
  [[nodiscard]] static QString toString(OfferType type);
};

}  // namespace qorvi::module::ipo
