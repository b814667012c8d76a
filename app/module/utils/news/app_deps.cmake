# The news feed: its records and paging state, the feed model with its
# first-page cache, the selection view model of the desktop news page, and
# the painted news lists and rows both news pages place.
qorvi_utils_area(news DEPS base quotes)
