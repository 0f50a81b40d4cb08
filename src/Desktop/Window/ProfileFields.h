#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TindrelStore;

/**
 * The name field and the curriculum picker over the store's profile, as the profile page and the
 * Account tab both show them: the field keeps its own text while the student types (the store gets
 * the trimmed text) and takes the store's name only when it changes elsewhere.
 */
class ProfileFields
{
public:
    [[nodiscard]] const QString &nameText() const { return m_nameText; }
    /** The field shows `text`; true when that changed it. */
    bool setNameText(const QString &text);
    /** Completes a keystroke after `setNameText`: the store gets the field's text trimmed. */
    void storeName(TindrelStore &store);
    /** The store's name changed; true when the field took it (never for our own edit). */
    bool takeStoreName(const TindrelStore &store);

    [[nodiscard]] static QStringList curriculumTitles();
    [[nodiscard]] static int curriculumIndex(const TindrelStore *store);
    static void selectCurriculum(TindrelStore *store, int index);

private:
    QString m_nameText;
    bool m_isEditingName = false;
};
