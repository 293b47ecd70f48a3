// The recording table (recordings.tsv) and the voice settings (voices.tsv).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tid::speech {

// A problem in a table, named by file and line.
class TableError : public std::runtime_error {
  public:
    TableError(const std::filesystem::path& file, int line, const std::string& message);
};

// How one of the course's voices is made. Everything that shapes a voice lives here, so that
// another engine can take over by changing this table alone.
struct Voice {
    std::string name;         // as used in the recording table: "man", "fem"
    std::string engineVoice;  // the synthesiser's voice, e.g. "sv"
    std::string variant;      // the synthesiser's variant, e.g. "m3"; may be empty
    int rate = 0;             // words per minute
    int readAlongRate = 0;    // words per minute in a read-along, slow enough to follow the text
    int pitch = 0;            // 0..100
    int range = 0;            // pitch range, 0..100
    int wordGap = 0;          // extra pause between words, in units of 10 ms
    int line = 0;
};

struct Recording {
    int line = 0;
    std::string file;               // path under data/assets/, e.g. "speaker_tid_man/kvart.mp3"
    std::string voice;              // a Voice::name
    std::string text;               // the Swedish as a teacher writes it
    std::string say;                // what the synthesiser is given instead of the text; empty: the text
    std::string group;              // recordings sharing a group are the alternatives a learner tells apart
    std::vector<std::string> near;  // further texts a learner could take it for ("var" for "vad")

    const std::string& spoken() const { return say.empty() ? text : say; }
    // Under a readalong/ folder: its word times are written too, and it is spoken at the
    // voice's read-along rate.
    bool readAlong() const;
};

// The voice's settings as they speak this recording: a read-along at its read-along rate.
Voice spokenBy(const Voice& voice, const Recording& recording);

// The folder that holds every recording of a voice, under data/assets/.
std::string voiceFolder(const std::string& voice);

// The word-times file that accompanies a read-along recording: "x/readalong/a.mp3" -> "…/a.words".
std::string wordsFile(const std::string& mp3File);

// The words of a text as they are lit one by one in a read-along: split at white space,
// punctuation kept with its word.
std::vector<std::string> textWords(const std::string& text);

// Reads and checks a table; throws TableError at the first bad line.
std::vector<Voice> readVoices(const std::filesystem::path& file);
std::vector<Recording> readRecordings(const std::filesystem::path& file, const std::vector<Voice>& voices);

}  // namespace tid::speech
