#include "lessons/lessons.h"

#include "lessons/chapter3.h"

namespace tid {

std::map<QString, ModuleFactory> lessonModules() {
    return {
        {QStringLiteral("7_4_1"), moduleOf(QStringLiteral("7_4_1"), monthNumbers())},
        {QStringLiteral("7_4_3"), moduleOf(QStringLiteral("7_4_3"), firstToTenth())},
        {QStringLiteral("7_4_6"), moduleOf(QStringLiteral("7_4_6"), eleventhToTwentieth())},
        {QStringLiteral("7_4_9"), moduleOf(QStringLiteral("7_4_9"), twentyFirstToThirtyFirst())},
    };
}

}  // namespace tid
