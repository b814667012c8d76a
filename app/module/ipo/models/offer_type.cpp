#include "app/module/ipo/models/offer_type.h"

namespace qorvi::module::ipo {

QString OfferTypeValue::code(OfferType type) {
  return type == OfferType::SF ? QStringLiteral("1") : QStringLiteral("2");
}

std::optional<OfferType> OfferTypeValue::parse(const std::optional<QString>& code) {
  if (!code) return std::nullopt;
  if (*code == QStringLiteral("2")) return OfferType::CASH;
  if (*code == QStringLiteral("1")) return OfferType::SF;
  return std::nullopt;
}

QString OfferTypeValue::toString(OfferType type) {
  return type == OfferType::SF ? QStringLiteral("OfferType.SF") : QStringLiteral("OfferType.CASH");
}

}  // namespace qorvi::module::ipo
