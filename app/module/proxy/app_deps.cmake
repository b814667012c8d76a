# The browser's proxy goes over the embedded-browser package's channel.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_webview qorvi_secure_store Qt6::Network)
