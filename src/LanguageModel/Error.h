#pragma once

#include <stdexcept>
#include <string>

namespace lm {

/** A failure of the runtime: bad model files, a refused request, a sandbox limit hit. */
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** A model that needs more memory than the runtime may use: the machine cannot run it. */
class MemoryError : public Error
{
public:
    using Error::Error;
};

/** What the public interface returns instead of throwing: empty when the call succeeded. */
struct Status
{
    /** Why a call was refused, for callers that map refusals onto their own errors. */
    enum class Reason { None, Busy, NotLoaded, InvalidRequest, ContextTooLong, ModelFiles, Template, Failed, Cancelled, Memory };

    std::string error;
    Reason reason = Reason::None;
    [[nodiscard]] bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

} // namespace lm
