#pragma once
// QTest's checks in GoogleTest programs. QTest records a failed QVERIFY, QCOMPARE or QTRY_* only
// in a run of its own (QTest::qExec): in a GoogleTest program it returned from the test quietly,
// and the test passed. Here they fail the test as ASSERT_* does (and return, as QTest's do), with
// QTest's waiting kept: QTRY_* wait up to their time for the condition to hold.
#include <QTest>

#include <gtest/gtest.h>

#undef QVERIFY
#undef QCOMPARE
#undef QTRY_VERIFY
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT

#define QVERIFY(bedingung) ASSERT_TRUE(bedingung)
#define QCOMPARE(wert, erwartet) ASSERT_EQ(wert, erwartet)
#define QTRY_VERIFY_WITH_TIMEOUT(bedingung, ms)                                                         \
    do {                                                                                                \
        QTest::qWaitFor([&]() -> bool { return static_cast<bool>(bedingung); }, ms);                    \
        ASSERT_TRUE(bedingung) << "after waiting " << (ms) << " ms";                                    \
    } while (false)
#define QTRY_VERIFY(bedingung) QTRY_VERIFY_WITH_TIMEOUT(bedingung, 5000)
#define QTRY_COMPARE_WITH_TIMEOUT(wert, erwartet, ms)                                                   \
    do {                                                                                                \
        QTest::qWaitFor([&]() -> bool { return (wert) == (erwartet); }, ms);                            \
        ASSERT_EQ(wert, erwartet) << "after waiting " << (ms) << " ms";                                 \
    } while (false)
#define QTRY_COMPARE(wert, erwartet) QTRY_COMPARE_WITH_TIMEOUT(wert, erwartet, 5000)
