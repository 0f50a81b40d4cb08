#include "WritingProcess/WritingProject.h"

#include "Models/RecordJson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QVariant>

#include <algorithm>
#include <cmath>

namespace {

// A reader that fails the whole file on the first required key that is missing or of another type.
struct Reader
{
    const QJsonObject &object;
    bool ok = true;

    QJsonValue present(const char *key)
    {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            ok = false;
        return v;
    }
    QString string(const char *key)
    {
        const QJsonValue v = present(key);
        if (!v.isString())
            ok = false;
        return v.toString();
    }
    std::optional<QString> optionalText(const char *key)
    {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString())
            ok = false;
        return v.toString();
    }
    // The counters are 64-bit: an integer literal is read exactly (the parser keeps it as one),
    // a whole number written as a double only while it lies inside the 64-bit range.
    static std::optional<qint64> integerOf(const QJsonValue &v)
    {
        if (!v.isDouble())
            return std::nullopt;
        const QVariant exact = v.toVariant();
        if (exact.typeId() == QMetaType::LongLong)
            return exact.toLongLong();
        const double d = v.toDouble();
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (d != std::floor(d) || d >= limit || d < -limit)
            return std::nullopt;
        return qint64(d);
    }
    qint64 integer(const char *key)
    {
        const auto value = integerOf(present(key));
        if (!value)
            ok = false;
        return value.value_or(0);
    }
    qint64 integerOr(const char *key, qint64 fallback)
    {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        const auto value = integerOf(v);
        if (!value)
            ok = false;
        return value.value_or(fallback);
    }
    bool boolean(const char *key)
    {
        const QJsonValue v = present(key);
        if (!v.isBool())
            ok = false;
        return v.toBool();
    }
    bool booleanOr(const char *key, bool fallback)
    {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isBool())
            ok = false;
        return v.toBool();
    }
    Date dateOf(const QJsonValue &v)
    {
        if (!v.isString()) {
            ok = false;
            return {};
        }
        const auto date = Date::fromIso8601(v.toString());
        if (!date)
            ok = false;
        return date.value_or(Date());
    }
    Date date(const char *key) { return dateOf(present(key)); }
    QUuid uuidOf(const QJsonValue &v)
    {
        const QUuid id = QUuid::fromString(v.toString());
        if (!v.isString() || id.isNull())
            ok = false;
        return id;
    }
    QUuid uuid(const char *key) { return uuidOf(present(key)); }
    QJsonArray arrayOr(const char *key)
    {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            ok = false;
        return v.toArray();
    }
};

std::optional<WritingFrame> frameFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    Reader r{object};
    WritingFrame f;
    f.byteSize = r.integer("byteSize");
    f.capturedAt = r.date("capturedAt");
    f.displayName = r.optionalText("displayName");
    f.fileName = r.string("fileName");
    f.height = r.integer("height");
    f.id = r.uuid("id");
    f.isIncluded = r.boolean("isIncluded");
    f.note = r.string("note");
    f.width = r.integer("width");
    if (!r.ok)
        return std::nullopt;
    return f;
}

QJsonObject frameToJson(const WritingFrame &f)
{
    QJsonObject o;
    o.insert(QStringLiteral("byteSize"), f.byteSize);
    o.insert(QStringLiteral("capturedAt"), f.capturedAt.toIso8601());
    if (f.displayName)
        o.insert(QStringLiteral("displayName"), *f.displayName);
    o.insert(QStringLiteral("fileName"), f.fileName);
    o.insert(QStringLiteral("height"), f.height);
    o.insert(QStringLiteral("id"), RecordJson::uuidText(f.id));
    o.insert(QStringLiteral("isIncluded"), f.isIncluded);
    o.insert(QStringLiteral("note"), f.note);
    o.insert(QStringLiteral("width"), f.width);
    return o;
}

bool frameLess(const WritingFrame &a, const WritingFrame &b)
{
    if (a.capturedAt != b.capturedAt)
        return a.capturedAt < b.capturedAt;
    return RecordJson::uuidText(a.id) < RecordJson::uuidText(b.id);
}

qint64 roundHalfAway(double v) { return qint64(std::round(v)); }

} // namespace

qint64 WritingProject::clampedInterval(qint64 value)
{
    const QList<qint64> allowed = allowedIntervals();
    if (allowed.contains(value))
        return value;
    // Distances as unsigned 64-bit differences: exact for every pair of values, where doubles
    // round 2^63 - 1 and 300 to the same number and the first candidate wins.
    const auto distance = [value](qint64 candidate) {
        return candidate > value ? quint64(candidate) - quint64(value) : quint64(value) - quint64(candidate);
    };
    qint64 best = allowed.first();
    for (qint64 candidate : allowed) {
        if (distance(candidate) < distance(best))
            best = candidate;
    }
    return best;
}

