# The pieces that the desktop settings window, its side bar and the tab
# layout's settings pages share: the rise/fall colour choice, the block of
# option tiles and the hidden entry behind a logo.
qorvi_utils_area(settings)
