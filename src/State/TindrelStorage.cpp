#include "State/TindrelStorage.h"

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/SafeFileReader.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

Q_LOGGING_CATEGORY(lcProfileStorage, "tindrel.state.profile")

namespace {

constexpr qint64 profileSizeLimit = qint64(4) << 20;
const QString legacyKey = QStringLiteral("tindrel.learningProfile.v1");

// The error's description, or nothing when the bytes are on disk.
std::optional<QString> persist(const QByteArray &data, const std::optional<QString> &path)
{
    if (!path)
        return QCoreApplication::translate("Tindrel", "The file couldn’t be saved.");
    const Result<void> written = AppPaths::writeFileAtomically(*path, data);
    if (!written)
        return written.error();
    return std::nullopt;
}

// Moves a profile that does not read to "LearningProfile-damaged-<time>.json" beside it; the new
// name, or an empty text when it could not be moved.
QString keepAside(const QString &path)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = info.dir().filePath(QStringLiteral("LearningProfile-damaged-%1.json").arg(stamp));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = info.dir().filePath(QStringLiteral("LearningProfile-damaged-%1-%2.json").arg(stamp).arg(n));
    if (!QFile::rename(path, target)) {
        logFailure(lcProfileStorage(), QStringLiteral("keep the damaged learning profile aside"), path);
        return {};
    }
    logFailure(lcProfileStorage(), QStringLiteral("read the learning profile"),
               QStringLiteral("kept aside as %1").arg(target));
    return QFileInfo(target).fileName();
}

// A value of another kind than data counts as no data.
std::optional<QByteArray> legacyData(const TypedDefaults &defaults)
{
    return defaults.bytes(legacyKey).value;
}

} // namespace

QString TindrelStorage::legacyDefaultsKey()
{
    return legacyKey;
}

QString TindrelStorage::profileFailureInfoKey()
{
    return QStringLiteral("profile");
}

TindrelStorage TindrelStorage::persistent(std::optional<QString> profilePath, std::shared_ptr<TypedDefaults> defaults,
                                          SaveFailureReporter reportSaveFailure)
{
    TindrelStorage storage;
    // What the last load kept aside; shared by the two calls of one storage.
    auto setAside = std::make_shared<std::optional<QString>>();
    storage.setAsideProfile = [setAside] { return *setAside; };
    storage.loadProfile = [profilePath, defaults, setAside]() -> std::optional<LearningProfile> {
        setAside->reset();
        if (const auto data = legacyData(*defaults)) {
            if (auto profile = LearningProfile::fromJson(*data)) {
                // The stored bytes move as they are: a re-encoding could differ from what was saved.
                if (!persist(*data, profilePath)) {
                    defaults->remove(legacyKey);
                    (void)defaults->sync();
                }
                return profile;
            }
        }
        if (!profilePath)
            return std::nullopt;
        // Earlier versions left the folder and the profile readable by every account; the start-up read takes that away.
        for (const QString &path : {QFileInfo(*profilePath).absolutePath(), *profilePath}) {
            if (!AppPaths::makePrivate(path))
                logFailure(lcProfileStorage(), QStringLiteral("make the data folder private"), path);
        }
        // A profile is a few kilobytes: a FIFO, a link or a file of megabytes in its place is no profile.
        const auto bytes = SafeFileReader::readIfPresent(*profilePath, profileSizeLimit);
        if (bytes && !*bytes)
            return std::nullopt;
        if (bytes) {
            if (auto profile = LearningProfile::fromJson(**bytes))
                return profile;
        } else {
            logFailure(lcProfileStorage(), QStringLiteral("read the learning profile"), bytes.error().description);
        }
        // A damaged profile would be written over by the new start: it moves aside first, so the
        // name, curriculum and subjects in it can still be recovered.
        *setAside = keepAside(*profilePath);
        return std::nullopt;
    };
    storage.saveProfile = [profilePath, defaults, reportSaveFailure](const LearningProfile &profile) {
        const QByteArray data = profile.toJson();
        if (const auto error = persist(data, profilePath)) {
            // Kept under the legacy key, so the next launch opens the learning space instead of
            // onboarding again; the next save tries the file again.
            logFailure(lcProfileStorage(), QStringLiteral("save the learning profile"), *error);
            defaults->setBytes(legacyKey, data);
            (void)defaults->sync();
            if (reportSaveFailure)
                reportSaveFailure({{QStringLiteral("message"), *error}, {profileFailureInfoKey(), true}});
            return;
        }
        defaults->remove(legacyKey);
        (void)defaults->sync();
    };
    storage.clearProfile = [profilePath, defaults] {
        if (profilePath)
            QFile::remove(*profilePath);
        defaults->remove(legacyKey);
        (void)defaults->sync();
    };
    return storage;
}

std::optional<QString> TindrelStorage::profilePath(const QString &applicationIdentifier, const QStringList &dataFolders)
{
    if (dataFolders.isEmpty() || dataFolders.first().isEmpty())
        return std::nullopt;
    return dataFolders.first() + u'/' + AppPaths::applicationFolderName(applicationIdentifier)
        + QStringLiteral("/LearningProfile.json");
}

std::optional<QString> TindrelStorage::profilePath(const AppPaths &paths)
{
    return profilePath(paths.identifier(), {paths.dataHome()});
}

bool TindrelStorage::hasExistingProfile(const TypedDefaults &defaults, const std::optional<QString> &profilePath)
{
    if (defaults.contains(legacyKey))
        return true;
    return profilePath && QFileInfo::exists(*profilePath);
}
