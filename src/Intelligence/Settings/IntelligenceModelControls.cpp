#include "Intelligence/Settings/IntelligenceModelControls.h"

IntelligenceModelControls IntelligenceModelControls::of(const Input &input)
{
    IntelligenceModelControls c;
    const LocalAIModelManifest &shown = input.shown;
    const std::optional<InstalledAIModel> &installed = input.installed;
    c.sameArtifact = installed && shown.containsSameArtifact(installed->manifest);
    if (installed && !c.sameArtifact)
        c.note = shown.isNewer(installed->manifest)   ? Note::newer
                 : shown.isOlder(installed->manifest) ? Note::older
                                                      : Note::inUse;
    if (installed && shown.isNewer(installed->manifest))
        c.install = Install::update;
    else if (installed && shown.isOlder(installed->manifest))
        c.install = Install::switchToOlder;
    else if (!installed)
        c.install = Install::download;
    else
        c.install = Install::replace;
    c.installAsks = installed.has_value();

    auto offerInstall = [&] {
        c.showsInstallButton = !shown.isLocalImport();
        c.showsMenu = true;
    };
    using Kind = LocalAIModelState::Kind;
    const Kind kind = input.state ? input.state->kind : Kind::notInstalled;
    switch (kind) {
    case Kind::notInstalled:
        c.line = input.refreshing ? Line::checking : Line::notInstalled;
        if (!input.refreshing)
            offerInstall();
        break;
    case Kind::downloading:
        c.line = Line::downloading;
        c.showsCancel = true;
        break;
    case Kind::paused:
        c.line = Line::paused;
        c.showsCancel = true;
        break;
    case Kind::verifying:
        c.line = Line::verifying;
        break;
    case Kind::installed:
    case Kind::updateAvailable:
        if (c.sameArtifact) {
            c.line = Line::inUse;
            c.showsDelete = true;
        } else {
            c.line = Line::install;
            offerInstall();
        }
        break;
    case Kind::failed:
        c.line = Line::failed;
        if (!c.sameArtifact)
            offerInstall();
        c.showsCancel = input.hasDownloadTarget;
        break;
    }
    return c;
}
