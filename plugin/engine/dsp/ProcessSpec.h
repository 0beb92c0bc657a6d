#pragma once

/** What a DSP block is prepared for: the sample rate, the longest block it will be handed and
    the number of channels it works on. Every block that depends on them takes one in its
    prepare(). */
struct ProcessSpec
{
    double sampleRate = 0.0;
    int maximumBlockSize = 0;
    int numChannels = 2;
};
