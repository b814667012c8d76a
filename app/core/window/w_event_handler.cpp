#include "app/core/window/w_event_handler.h"
