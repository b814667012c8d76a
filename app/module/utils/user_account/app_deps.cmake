# Account validators and the account pages.
qorvi_utils_area(user_account DEPS base sms captcha region biometric webview function)
