# The summary data of a security: company facts, holders, corporate actions,
# the basic data of ETFs, warrants and bonds, and the industry of a stock.
qorvi_utils_area(profiles DEPS base)
