// Speech from the synthesiser: samples and the time at which each word begins.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "table.h"

namespace tid::speech {

struct Speech {
    std::vector<float> samples;  // mono, full scale ±1
    int sampleRate = 0;
    struct Word {
        std::size_t sample;  // where the word begins
        int character;       // where it is in the text spoken, counting characters from 1
        // A diphone voice marks only a sentence's first word; the others are known by the first
        // sound spoken for their first character.
        bool fromSound = false;
    };
    std::vector<Word> words;
};

class Synthesiser {
  public:
    Synthesiser();
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    // Speaks `text` (phoneme input in [[ ]] allowed) with a voice; throws std::runtime_error.
    Speech speak(const Voice& voice, const std::string& text);

    // Names the synthesiser and its version, so that a new version renders everything again.
    std::string version() const;
};

}  // namespace tid::speech
