# The desktop data tables: view-model base, column factory, painted table,
# xlsx export, symbol menus, the position table, card frame, notices.
qorvi_utils_area(tables DEPS base quotes current_stock custom function user_account webview filter)
# Spreadsheet export writes xlsx files through the system's libxlsxwriter.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(${QORVI_LAYER} PRIVATE PkgConfig::XLSXWRITER)
# The currency flags of the card frame, ":/assets/images/<name>.svg".
file(GLOB _tables_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_tables_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_tables_pictures})
