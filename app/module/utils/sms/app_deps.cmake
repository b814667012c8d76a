# SMS steps, the send stamp and the code input.
qorvi_utils_area(sms DEPS base captcha)
