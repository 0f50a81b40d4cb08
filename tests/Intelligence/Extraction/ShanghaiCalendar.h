#pragma once

#include "Platform/Calendar.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

/** A student in Shanghai (UTC+8, no daylight saving), reading Chinese. */
inline const Calendar &shanghai()
{
    static const Calendar calendar(QTimeZone("Asia/Shanghai"), QLocale(QLocale::Chinese, QLocale::China));
    return calendar;
}
