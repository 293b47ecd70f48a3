#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tid {

/// The course's one source of chance, seeded from outside so that a run can be repeated.
class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    /// A uniform real in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  private:
    std::mt19937_64 engine_;
};

/// floor(a + random × (b − a)).
inline int randRange(Random& random, double a, double b) {
    return static_cast<int>(std::floor(a + random.next() * (b - a)));
}

/// For each position from the last down to the first, swaps it with a position drawn from the whole list.
template <class T>
std::vector<T>& shuffleArray(Random& random, std::vector<T>& list) {
    const auto n = list.size();
    for (auto i = n; i-- > 0;) {
        const auto j = static_cast<std::size_t>(std::floor(random.next() * static_cast<double>(n)));
        std::swap(list[i], list[std::min(j, n - 1)]);
    }
    return list;
}

}  // namespace tid
