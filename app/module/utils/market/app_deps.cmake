# The market tab's shared pieces: page-scoped quote subscriptions, the index
# cards and mini charts, the Stock Connect records and fetchers, the rise/fall
# distribution and market overview cards.
qorvi_utils_area(market DEPS base quotes kline_chart finance)
