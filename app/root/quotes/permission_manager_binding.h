// The quote permissions' ties to the layers above them: the levels go to the
// market-data service, the area-change notice is the window's bottom toast,
// and broker pages may ask for a refetch ("quote_permission_update").
#pragma once

namespace qorvi {

// Once per engine, before the window runs (and before its first browser).
void bindPermissionHost();

}  // namespace qorvi
