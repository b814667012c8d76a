# Function-centre pieces other areas call: the fast-trade host interface and
# the cash and token windows.
qorvi_utils_area(function DEPS base webview)
