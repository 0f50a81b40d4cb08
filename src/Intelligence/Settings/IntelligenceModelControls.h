#pragma once

#include "Intelligence/Models/InstalledAIModel.h"
#include "Intelligence/Models/LocalAIModelState.h"

#include <optional>

/**
 * What one local-model row offers for the manifest it shows, from that model's delivery state and
 * the copy installed on disk: the control line, the install button's wording and whether it asks
 * first, and the version note of the header. Pure, so the whole table is checked without a manager.
 */
struct IntelligenceModelControls
{
    enum class Line { checking, notInstalled, downloading, paused, verifying, inUse, install, failed };
    enum class Install { download, update, switchToOlder, replace };
    enum class Note { none, newer, older, inUse };

    Line line = Line::notInstalled;
    /** The prominent button (never for an imported folder's manifest; its menu always stands). */
    bool showsInstallButton = false;
    bool showsMenu = false;
    Install install = Install::download;
    /** Something is installed already: the button asks to replace instead of downloading. */
    bool installAsks = false;
    bool showsCancel = false;
    bool showsDelete = false;
    bool sameArtifact = false;
    Note note = Note::none;

    struct Input
    {
        LocalAIModelManifest shown;
        std::optional<LocalAIModelState> state;
        std::optional<InstalledAIModel> installed;
        bool refreshing = false;
        bool hasDownloadTarget = false;
    };

    [[nodiscard]] static IntelligenceModelControls of(const Input &input);
};
