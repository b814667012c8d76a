# The helpers every area shares (calendars, formatters, window and trade
# helpers, the policy pages, the connectivity detector).
qorvi_utils_area(base)
# Connectivity detection follows the application lifecycle.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_lifecycle qorvi_native_bridge qorvi_statistic qorvi_safe_convert)
# The offline tip's picture, ":/assets/icons/icon_tips.svg", the explaining
# question mark of the trade rows and the quote centre, ":/assets/icons/question_mark.svg",
# and the market flags the bottom bar and the IPO pages show, ":/assets/icons/flag_<cn|hk|us>.png".
qorvi_add_resources(${QORVI_LAYER} module_utils_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/icon_tips.svg ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/question_mark.svg
  ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/flag_cn.png
  ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/flag_hk.png ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/flag_us.png)
# The short built-in user agreement, ":/assets/policy/user_terms_zh_HK.html";
# a deployment puts its full text beside its settings file.
qorvi_add_resources(${QORVI_LAYER} module_utils_policy PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES ${CMAKE_CURRENT_LIST_DIR}/../assets/policy/user_terms_zh_HK.html)
