#pragma once

#include <QString>

#include <string_view>

namespace tid {

/// Text that the source writes in UTF-8, as the course's Swedish is: `u("måndag")`.
inline QString u(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace tid