void WritingProject::normalize()
{
    intervalSeconds = clampedInterval(intervalSeconds);
    for (qint64 *counter : {&totalActiveSeconds, &inputKeyPresses, &inputMouseClicks, &inputMouseScrolls,
                            &inputMouseDistancePx, &inputTrackedSeconds})
        *counter = std::max<qint64>(*counter, 0);
    std::stable_sort(deletedTimestamps.begin(), deletedTimestamps.end());
    keyboardTelemetryAuthorized = keyboardTelemetryAuthorized || inputKeyPresses > 0;
}

QList<WritingFrame> WritingProject::sorted(QList<WritingFrame> list)
{
    std::stable_sort(list.begin(), list.end(), frameLess);
    return list;
}

QList<WritingFrame> WritingProject::selectedFrames() const
{
    QList<WritingFrame> result;
    for (const WritingFrame &f : sortedFrames())
        if (f.isIncluded)
            result.append(f);
    return result;
}

QList<WritingFrame> WritingProject::excludedFrames() const
{
    QList<WritingFrame> result;
    for (const WritingFrame &f : sortedFrames())
        if (!f.isIncluded)
            result.append(f);
    return result;
}

QList<Date> WritingProject::excludedTimestamps() const
{
    QList<Date> result;
    for (const WritingFrame &f : excludedFrames())
        result.append(f.capturedAt);
    return result;
}

QList<Date> WritingProject::allCapturedTimestamps() const
{
    QList<Date> result;
    for (const WritingFrame &f : frames)
        result.append(f.capturedAt);
    result.append(deletedTimestamps);
    std::sort(result.begin(), result.end());
    return result;
}

qint64 WritingProject::totalBytes() const
{
    qint64 total = 0;
    for (const WritingFrame &f : frames)
        total = saturatingAdd(total, std::max<qint64>(f.byteSize, 0));
    return total;
}

bool WritingProject::hasInputStats() const
{
    return inputTrackedSeconds > 0 || inputKeyPresses > 0 || inputMouseClicks > 0 || inputMouseScrolls > 0
        || inputMouseDistancePx > 0;
}

QString WritingProject::formattedInputStats(bool isChinese, qint64 extraKeyPresses, qint64 extraMouseClicks,
                                            qint64 extraMouseScrolls, qint64 extraMouseDistancePx,
                                            qint64 extraTrackedSeconds, std::optional<bool> keyboardAuthorizedOverride,
                                            bool includePrefix) const
{
    const auto extra = [](qint64 v) { return std::max<qint64>(v, 0); };
    const qint64 keys = saturatingAdd(inputKeyPresses, extra(extraKeyPresses));
    const bool authorized = keyboardAuthorizedOverride.value_or(keyboardTelemetryAuthorized || inputKeyPresses > 0
                                                                || extra(extraKeyPresses) > 0);
    return formatInputStatsSummary(keys, saturatingAdd(inputMouseClicks, extra(extraMouseClicks)),
                                   saturatingAdd(inputMouseScrolls, extra(extraMouseScrolls)),
                                   saturatingAdd(inputMouseDistancePx, extra(extraMouseDistancePx)),
                                   saturatingAdd(inputTrackedSeconds, extra(extraTrackedSeconds)), authorized,
                                   isChinese, includePrefix);
}

QString WritingProject::formatInputStatsSummary(qint64 keyPresses, qint64 mouseClicks, qint64 mouseScrolls,
                                                qint64 mouseDistancePx, qint64 trackedSeconds, bool keyboardAuthorized,
                                                bool isChinese, bool includePrefix)
{
    keyPresses = std::max<qint64>(keyPresses, 0);
    mouseClicks = std::max<qint64>(mouseClicks, 0);
    mouseScrolls = std::max<qint64>(mouseScrolls, 0);
    mouseDistancePx = std::max<qint64>(mouseDistancePx, 0);
    trackedSeconds = std::max<qint64>(trackedSeconds, 0);

    // The C locale groups with "," and never uses native digits, as the written statistics must.
    QLocale posix(QLocale::C);
    posix.setNumberOptions(QLocale::DefaultNumberOptions);
    const auto n = [&](qint64 v) { return posix.toString(v); };
    const auto distance = [&](qint64 d) {
        if (d <= 999)
            return QString::number(d) + QStringLiteral(" px");
        if (d <= 99999)
            return QString::asprintf("%.1fk px", double(d) / 1000.0);
        return n(d / 1000) + QStringLiteral("k px");
    };

    QString keyboard;
    if (keyboardAuthorized || keyPresses > 0) {
        if (trackedSeconds >= 60 && keyPresses >= 1) {
            const qint64 rate = roundHalfAway(double(keyPresses) / (double(trackedSeconds) / 60.0));
            keyboard = isChinese ? QStringLiteral("键盘敲击 %1 次（约 %2 次/分钟）").arg(n(keyPresses), n(rate))
                                 : QStringLiteral("Keystrokes %1 (~%2/min)").arg(n(keyPresses), n(rate));
        } else {
            keyboard = isChinese ? QStringLiteral("键盘敲击 %1 次").arg(n(keyPresses))
                                 : QStringLiteral("Keystrokes %1").arg(n(keyPresses));
        }
    } else {
        keyboard = isChinese ? QStringLiteral("键盘敲击 未计数（按键计数已关闭）")
                             : QStringLiteral("Keystrokes (not counted: key counting is off)");
    }
    const QStringList parts = isChinese
        ? QStringList{keyboard, QStringLiteral("鼠标点击 %1 次").arg(n(mouseClicks)),
                      QStringLiteral("滚轮滚动 %1 次").arg(n(mouseScrolls)),
                      QStringLiteral("光标移动 ") + distance(mouseDistancePx)}
        : QStringList{keyboard, QStringLiteral("Clicks ") + n(mouseClicks), QStringLiteral("Scrolls ") + n(mouseScrolls),
                      QStringLiteral("Cursor travel ") + distance(mouseDistancePx)};
    if (!includePrefix)
        return parts.join(QStringLiteral(" · "));
    return (isChinese ? QStringLiteral("工作期间操作统计：") : QStringLiteral("Activity Stats (While Recording): "))
        + parts.join(QStringLiteral("    "));
}

