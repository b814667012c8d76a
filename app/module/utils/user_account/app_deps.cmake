# Account validators and the account pages.
qorvi_utils_area(user_account DEPS base sms captcha region biometric webview function)
# The consent statements (":/assets/bcan/statement_<locale>.html") and the
# success picture (":/assets/images/bcan_sucess.svg").
qorvi_add_resources(${QORVI_LAYER} module_utils_user_account_assets PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/bcan/statement_zh_CN.html ${CMAKE_CURRENT_LIST_DIR}/assets/bcan/statement_zh_HK.html
        ${CMAKE_CURRENT_LIST_DIR}/assets/bcan/statement_en_US.html ${CMAKE_CURRENT_LIST_DIR}/assets/images/bcan_sucess.svg)
# The Caps Lock mark of the password fields, ":/assets/icons/upper_case.svg".
qorvi_add_resources(${QORVI_LAYER} module_user_account_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/icons/upper_case.svg)
# The account card's picture, ":/assets/images/account_card_background.png".
qorvi_add_resources(${QORVI_LAYER} module_user_account_card_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/account_card_background.png)
# The biometric trade login's pictures, ":/assets/images/face.png" and
# ":/assets/images/fingerprint.png" (masks tinted with the accent colour).
qorvi_add_resources(${QORVI_LAYER} module_user_account_biometric_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/face.png ${CMAKE_CURRENT_LIST_DIR}/assets/images/fingerprint.png)
# The no-account selling points' pictures, one per theme,
# ":/assets/icons/<white|dark>/no_account_<1…4>.png".
file(GLOB _user_account_no_account_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/white/no_account_*.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/icons/dark/no_account_*.png)
qorvi_add_resources(${QORVI_LAYER} module_user_account_no_account_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_user_account_no_account_pictures})
# The camera's still photo for the avatar.
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
target_link_libraries(${QORVI_LAYER} PRIVATE Qt6::Multimedia)
