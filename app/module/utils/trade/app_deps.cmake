# The trade kit: order buttons and form rows, the price and quantity panel,
# grey-market search and notice, trade dialogs, compact order and position
# tables, the trade app bar.
qorvi_utils_area(trade DEPS base quotes current_stock tables handicap custom function user_account)
