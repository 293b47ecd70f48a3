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

/// Reads the chapter list file. Fails, with a reason, on malformed XML, a chapter without parts, a part
/// without `namn` or `src`, or a list without the part "1.1".
std::optional<ChapterList> parseChapterList(const QByteArray& xml, QString* error);

/// The part at an address, or null when the list has none there.
const PartEntry* partAt(const ChapterList& list, PartAddress address);

}  // namespace tid
