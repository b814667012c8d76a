#include "app/module/utils/finance/statements/cash.h"

#include "app/module/utils/finance/statements/statement_record_impl.h"

namespace qorvi::module::finance {

QORVI_STATEMENT_RECORD_DEFS(Cash, QORVI_CASH_FIELDS)

}  // namespace qorvi::module::finance
