#pragma once

#include <QtTest/QTest>

/** The two rows of a view test drawn once in each appearance: a bool column "dark". */
inline void addAppearanceRows()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}
