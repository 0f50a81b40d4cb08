#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include "Desktop/Window/ProfileFields.h"
#include "Profile/ProfileAvatarStorage.h"
#include "State/TindrelStore.h"

class ProfileAvatarStorage;
class TindrelStore;

/**
 * The profile page: the name field (which keeps its own text while the student types and
 * re-reads the store only on outside changes), the curriculum picker, the header lines, and the
 * picture's choose and remove actions with the text of the last failure.
 */
class MacProfileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(ProfileAvatarStorage *avatars READ avatars WRITE setAvatars NOTIFY avatarsChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY nameTextChanged)
    Q_PROPERTY(QString headerName READ headerName NOTIFY profileChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY profileChanged)
    Q_PROPERTY(QStringList curriculumTitles READ curriculumTitles CONSTANT)
    Q_PROPERTY(int curriculumIndex READ curriculumIndex NOTIFY profileChanged)
    Q_PROPERTY(bool hasCustomAvatar READ hasCustomAvatar NOTIFY avatarChanged)
    Q_PROPERTY(QString avatarError READ avatarError NOTIFY avatarErrorChanged)
    Q_PROPERTY(QUrl picturesFolder READ picturesFolder CONSTANT)

public:
    explicit MacProfileState(QObject *parent = nullptr);
    ~MacProfileState() override;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);
    [[nodiscard]] ProfileAvatarStorage *avatars() const { return m_avatars; }
    void setAvatars(ProfileAvatarStorage *avatars);

    [[nodiscard]] QString nameText() const { return m_fields.nameText(); }
    [[nodiscard]] QString headerName() const;
    [[nodiscard]] QString headerSubtitle() const;
    [[nodiscard]] static QStringList curriculumTitles();
    [[nodiscard]] int curriculumIndex() const;
    [[nodiscard]] bool hasCustomAvatar() const;
    [[nodiscard]] QString avatarError() const { return m_avatarError; }
    /** Where "Choose from Pictures" opens the image dialog. */
    [[nodiscard]] static QUrl picturesFolder();

    /** A user edit: the field keeps `text`, the store gets it trimmed. */
    Q_INVOKABLE void editName(const QString &text);
    Q_INVOKABLE void selectCurriculum(int index);
    /** A file chosen in the image dialog (a local file URL). */
    Q_INVOKABLE void chooseImageFile(const QUrl &file);
    Q_INVOKABLE void removeAvatar();
    Q_INVOKABLE void clearAvatarError();

Q_SIGNALS:
    void storeChanged();
    void avatarsChanged();
    void nameTextChanged();
    void profileChanged();
    void avatarChanged();
    void avatarErrorChanged();

private:
    void storeNameChanged();
    void setAvatarError(const QString &error);

    QPointer<TindrelStore> m_store;
    QPointer<ProfileAvatarStorage> m_avatars;
    ProfileFields m_fields;
    QString m_avatarError;
};
