#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <optional>

/** Whether the application may post notifications: the user's switch and a server that answers. */
enum class NotificationAuthorizationStatus { notDetermined = 0, denied = 1, authorized = 2, provisional = 3, ephemeral = 4 };

/** One button of a notification category. */
struct NotificationAction
{
    QString identifier;
    QString title;
};

/** The actions every notification of one category carries. */
struct NotificationCategory
{
    QString identifier;
    QList<NotificationAction> actions;
};

/** What a notification shows; `userInfo` holds texts only. */
struct NotificationContent
{
    QString title;
    QString body;
    QString categoryIdentifier;
    QVariantMap userInfo;
    bool defaultSound = false;

    friend bool operator==(const NotificationContent &, const NotificationContent &) = default;
};

/** When a pending request fires: at wall-clock fields of the current calendar, or at a fixed instant. */
struct NotificationTrigger
{
    enum Kind { calendar, timeInterval };

    Kind kind = calendar;
    /** Year, month, day, hour and minute of a calendar trigger, resolved in the calendar current when it fires. */
    DateComponents components;
    /** A time-interval trigger's length and the instant it ends (set when the request was added). */
    double interval = 0;
    Date fireDate;

    [[nodiscard]] static NotificationTrigger makeCalendar(const DateComponents &components);
    [[nodiscard]] static NotificationTrigger makeTimeInterval(double seconds, Date now);
    /** The instant the trigger stands for in `calendar`; nothing when the fields make no date. */
    [[nodiscard]] std::optional<Date> nextFireDate(const Calendar &calendar) const;

    friend bool operator==(const NotificationTrigger &, const NotificationTrigger &) = default;
};

/** One scheduled notification; a request added with the identifier of a pending one replaces it. */
struct NotificationRequest
{
    QString identifier;
    NotificationContent content;
    NotificationTrigger trigger;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<NotificationRequest> fromJson(const QJsonObject &object);

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};

/** The student acted on a delivered notification. */
struct NotificationResponse
{
    /** An action identifier of the category, or "default" for a click on the notification itself. */
    QString actionIdentifier;
    NotificationRequest request;
};

/** How a notification that fires while the application runs is presented. */
enum class NotificationPresentationOption { banner = 0x1, list = 0x2, sound = 0x4, badge = 0x8 };
Q_DECLARE_FLAGS(NotificationPresentationOptions, NotificationPresentationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(NotificationPresentationOptions)
