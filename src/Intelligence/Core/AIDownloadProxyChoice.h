#pragma once

#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Models/DownloadProxyResolver.h"


class TypedDefaults;

/**
 * The proxy route the student chose in the download settings, as calls that carry a key may use
 * it: "direct" connects directly and a usable custom proxy URL is taken as it stands; in automatic
 * mode, or with an unusable custom URL, the system's proxy settings apply. The local ports the
 * downloads probe for proxy programs are never tried here: whatever listens there would see the
 * key. Read afresh for every call, so a changed setting applies to the next request.
 */
class AIDownloadProxyChoice final : public AIProxyChoice
{
public:
    /** `surroundings`: what the downloads' automatic decision may read of the machine. */
    explicit AIDownloadProxyChoice(const TypedDefaults *defaults, DownloadProxyResolver::Surroundings surroundings = {});

    [[nodiscard]] std::optional<QNetworkProxy> configuredProxy() const override;
    [[nodiscard]] QCoro::Task<std::optional<QNetworkProxy>> downloadProxy() const override;

private:
    const TypedDefaults *m_defaults;
    DownloadProxyResolver::Surroundings m_surroundings;
};
