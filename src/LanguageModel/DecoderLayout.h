#pragma once

#include "LanguageModel/WeightMatrix.h"

#include <string>
#include <vector>

namespace lm {

/** Rotary position embedding as the configuration declares it. */
struct RopeSettings
{
    enum class Kind { Plain, Linear, LongRope };
    Kind kind = Kind::Plain;
    double theta = 10000.0;
    double linearFactor = 1.0;
    std::vector<float> shortFactor; // one per rotated pair
    std::vector<float> longFactor;
    int originalMaxPositions = 0;
    float attentionFactor = 1.0f; // scales cos and sin
};

/** One decoder block's weights. */
struct LayerWeights
{
    std::vector<float> attentionNorm;
    WeightMatrix q, k, v, o;
    std::vector<float> mlpNorm;
    WeightMatrix gate, up, down;
};

/**
 * Everything the Llama-style decoder needs, filled by a model family from config.json and the
 * weights: sizes, the family's scalings and the matrices (read in place from the mapping).
 */
struct DecoderLayout
{
    std::string family;
    int vocabSize = 0;
    int hiddenSize = 0;
    int intermediateSize = 0;
    int layerCount = 0;
    int headCount = 0;
    int kvHeadCount = 0;
    int headDim = 0;
    int maxPositions = 0;
    float rmsEps = 1e-6f;
    float embeddingScale = 1.0f; // token embeddings are multiplied by it
    float residualScale = 1.0f; // attention and MLP outputs are multiplied by it before the residual add
    float logitScale = 1.0f; // the final hidden state is multiplied by it before the output layer
    RopeSettings rope;
    int bosToken = -1;
    std::vector<int> eosTokens;

    WeightMatrix embedding;
    WeightMatrix output; // the embedding again when tied
    std::vector<float> finalNorm;
    std::vector<LayerWeights> layers;
};

} // namespace lm
