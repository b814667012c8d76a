// The shared way of running work on the global thread pool (async/on_thread_pool.h).
#pragma once

#include "async/on_thread_pool.h"

namespace qorvi::kline {

using async::onThreadPool;

}  // namespace qorvi::kline
