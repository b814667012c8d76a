// Streams, subjects and event buses of the house: listen() hands back a
// Subscription that cancels on destruction.
#pragma once

#include "streams/broadcast_stream.h"
#include "streams/event_bus.h"
#include "streams/publish_subject.h"
#include "streams/replay_latest_subject.h"
#include "streams/stream.h"
#include "streams/subscription.h"
