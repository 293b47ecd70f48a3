#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tid {

/// One part of a chapter: its kind (`namn`: "huvudmeny" or "modell") and its module file (`src`).
struct PartEntry {
    QString namn;  // the part's kind
    QString src;   // the module's file name
};

/// One chapter: its parts in order and its name as the accordion shows it.
struct ChapterEntry {
    std::vector<PartEntry> parts;
    QString namn;  // the chapter's name
};

/// The course's chapters in file order (`arrTot`).
using ChapterList = std::vector<ChapterEntry>;

/// A part's address "k.p", chapter and part counted from 1.
struct PartAddress {
    int chapter = 1;
    int part = 1;
    /// Reads "k.p"; nothing for any other text.
    static std::optional<PartAddress> parse(const QString& text);
    QString text() const { return QStringLiteral("%1.%2").arg(chapter).arg(part); }
    bool operator==(const PartAddress&) const = default;
};

/// The largest chapter list the shell takes: far beyond any course, and small enough for the accordion to
/// hold every row at once.
inline constexpr int kMaxChapters = 1000;
inline constexpr int kMaxParts = 10000;  // in all chapters together

/// Why a chapter list file was refused.
struct ListProblem {
    bool tooLarge = false;  // else it is malformed
    qint64 line = 0;        // the line where reading stopped, 0 when it is the list as a whole
    QString why;            // for the trace log
};

/// Reads the chapter list file. Fails, saying why, on malformed XML, a chapter without parts, a part
/// without `namn` or `src`, a list without the part "1.1", or a list larger than the limits above (as soon
/// as it is seen to be).
std::optional<ChapterList> parseChapterList(const QByteArray& xml, ListProblem* problem);

/// The part at an address, or null when the list has none there.
const PartEntry* partAt(const ChapterList& list, PartAddress address);

}  // namespace tid
