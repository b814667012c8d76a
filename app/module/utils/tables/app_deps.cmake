# The desktop data tables: view-model base, column factory, painted table,
# xlsx export, symbol menus, the position table, card frame, notices.
qorvi_utils_area(tables DEPS base quotes current_stock custom function user_account webview filter)
# Spreadsheet export writes xlsx files through the system's libxlsxwriter.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(${QORVI_LAYER} PRIVATE PkgConfig::XLSXWRITER)
