// The one symbol the application looks up in this library: the web engine over the school's profile.
#include "ManageBac/Sync/ManageBacWebProfile.h"

#include <QtCore/QtGlobal>

extern "C" Q_DECL_EXPORT ManageBacWebEngine *tindrel_make_managebac_web_engine(const QString *folder)
{
    return new ManageBacWebProfile(*folder);
}
