# The desktop data tables: view-model base, column factory, painted table,
# xlsx export, symbol menus, the position table, card frame, notices.
qorvi_utils_area(tables DEPS base quotes current_stock custom function user_account webview filter)
# The notice strip's icon, ":/assets/images/icon_notice.svg".
qorvi_add_resources(${QORVI_LAYER} module_tables_notice_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/notice_bar
  FILES ${CMAKE_CURRENT_LIST_DIR}/notice_bar/assets/images/icon_notice.svg)
