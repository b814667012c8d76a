#include "app/module/utils/finance/statements/income.h"

#include "app/module/utils/finance/statements/statement_record_impl.h"

namespace qorvi::module::finance {

QORVI_STATEMENT_RECORD_DEFS(Income, QORVI_INCOME_FIELDS)

}  // namespace qorvi::module::finance
