# The summary data of a security: company facts, holders, corporate actions,
# the basic data of ETFs, warrants and bonds, and the industry of a stock;
# the profile tab with its blocks (it opens the company-data window through
# the quote openers).
qorvi_utils_area(profiles DEPS base quotes)
