# Company-data report charts and their controls.
qorvi_utils_area(finance DEPS base quotes)
