# Account validators and the account pages.
qorvi_utils_area(user_account DEPS base sms captcha region biometric webview function)
# The Caps Lock mark of the password fields, ":/assets/icons/upper_case.svg".
qorvi_add_resources(${QORVI_LAYER} module_user_account_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/icons/upper_case.svg)
