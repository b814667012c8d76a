// Enumerations of the application core and the request layer.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

// Kind of a request failure (the `type` of CError).
QORVI_ENUM(ErrorType, biz, network, parser, unknown);

// What a function route requires: a signed-in user or a signed-in trading account.
QORVI_ENUM(AccessType, userLogin, tradeLogin);

// The user's answer to a changed biometric set of the device.
QORVI_ENUM(BiometricChangedActionType, confirm, cancel);

// Unit scheme for shortened large numbers; unit texts are picked by position.
QORVI_ENUM(LargeShortType, WAN_zh, WAN_ca, K);

// How digits beyond a formatter's precision are dropped.
QORVI_ENUM(NumberOmitMode, round, floor, ceil);

// Type of the house dialog: plain, a notice, or a question.
QORVI_ENUM(DialogActionType, none, tips, ask);

// Role of a button of the house dialog.
QORVI_ENUM(QORVDialogActionType, primary, cancel);

// The unit scheme for the country of the display language: K for "US",
// WAN_ca for "HK", WAN_zh for "CN" and every other country.
[[nodiscard]] LargeShortType largeShortTypeForCountry(const QString& countryCode);

}  // namespace qorvi::core
