#include "shell/chapter_list.h"

#include <QXmlStreamReader>

namespace tid {

std::optional<PartAddress> PartAddress::parse(const QString& text) {
    const auto pieces = text.split(QLatin1Char('.'));
    if (pieces.size() != 2) return std::nullopt;
    bool okK = false, okP = false;
    const int k = pieces[0].toInt(&okK), p = pieces[1].toInt(&okP);
    if (!okK || !okP || k < 1 || p < 1) return std::nullopt;
    return PartAddress{k, p};
}

std::optional<ChapterList> parseChapterList(const QByteArray& xml, ListProblem* problem) {
    QXmlStreamReader r(xml);
    auto fail = [&](const QString& why, bool tooLarge = false, bool atLine = true) {
        if (problem) *problem = {tooLarge, atLine ? r.lineNumber() : 0, why};
        return std::nullopt;
    };
    ChapterList list;
    int parts = 0;
    if (!r.readNextStartElement() || r.name() != QLatin1String("edu")) {
        if (r.hasError()) return fail(r.errorString());
        return fail(QStringLiteral("the root element is not <edu>"));
    }
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("kap")) {
            r.skipCurrentElement();
            continue;
        }
        if (int(list.size()) == kMaxChapters)
            return fail(QStringLiteral("more than %1 chapters").arg(kMaxChapters), true);
        ChapterEntry chapter;
        chapter.namn = r.attributes().value(QLatin1String("namn")).toString();
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("part")) {
                r.skipCurrentElement();
                continue;
            }
            if (++parts > kMaxParts) return fail(QStringLiteral("more than %1 parts").arg(kMaxParts), true);
            PartEntry part;
            bool hasNamn = false, hasSrc = false;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("namn")) {
                    part.namn = r.readElementText().trimmed();
                    hasNamn = true;
                } else if (r.name() == QLatin1String("src")) {
                    part.src = r.readElementText().trimmed();
                    hasSrc = true;
                } else {
                    r.skipCurrentElement();
                }
            }
            if (r.hasError()) break;
            if (!hasNamn || !hasSrc)
                return fail(QStringLiteral("part %1.%2 lacks <namn> or <src>")
                                .arg(list.size() + 1)
                                .arg(chapter.parts.size() + 1));
            chapter.parts.push_back(std::move(part));
        }
        if (r.hasError()) break;
        if (chapter.parts.empty())
            return fail(QStringLiteral("chapter %1 has no parts").arg(list.size() + 1));
        list.push_back(std::move(chapter));
    }
    while (!r.hasError() && !r.atEnd()) r.readNext();  // nothing but comments may follow the root
    if (r.hasError()) return fail(QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString()));
    if (list.empty()) return fail(QStringLiteral("there is no part 1.1"), false, false);
    return list;
}

const PartEntry* partAt(const ChapterList& list, PartAddress a) {
    if (a.chapter < 1 || a.chapter > int(list.size())) return nullptr;
    const auto& parts = list[a.chapter - 1].parts;
    if (a.part < 1 || a.part > int(parts.size())) return nullptr;
    return &parts[a.part - 1];
}

}  // namespace tid
