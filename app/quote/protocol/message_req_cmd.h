// The number each market-socket request command is sent as. The enumeration's
// order crosses windows and differs from these numbers (code 11 is unused; the
// plate and US stock rankings share the industry and HK stock ranking codes,
// told apart by the socket that carries them).
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>

namespace qorvi::quote::MessageReqCmdConvert {

[[nodiscard]] int code(core::MessageReqCmd cmd);
// The code in decimal: the text a socket request's token signs.
[[nodiscard]] QString codeText(core::MessageReqCmd cmd);

}  // namespace qorvi::quote::MessageReqCmdConvert
