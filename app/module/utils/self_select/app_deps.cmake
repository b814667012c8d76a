# Openers of the company-data, order-book and news windows, and their main-window method groups.
qorvi_utils_area(self_select DEPS base)
