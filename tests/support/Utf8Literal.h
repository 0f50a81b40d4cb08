#pragma once

#include <QtCore/QString>

/** A test's UTF-8 literal as text; one home, as a folder's test files compile together. */
inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}
