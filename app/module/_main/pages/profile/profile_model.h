// The profile tab's page model: bound to the page's rebuild, it carries no
// data (the page reads the user and the accounts from their state objects).
#pragma once

#include "app/core/base/model.h"

namespace qorvi::module::main2 {

struct ProfileStates final : base::ModelState {};

class ProfileModel final : public base::Model<ProfileStates> {};

}  // namespace qorvi::module::main2
