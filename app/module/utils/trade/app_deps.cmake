# The trade kit: order buttons and form rows, the price and quantity panel,
# grey-market search and notice, trade dialogs, compact order and position
# tables, the trade app bar.
qorvi_utils_area(trade DEPS base quotes current_stock tables handicap custom function user_account finance ipo)
# The kit's pictures, ":/assets/images/<name>.svg" and ":/assets/icons/<name>.svg".
file(GLOB_RECURSE _trade_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_trade_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR} FILES ${_trade_pictures})
