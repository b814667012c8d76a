// The screen-state framework in one include: view models and their stores,
// the builders and providers that offer them to screens, filter, BaseState and
// the ticker provider.
#pragma once

#include "app_core/view_model/base_state.h"
#include "app_core/view_model/filter.h"
#include "app_core/view_model/my_ticker_provider.h"
#include "app_core/view_model/store.h"
#include "app_core/view_model/value_state.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_core/view_model/view_model_notifier.h"
#include "app_core/view_model/view_model_provider.h"
