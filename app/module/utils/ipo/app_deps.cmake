# The IPO pieces other screens reach: the IPO window's opener and the senders
# of its method group, the wait for the pop-ups after a trade login, and the
# detail page's view model and subscription timeline that the grey-market
# page places too.
qorvi_utils_area(ipo DEPS base quotes current_stock)
