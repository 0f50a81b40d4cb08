// libFuzzer target: any bytes as a chat template are parsed and rendered under tight bounds,
// ending in text or an Error, never in a crash or a hang.

#include "LanguageModel/ChatTemplate.h"
#include "LanguageModel/Error.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace lm;
    static const TemplateValue context(TemplateObject{
        {"messages", TemplateValue(TemplateArray{
                         TemplateValue(TemplateObject{{"role", "system"}, {"content", "Be brief."}}),
                         TemplateValue(TemplateObject{{"role", "user"}, {"content", "Hi 你好"}})})},
        {"add_generation_prompt", true},
        {"enable_thinking", false},
    });
    TemplateLimits limits;
    limits.maximumOutputBytes = 1 << 16;
    limits.maximumLoopIterations = 2000;
    limits.maximumSteps = 100000;
    try {
        const ChatTemplate chat = ChatTemplate::parse(std::string_view(reinterpret_cast<const char *>(data), size));
        (void)chat.render(context, limits);
    } catch (const Error &) {
    }
    return 0;
}
