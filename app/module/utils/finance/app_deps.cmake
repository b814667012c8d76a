# Company-data report charts and their controls; the statement records and the
# statement tables (statements/).
qorvi_utils_area(finance DEPS base quotes handicap)
