// The shared heavy headers, and those every test adds to them.
#pragma once
#include "qorvi_pch.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#include <QCoro/QCoroTask>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#endif