WritingInterruptionSummary WritingProject::computeInterruptions(QList<Date> timestamps, qint64 intervalSeconds)
{
    WritingInterruptionSummary summary;
    std::sort(timestamps.begin(), timestamps.end());
    if (timestamps.size() < 2)
        return summary;
    const double threshold = std::max<double>(2.0 * double(intervalSeconds) + 30.0, 180.0);
    for (qsizetype i = 1; i < timestamps.size(); ++i) {
        const double gap = timestamps[i].secondsSince(timestamps[i - 1]);
        if (gap > threshold) {
            ++summary.breakCount;
            summary.totalBreakSeconds += std::max<qint64>(roundHalfAway(gap - double(intervalSeconds)), 0);
        }
    }
    return summary;
}

QByteArray WritingProject::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("createdAt"), createdAt.toIso8601());
    QJsonArray deleted;
    for (const Date &d : deletedTimestamps)
        deleted.append(d.toIso8601());
    o.insert(QStringLiteral("deletedTimestamps"), deleted);
    QJsonArray frameArray;
    for (const WritingFrame &f : frames)
        frameArray.append(frameToJson(f));
    o.insert(QStringLiteral("frames"), frameArray);
    o.insert(QStringLiteral("id"), RecordJson::uuidText(id));
    o.insert(QStringLiteral("inputKeyPresses"), inputKeyPresses);
    o.insert(QStringLiteral("inputMouseClicks"), inputMouseClicks);
    o.insert(QStringLiteral("inputMouseDistancePx"), inputMouseDistancePx);
    o.insert(QStringLiteral("inputMouseScrolls"), inputMouseScrolls);
    o.insert(QStringLiteral("inputTrackedSeconds"), inputTrackedSeconds);
    o.insert(QStringLiteral("intervalSeconds"), intervalSeconds);
    o.insert(QStringLiteral("keyboardTelemetryAuthorized"), keyboardTelemetryAuthorized);
    if (linkedTaskID)
        o.insert(QStringLiteral("linkedTaskID"), RecordJson::uuidText(*linkedTaskID));
    if (linkedTaskTitle)
        o.insert(QStringLiteral("linkedTaskTitle"), *linkedTaskTitle);
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("totalActiveSeconds"), totalActiveSeconds);
    o.insert(QStringLiteral("updatedAt"), updatedAt.toIso8601());
    // QJsonObject keeps its keys sorted, so the file is written in sorted-key order.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<WritingProject> WritingProject::fromJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    Reader r{object};
    WritingProject p;
    p.createdAt = r.date("createdAt");
    for (const QJsonValue &v : r.arrayOr("deletedTimestamps"))
        p.deletedTimestamps.append(r.dateOf(v));
    for (const QJsonValue &v : r.arrayOr("frames")) {
        auto frame = frameFromJson(v);
        if (!frame)
            return std::nullopt;
        p.frames.append(*frame);
    }
    p.id = r.uuid("id");
    p.inputKeyPresses = r.integerOr("inputKeyPresses", 0);
    p.inputMouseClicks = r.integerOr("inputMouseClicks", 0);
    p.inputMouseDistancePx = r.integerOr("inputMouseDistancePx", 0);
    p.inputMouseScrolls = r.integerOr("inputMouseScrolls", 0);
    p.inputTrackedSeconds = r.integerOr("inputTrackedSeconds", 0);
    p.intervalSeconds = r.integer("intervalSeconds");
    p.keyboardTelemetryAuthorized = r.booleanOr("keyboardTelemetryAuthorized", false);
    if (const QJsonValue v = object.value(QLatin1String("linkedTaskID")); !v.isUndefined() && !v.isNull())
        p.linkedTaskID = r.uuidOf(v);
    p.linkedTaskTitle = r.optionalText("linkedTaskTitle");
    p.title = r.string("title");
    p.totalActiveSeconds = r.integer("totalActiveSeconds");
    p.updatedAt = r.date("updatedAt");
    if (!r.ok)
        return std::nullopt;
    p.normalize();
    return p;
}
