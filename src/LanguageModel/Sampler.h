#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace lm {

/** How the next token is chosen; a temperature of 0 picks the most likely token. */
struct SamplingOptions
{
    float temperature = 0.0f;
    int topK = 0; // 0: no top-k filter; ties with the k-th logit are kept
    float topP = 1.0f; // nucleus: the smallest set of tokens whose probability reaches topP
    float repetitionPenalty = 1.0f; // 1: none
    int repetitionWindow = 64; // the penalty looks at this many recent tokens
    uint64_t seed = 0;
};

/** Draws tokens from logits; its buffers are sized once for the vocabulary. */
class Sampler
{
public:
    Sampler(const SamplingOptions &options, int vocabSize);

    /** Picks a token from `logits` (changed in place) given the tokens so far. */
    int sample(float *logits, const int *history, int historyLength);

private:
    void penalize(float *logits, const int *history, int historyLength);

    SamplingOptions m_options;
    int m_vocab;
    std::mt19937_64 m_random;
    std::vector<int> m_order;
    std::vector<float> m_probabilities;
    std::vector<uint8_t> m_seen;
};

} // namespace lm
