// libFuzzer target: any bytes as a safetensors file must end in tensors inside the buffer or in
// an Error, never in a crash, a read outside the buffer or a hang.

#include "LanguageModel/Error.h"
#include "LanguageModel/SafeTensors.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const lm::SafeTensors parsed = lm::SafeTensors::parse(data, size);
        for (const auto &[name, view] : parsed.tensors()) {
            if (view.data < data || view.data + view.bytes > data + size)
                std::abort();
        }
    } catch (const lm::Error &) {
    }
    return 0;
}
