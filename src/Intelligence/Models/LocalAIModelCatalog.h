#pragma once

#include "Intelligence/Models/LocalAIModelManifest.h"

#include <QtCore/QList>

/**
 * The local models offered for download: the 1-billion-parameter MiniCPM5 model, quantised to
 * 6 and 4 bits, in its current revision (10) and the previous one (7). The release host, the
 * model hub host and the published files' digests are build settings.
 */
namespace LocalAIModelCatalog {

[[nodiscard]] const LocalAIModelManifest &miniCPM5();
[[nodiscard]] const LocalAIModelManifest &previousMiniCPM5();
/** The offered manifests: [miniCPM5]. */
[[nodiscard]] const QList<LocalAIModelManifest> &models();
/** Holds the same artefact as either revision (the runtime recognises the catalogue's own files). */
[[nodiscard]] bool isPinnedMiniCPM5(const LocalAIModelManifest &manifest);

/** The manifest of revision `revision` with the given weights digest, served from `releaseHost`. */
[[nodiscard]] LocalAIModelManifest hybrid(int revision, const QString &weightsHash, const QString &releaseHost,
                                          const QStringList &fixedDigests, const QString &hubHost);

} // namespace LocalAIModelCatalog
