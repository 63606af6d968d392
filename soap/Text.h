// Message texts of the soap units.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace soap {

// The parts joined into one string. Messages are built this way rather than with chains of +
// on temporaries, which GCC 12 at -O3 misreports as overlapping copies.
inline std::string cat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace soap
