# The IPO pieces other screens reach: the IPO window's opener and the senders
# of its method group, and the wait for the pop-ups after a trade login.
qorvi_utils_area(ipo DEPS base)
