// Live data in one include: values, live view models, their owner widget and
// the scopes that rebuild from what they read.
#pragma once

#include "live_data/base_live_view_model.h"
#include "live_data/live_data.h"
#include "live_data/live_data_manager.h"
#include "live_data/live_scope.h"
#include "live_data/live_view_owner.h"
#include "live_data/live_zone.h"
