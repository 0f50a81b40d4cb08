#include "State/TindrelStorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

namespace {

const QString legacyKey = QStringLiteral("tindrel.learningProfile.v1");

// The application's folder is private to the user; files in it are 0600.
std::optional<QString> persist(const QByteArray &data, const std::optional<QString> &path)
{
    if (!path)
        return QCoreApplication::translate("Tindrel", "The file could not be saved.");
    const QFileInfo info(*path);
    QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.absolutePath()))
            return QCoreApplication::translate("Tindrel", "The folder “%1” could not be created.")
                .arg(folder.absolutePath());
        QFile::setPermissions(folder.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(data) != data.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QByteArray> legacyData(QSettings &defaults)
{
    const QVariant value = defaults.value(legacyKey);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

TindrelStorage::SaveFailureReporter &liveReporter()
{
    static TindrelStorage::SaveFailureReporter reporter;
    return reporter;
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

TindrelStorage TindrelStorage::persistent(std::optional<QString> profilePath, std::shared_ptr<QSettings> defaults,
                                          SaveFailureReporter reportSaveFailure)
{
    TindrelStorage storage;
    storage.loadProfile = [profilePath, defaults]() -> std::optional<LearningProfile> {
        if (const auto data = legacyData(*defaults)) {
            if (auto profile = LearningProfile::fromJson(*data)) {
                // The stored bytes move as they are: a re-encoding could differ from what was saved.
                if (!persist(*data, profilePath)) {
                    defaults->remove(legacyKey);
                    defaults->sync();
                }
                return profile;
            }
        }
        if (!profilePath)
            return std::nullopt;
        QFile file(*profilePath);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return LearningProfile::fromJson(file.readAll());
    };
    storage.saveProfile = [profilePath, defaults, reportSaveFailure](const LearningProfile &profile) {
        const QByteArray data = profile.toJson();
        if (const auto error = persist(data, profilePath)) {
            defaults->setValue(legacyKey, data);
            defaults->sync();
            if (reportSaveFailure)
                reportSaveFailure({{QStringLiteral("message"), *error}, {profileFailureInfoKey(), true}});
            return;
        }
        defaults->remove(legacyKey);
        defaults->sync();
    };
    storage.clearProfile = [profilePath, defaults] {
        if (profilePath)
            QFile::remove(*profilePath);
        defaults->remove(legacyKey);
        defaults->sync();
    };
    return storage;
}

std::optional<QString> TindrelStorage::profilePath(const QString &applicationIdentifier, const QStringList &dataFolders)
{
    if (dataFolders.isEmpty() || dataFolders.first().isEmpty())
        return std::nullopt;
    const QString folder = applicationIdentifier.contains(QStringLiteral(".zorv"), Qt::CaseSensitive)
        ? QStringLiteral("Tindrel-Zorv")
        : QStringLiteral("Tindrel");
    return dataFolders.first() + u'/' + folder + QStringLiteral("/LearningProfile.json");
}

std::optional<QString> TindrelStorage::liveProfilePath()
{
    return profilePath(QGuiApplication::desktopFileName(),
                       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

bool TindrelStorage::hasExistingProfile(QSettings &defaults, const std::optional<QString> &profilePath)
{
    if (defaults.contains(legacyKey))
        return true;
    return profilePath && QFileInfo::exists(*profilePath);
}

const TindrelStorage &TindrelStorage::live()
{
    static const TindrelStorage storage = persistent(liveProfilePath(), std::make_shared<QSettings>(),
                                                     [](const QVariantMap &userInfo) {
                                                         if (liveReporter())
                                                             liveReporter()(userInfo);
                                                     });
    return storage;
}

void TindrelStorage::setLiveSaveFailureReporter(SaveFailureReporter reporter)
{
    liveReporter() = std::move(reporter);
}
