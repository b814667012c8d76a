# The desktop data tables: view-model base, column factory, painted table,
# xlsx export, symbol menus, the position table, card frame, notices.
qorvi_utils_area(tables DEPS base quotes current_stock custom function user_account webview filter)
