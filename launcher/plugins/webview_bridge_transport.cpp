#include "launcher/plugins/webview_bridge_transport.h"

namespace qorvi::launcher {

WebviewBridgeTransport::WebviewBridgeTransport(Forward forward, QObject* parent)
    : QObject(parent), _forward(std::move(forward)) {}

}  // namespace qorvi::launcher
