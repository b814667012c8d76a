#include "app/module/utils/finance/statements/balance.h"

#include "app/module/utils/finance/statements/statement_record_impl.h"

namespace qorvi::module::finance {

QORVI_STATEMENT_RECORD_DEFS(Balance, QORVI_BALANCE_FIELDS)

}  // namespace qorvi::module::finance
