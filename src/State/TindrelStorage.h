#pragma once

#include "Models/LearningProfile.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class AppPaths;
class TypedDefaults;

/**
 * Where the learner's profile is kept: "LearningProfile.json" in the application's data folder,
 * with a profile found under the legacy defaults key "tindrel.learningProfile.v1" moved into it.
 */
struct TindrelStorage
{
    /** Posts the save-failure notice (NotificationNames::taskPersistenceSaveFailed) with its user information. */
    using SaveFailureReporter = std::function<void(const QVariantMap &userInfo)>;

    std::function<std::optional<LearningProfile>()> loadProfile;
    /**
     * After a load that found the profile file damaged: the name it was kept aside under (empty
     * when it could not be moved). Nothing after any other load.
     */
    std::function<std::optional<QString>()> setAsideProfile;
    std::function<void(const LearningProfile &)> saveProfile;
    std::function<void()> clearProfile;

    /** The legacy defaults key that earlier versions kept the profile under. */
    static QString legacyDefaultsKey();
    /** Marks a failure notice as a profile write failure, whose changes were kept, not reverted. */
    static QString profileFailureInfoKey();

    /** The file-backed storage over the given file (absent: every write fails) and defaults store. */
    [[nodiscard]] static TindrelStorage persistent(std::optional<QString> profilePath,
                                                   std::shared_ptr<TypedDefaults> defaults,
                                                   SaveFailureReporter reportSaveFailure);

    /**
     * The profile file for an application identifier and the user's data folders (first one wins):
     * folder "Tindrel-Zorv" when the identifier contains ".zorv" (case-sensitive), else "Tindrel".
     */
    [[nodiscard]] static std::optional<QString> profilePath(const QString &applicationIdentifier,
                                                            const QStringList &dataFolders);
    /** profilePath() for the application identifier and data folder of `paths`. */
    [[nodiscard]] static std::optional<QString> profilePath(const AppPaths &paths);

    /** Whether the student has used the application before: any legacy value, or anything at the file path. */
    [[nodiscard]] static bool hasExistingProfile(const TypedDefaults &defaults, const std::optional<QString> &profilePath);
};
