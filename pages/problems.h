#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

#include "module/module.h"

namespace tid {

/// What keeps a page of some settings from working, in plain English, one problem a line; empty when the
/// page works. Each kind's `check` lists them.
using Problems = QStringList;

/// A page needs at least one of its items ("no sentences").
inline void needSome(Problems& out, std::size_t count, const char* items) {
    if (count == 0) out << QStringLiteral("no %1").arg(QLatin1String(items));
}

/// A page offers no more points than the shell's row has markers.
inline void fitPoints(Problems& out, std::size_t points) {
    if (points > std::size_t(kPointMarkers))
        out << QStringLiteral("%1 points: the point row holds %2").arg(points).arg(kPointMarkers);
}

}  // namespace tid
