#include "LanguageModel/Sampler.h"

#include <algorithm>
#include <cmath>

namespace lm {

Sampler::Sampler(const SamplingOptions &options, int vocabSize)
    : m_options(options)
    , m_vocab(vocabSize)
    , m_random(options.seed)
    , m_order(std::size_t(vocabSize))
    , m_probabilities(std::size_t(vocabSize))
    , m_seen(std::size_t(vocabSize), 0)
{
}

void Sampler::penalize(float *logits, const int *history, int historyLength)
{
    const float penalty = m_options.repetitionPenalty;
    if (penalty == 1.0f || m_options.repetitionWindow <= 0)
        return;
    const int from = std::max(0, historyLength - m_options.repetitionWindow);
    for (int i = from; i < historyLength; ++i) {
        const int token = history[i];
        if (token < 0 || token >= m_vocab || m_seen[std::size_t(token)])
            continue;
        m_seen[std::size_t(token)] = 1;
        float &l = logits[token];
        l = l < 0 ? l * penalty : l / penalty;
    }
    for (int i = from; i < historyLength; ++i) {
        if (history[i] >= 0 && history[i] < m_vocab)
            m_seen[std::size_t(history[i])] = 0;
    }
}

int Sampler::sample(float *logits, const int *history, int historyLength)
{
    penalize(logits, history, historyLength);
    if (m_options.temperature <= 0.0f)
        return int(std::max_element(logits, logits + m_vocab) - logits);

    const float inverse = 1.0f / m_options.temperature;
    if (m_options.topK <= 0 && m_options.topP >= 1.0f) {
        const float top = *std::max_element(logits, logits + m_vocab);
        double sum = 0;
        for (int i = 0; i < m_vocab; ++i)
            sum += (m_probabilities[std::size_t(i)] = std::exp((logits[i] - top) * inverse));
        double pick = std::uniform_real_distribution<double>(0.0, sum)(m_random);
        for (int i = 0; i < m_vocab; ++i) {
            pick -= m_probabilities[std::size_t(i)];
            if (pick <= 0)
                return i;
        }
        return m_vocab - 1;
    }

    // Candidates in falling order of logit: the top k (with ties), or a first slice that
    // usually already covers top-p, or the whole vocabulary.
    int count = m_vocab;
    for (int i = 0; i < m_vocab; ++i)
        m_order[std::size_t(i)] = i;
    const auto higher = [&](int a, int b) { return logits[a] > logits[b] || (logits[a] == logits[b] && a < b); };
    const auto sortFirst = [&](int n) {
        std::partial_sort(m_order.begin(), m_order.begin() + n, m_order.end(), higher);
    };
    if (m_options.topK > 0 && m_options.topK < m_vocab) {
        sortFirst(m_options.topK);
        const float threshold = logits[m_order[std::size_t(m_options.topK - 1)]];
        count = m_options.topK;
        // Logits tied with the k-th stay in.
        std::partition(m_order.begin() + count, m_order.end(), [&](int t) { return logits[t] >= threshold; });
        while (count < m_vocab && logits[m_order[std::size_t(count)]] >= threshold)
            ++count;
        std::sort(m_order.begin(), m_order.begin() + count, higher);
    } else {
        sortFirst(std::min(m_vocab, 256));
        count = std::min(m_vocab, 256);
    }

    const float best = logits[m_order[0]];
    const auto weigh = [&](int n, double &total) {
        total = 0;
        for (int i = 0; i < n; ++i) {
            const float p = std::exp((logits[m_order[std::size_t(i)]] - best) * inverse);
            m_probabilities[std::size_t(i)] = p;
            total += p;
        }
    };
    double total = 0;
    weigh(count, total);
    if (m_options.topP < 1.0f) {
        double all = total;
        if (count < m_vocab && !(m_options.topK > 0)) {
            // The mass outside the sorted slice decides whether the slice is enough.
            double rest = 0;
            for (int i = count; i < m_vocab; ++i)
                rest += std::exp((logits[m_order[std::size_t(i)]] - best) * inverse);
            all = total + rest;
            double running = 0;
            int needed = -1;
            for (int i = 0; i < count; ++i) {
                running += m_probabilities[std::size_t(i)];
                if (running >= m_options.topP * all) {
                    needed = i + 1;
                    break;
                }
            }
            if (needed < 0) {
                std::sort(m_order.begin(), m_order.end(), higher);
                count = m_vocab;
                weigh(count, total);
                all = total;
            }
        }
        double running = 0;
        int kept = count;
        for (int i = 0; i < count; ++i) {
            running += m_probabilities[std::size_t(i)];
            if (running >= m_options.topP * all) {
                kept = i + 1;
                break;
            }
        }
        count = kept;
        total = running;
    }

    std::uniform_real_distribution<double> uniform(0.0, total);
    double pick = uniform(m_random);
    for (int i = 0; i < count; ++i) {
        pick -= m_probabilities[std::size_t(i)];
        if (pick <= 0)
            return m_order[std::size_t(i)];
    }
    return m_order[std::size_t(count - 1)];
}

} // namespace lm
