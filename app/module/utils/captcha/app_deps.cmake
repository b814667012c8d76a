# Picture and slider captchas; the slider runs in the embedded browser.
qorvi_utils_area(captcha DEPS base)
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_webview)
